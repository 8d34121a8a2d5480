target_link_libraries(${target} PRIVATE nursery_standin)
