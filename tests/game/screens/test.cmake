# The screen tests boot the game through the harness.
target_link_libraries(${target} PRIVATE nursery_harness)
