# The module's sources, listed once for every build that compiles them: module/CMakeLists.txt (the
# plug-in and the unit tests' library) and windows/msvc/CMakeLists.txt (RiderMFD.dll in the host's
# ABI). Four floors that include one way, shell -> ui -> core -> host; each platform's files are
# siblings, <name>_posix.cpp and <name>_win32.cpp. A build takes the common list and its platform's
# list, plus its platform's entry when it makes the plug-in itself.
set(RIDER_MODULE_DIR ${CMAKE_CURRENT_LIST_DIR})

set(RIDER_MODULE_COMMON_SOURCES
  ${RIDER_MODULE_DIR}/shell/mode_registration.cpp
  ${RIDER_MODULE_DIR}/shell/module_callbacks.cpp
  ${RIDER_MODULE_DIR}/ui/clock.cpp
  ${RIDER_MODULE_DIR}/ui/controls.cpp
  ${RIDER_MODULE_DIR}/ui/page.cpp
  ${RIDER_MODULE_DIR}/ui/page_frame.cpp
  ${RIDER_MODULE_DIR}/ui/page_rules.cpp
  ${RIDER_MODULE_DIR}/ui/rozez_uza.cpp
  ${RIDER_MODULE_DIR}/ui/text_grid.cpp
  ${RIDER_MODULE_DIR}/ui/value_entry.cpp
  ${RIDER_MODULE_DIR}/core/cue_index.cpp
  ${RIDER_MODULE_DIR}/core/cue_playback.cpp
  ${RIDER_MODULE_DIR}/core/decimal_number.cpp
  ${RIDER_MODULE_DIR}/core/display_state.cpp
  ${RIDER_MODULE_DIR}/core/engine_control.cpp
  ${RIDER_MODULE_DIR}/core/focus_slot.cpp
  ${RIDER_MODULE_DIR}/core/pilot_actions.cpp
  ${RIDER_MODULE_DIR}/core/saved_run.cpp
  ${RIDER_MODULE_DIR}/core/saved_runs.cpp
  ${RIDER_MODULE_DIR}/core/sequencer.cpp
  ${RIDER_MODULE_DIR}/core/session.cpp
  ${RIDER_MODULE_DIR}/core/slot_tables.cpp
  ${RIDER_MODULE_DIR}/core/sound_events.cpp
  ${RIDER_MODULE_DIR}/core/sound_events_reader.cpp
  ${RIDER_MODULE_DIR}/core/vessel_slots.cpp
  ${RIDER_MODULE_DIR}/host/host_file.cpp
  ${RIDER_MODULE_DIR}/host/sound_client.cpp)

# Host file access and the sound add-ons' lookups, one sibling per platform.
set(RIDER_MODULE_POSIX_SOURCES
  ${RIDER_MODULE_DIR}/host/host_file_posix.cpp
  ${RIDER_MODULE_DIR}/host/sound_addon_lookup_posix.cpp
  ${RIDER_MODULE_DIR}/host/xrsound_lookup_posix.cpp)
set(RIDER_MODULE_WIN32_SOURCES
  ${RIDER_MODULE_DIR}/host/host_file_win32.cpp
  ${RIDER_MODULE_DIR}/host/sound_addon_lookup_win32.cpp
  ${RIDER_MODULE_DIR}/host/xrsound_lookup_win32.cpp)

# The host library's module entry (InitLib at load, opcDLLExit at unload), in the plug-in only.
set(RIDER_MODULE_POSIX_ENTRY ${RIDER_MODULE_DIR}/shell/module_entry_posix.cpp)
set(RIDER_MODULE_WIN32_ENTRY ${RIDER_MODULE_DIR}/shell/module_entry_win32.cpp)
