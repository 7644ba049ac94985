# Dress-painting pictures the painting kit reads as whole files: every SVG under
# assets/art/paintpage/<folder>/ becomes ${DS_BUILD_ASSETS_DIR}/<folder>/<name>.png at its own
# size (outlines 1024 x 1024, textures 256 x 256). Their small copies for buttons come from the
# "paintpage" atlas (cmake/Art.cmake).
set(_ds_paint_src ${CMAKE_SOURCE_DIR}/assets/art/paintpage)
file(GLOB_RECURSE _ds_paint_svgs CONFIGURE_DEPENDS ${_ds_paint_src}/*.svg)
set(_ds_paint_pngs)
foreach(svg ${_ds_paint_svgs})
  file(RELATIVE_PATH rel ${_ds_paint_src} ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(png ${DS_BUILD_ASSETS_DIR}/${rel_png})
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${_ds_rsvg} -f png -o ${png} ${svg}
    DEPENDS ${svg}
    VERBATIM)
  list(APPEND _ds_paint_pngs ${png})
endforeach()
if(_ds_paint_pngs)
  add_custom_target(ds_paint_pictures DEPENDS ${_ds_paint_pngs})
  list(APPEND DS_ASSET_TARGETS ds_paint_pictures)
endif()
