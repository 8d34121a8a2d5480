# The driver against the whole game: names, the Java side, the clock, the game's keys and hooks.
target_link_libraries(${target} PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(${target} nursery_assets)
endif()
