target_link_libraries(bench_${name} PRIVATE nursery_standin)
