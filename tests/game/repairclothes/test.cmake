# The clothes repair is played through the harness on the generated artwork.
target_link_libraries(${target} PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(${target} nursery_assets)
endif()
