# The kit's tests drive the layers through the headless harness and read the generated artwork
# and the layouts under tests/fixtures/kit.
target_link_libraries(${target} PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(${target} nursery_assets)
endif()
