# Sound effects and music, synthesised at build time by tools/sfx (a host tool using only the
# standard library) into ${DS_BUILD_ASSETS_DIR}/sounds with the index file sounds.json.
# The tool is deterministic and fails the build when a sound clips or does not loop cleanly.

file(GLOB DS_SFX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sfx/*.cpp)
add_executable(ds_sfx ${DS_SFX_SOURCES})
target_link_libraries(ds_sfx PRIVATE Threads::Threads)
# The synthesiser does a few hundred million multiply-adds: keep it quick in debug builds too.
target_compile_options(ds_sfx PRIVATE -O2)

set(DS_SOUNDS_DIR ${DS_BUILD_ASSETS_DIR}/sounds)
add_custom_command(
  OUTPUT ${DS_SOUNDS_DIR}/sounds.json
  COMMAND ds_sfx --out ${DS_SOUNDS_DIR}
  DEPENDS ds_sfx
  COMMENT "Synthesising sound effects and music into ${DS_SOUNDS_DIR}"
  VERBATIM)
add_custom_target(ds_assets_sounds DEPENDS ${DS_SOUNDS_DIR}/sounds.json)
list(APPEND DS_ASSET_TARGETS ds_assets_sounds)
