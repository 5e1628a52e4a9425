# The waves and the mix that both sound add-on stand-ins compile in (src/mix/wave_mix.h): OrbiterSound
# (here) and XRSound (platform/xrsound), so that a run's WAV is the same whichever add-on plays it.
# Included by both folders' CMakeLists.txt; the files go into each add-on's own sources.
set(RIDER_WAVE_MIX_DIR ${CMAKE_CURRENT_LIST_DIR}/src/mix)
set(RIDER_WAVE_MIX_SOURCES
  ${RIDER_WAVE_MIX_DIR}/wave_decode.cpp
  ${RIDER_WAVE_MIX_DIR}/wave_mix.cpp)
