# The shell's tests drive the whole game through the headless harness and read the generated
# artwork.
target_link_libraries(${target} PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(${target} nursery_assets)
endif()
