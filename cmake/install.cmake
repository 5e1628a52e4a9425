# Install layout: the prefix is a host root, as the module expects its working folder to be.
#   bin/rider-sim                      the simulator
#   lib/librider_host.so, librider_gdi.so   the stand-ins it links ($ORIGIN/../lib)
#   Modules/Plugin/RiderMFD.so         the module file
#   Modules/OrbiterSound.so            the sound add-on stand-ins, side by side
#   Modules/XRSound.so
#   Sound/Rozez_UZA/                   the default events file, the cues and the abort sound
#   share/rider-mfd/fonts.conf         installed by the GDI stand-in
#   share/rider-mfd/scenarios/         the example scenarios (*.toml) and the saved scenarios they resume (*.scn)
#   share/doc/rider-mfd/ (README.md, and docs/ with every page of docs/*.md,
#                                      the pictures and the pilot's manual)
#   share/man/man1/rider-sim.1         the manual page
# rider-sim finds the root as the folder above its own bin/.
install(TARGETS rider-sim RUNTIME DESTINATION bin)
install(TARGETS rider_host rider_gdi LIBRARY DESTINATION lib)
install(TARGETS RiderMFD LIBRARY DESTINATION Modules/Plugin)
install(TARGETS OrbiterSound XRSound LIBRARY DESTINATION Modules)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/Sound/Rozez_UZA DESTINATION Sound)
# The scenarios and the saved scenarios they resume (run --resume FILE.scn SCENARIO).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scenarios/ DESTINATION share/rider-mfd/scenarios
  FILES_MATCHING PATTERN "*.toml" PATTERN "*.scn")
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/rider-mfd)
# The pages of docs/, their pictures and the pilot's manual (with its own) beside the README, so that the
# links between them work where they are installed; the manual page.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION share/doc/rider-mfd/docs
  FILES_MATCHING PATTERN "*.png" PATTERN "*.md")
install(FILES ${PROJECT_SOURCE_DIR}/docs/rider-sim.1 DESTINATION share/man/man1)
