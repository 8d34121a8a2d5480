target_link_libraries(${target} PRIVATE nursery_standin)
add_dependencies(${target} nursery-standin)
