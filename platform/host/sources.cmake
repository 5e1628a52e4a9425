# The host stand-in's sources, for both of its builds: the Linux library (platform/host) and the Windows
# harness's mingw-w64 library (windows/). Every source is named here; a new one joins the common list
# or one platform's.
#   RIDER_HOST_SOURCES         the host itself, the same on every platform
#   RIDER_HOST_POSIX_SOURCES   module files over dlopen; the calls on display objects of the build's own
#                              C++ ABI
#   RIDER_HOST_WIN32_SOURCES   module files over LoadLibrary; the plain C face for the harness's host
#                              face, built in the host's C++ ABI, and the calls on display objects through it
set(RIDER_HOST_SOURCES
  world.cpp
  vessel.cpp
  vessel_store.cpp
  vessel_list.cpp
  vessel_state.cpp
  vessel_interface.cpp
  oapi_world.cpp
  physics.cpp
  module_files.cpp
  sessions.cpp
  scenario_stream.cpp
  scenario_file.cpp
  library_entry.cpp
  sound_addon_loader.cpp
  modes.cpp
  displays.cpp
  mfd_base.cpp
  mfd_drawing.cpp
  input_box.cpp)
set(RIDER_HOST_POSIX_SOURCES
  library_files_posix.cpp
  display_object_calls.cpp)
set(RIDER_HOST_WIN32_SOURCES
  library_files_win32.cpp
  host_bridge.cpp
  display_object_calls_bridge.cpp)
foreach(list RIDER_HOST_SOURCES RIDER_HOST_POSIX_SOURCES RIDER_HOST_WIN32_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/src/)
endforeach()
