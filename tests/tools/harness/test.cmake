target_link_libraries(${target} PRIVATE nursery_harness)
find_path(HARNESS_TEST_RAPIDJSON_INCLUDE rapidjson/document.h REQUIRED)
target_include_directories(${target} PRIVATE ${HARNESS_TEST_RAPIDJSON_INCLUDE})
