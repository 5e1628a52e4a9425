# The host root in the build tree: build/<preset>/root/{Modules/Plugin/RiderMFD.so, Modules/OrbiterSound.so,
# Modules/XRSound.so, Sound/Rozez_UZA/...}, as symlinks refreshed at every build, so rider-sim runs the
# module from the build exactly as from an installation.
set(RIDER_ROOT ${CMAKE_BINARY_DIR}/root)
set(RIDER_ASSET_SOUND ${PROJECT_SOURCE_DIR}/assets/Sound/Rozez_UZA)
set(root_commands
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RIDER_ROOT}/Modules/Plugin ${RIDER_ROOT}/Sound
  COMMAND ${CMAKE_COMMAND} -E rm -f ${RIDER_ROOT}/Sound/Rozez_UZA
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${RIDER_ASSET_SOUND} ${RIDER_ROOT}/Sound/Rozez_UZA
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:RiderMFD> ${RIDER_ROOT}/Modules/Plugin/RiderMFD.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:OrbiterSound> ${RIDER_ROOT}/Modules/OrbiterSound.so
  COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:XRSound> ${RIDER_ROOT}/Modules/XRSound.so)
add_custom_target(rider_host_root ALL ${root_commands} VERBATIM)
add_dependencies(rider_host_root RiderMFD OrbiterSound XRSound)
add_dependencies(rider-sim rider_host_root)
