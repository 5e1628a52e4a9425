# The reference model and the host-action harness: the model-based test (tests/model) and the
# host-actions fuzzer (fuzz/) run the same harness.
set(RIDER_MODEL_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RIDER_MODEL_HARNESS_SOURCES
  ${RIDER_MODEL_DIR}/reference_model.cpp
  ${RIDER_MODEL_DIR}/action_codec.cpp
  ${RIDER_MODEL_DIR}/harness.cpp
  ${RIDER_MODEL_DIR}/harness_files.cpp
  ${RIDER_MODEL_DIR}/harness_checks.cpp
  ${RIDER_MODEL_DIR}/shrink.cpp
  ${RIDER_MODEL_DIR}/lsan_suppressions.cpp)
