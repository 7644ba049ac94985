# Art atlases: each group of SVG sources under assets/art becomes <group>.json and
# <group>_<n>.png in ${DS_BUILD_ASSETS_DIR}/atlas, built by tools/atlas (ds_atlas_pack).
# Rasters are cached per SVG in the build folder, so a rebuild only re-rasterises what changed.

add_subdirectory(${CMAKE_SOURCE_DIR}/tools/atlas ${CMAKE_BINARY_DIR}/tools/atlas)

find_program(DS_RSVG_CONVERT rsvg-convert)
if(DS_RSVG_CONVERT)
  set(_ds_rsvg ${DS_RSVG_CONVERT})
else()
  # Not fatal here, so the rest of the tree still configures; the art build fails with one line.
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): the art atlases will not build")
  set(_ds_rsvg rsvg-convert)
endif()

# ds_add_atlas(GROUP name SOURCE dir SCALE s [MAX_PAGE n])
# Packs every SVG under `dir` (sprite name = path relative to it without ".svg") at `s` pixels
# per canvas unit into pages of at most n x n (default 2048), and adds the target to
# DS_ASSET_TARGETS so ds_assets builds it.
function(ds_add_atlas)
  cmake_parse_arguments(A "" "GROUP;SOURCE;SCALE;MAX_PAGE" "" ${ARGN})
  if(NOT A_GROUP OR NOT A_SOURCE OR NOT A_SCALE)
    message(FATAL_ERROR "ds_add_atlas needs GROUP, SOURCE and SCALE")
  endif()
  if(NOT A_MAX_PAGE)
    set(A_MAX_PAGE 2048)
  endif()
  file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS ${A_SOURCE}/*.svg)
  list(LENGTH _svgs _count)
  set(_out ${DS_BUILD_ASSETS_DIR}/atlas)
  add_custom_command(
    OUTPUT ${_out}/${A_GROUP}.json
    COMMAND ds_atlas_pack
      --group ${A_GROUP} --source ${A_SOURCE} --scale ${A_SCALE} --max-page ${A_MAX_PAGE}
      --out ${_out} --cache ${CMAKE_BINARY_DIR}/atlas_cache/${A_GROUP} --rsvg ${_ds_rsvg}
    DEPENDS ${_svgs} ds_atlas_pack
    COMMENT "Packing atlas ${A_GROUP} (${_count} SVGs)"
    VERBATIM)
  add_custom_target(ds_atlas_${A_GROUP} DEPENDS ${_out}/${A_GROUP}.json)
  set(DS_ASSET_TARGETS ${DS_ASSET_TARGETS} ds_atlas_${A_GROUP} PARENT_SCOPE)
endfunction()

# Re-run the configure step when a group folder appears (the doll and background art arrive
# after the UI art), so the new group gets its target without a manual reconfigure.
file(GLOB _ds_art_groups LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*)

# The atlas groups, one folder of assets/art/ each, and the scale each is packed at:
#   ui, battle, cross  1     drawn at canvas size
#   doll               0.5   drawn on a 1024 x 2048 canvas and shown at about half that on a phone
#   bg                 0.5
#   studio             1     photo-studio stickers, bubbles, background tiles, palette thumbnails
#   studiobg           0.5   full-screen studio backgrounds drawn stretched: soft pictures
#   paintpage          0.25  button-size copies of the paint outlines and textures
#                            ("paintpage/PaintDressOutline/dress_a")
#   chest              1     battle chests, their glow, keys, key slots and the flying coin
# A group whose folder is not there yet is left out.
foreach(_ds_group ui:1 doll:0.5 bg:0.5 battle:1 cross:1 studio:1 studiobg:0.5 paintpage:0.25 chest:1)
  string(REPLACE ":" ";" _ds_group ${_ds_group})
  list(GET _ds_group 0 _ds_name)
  list(GET _ds_group 1 _ds_scale)
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/art/${_ds_name})
    ds_add_atlas(GROUP ${_ds_name} SOURCE ${CMAKE_SOURCE_DIR}/assets/art/${_ds_name} SCALE ${_ds_scale})
  endif()
endforeach()
