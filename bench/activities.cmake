# The activity benchmark boots the whole game through the harness on the generated artwork and
# runs the playthrough script.
target_link_libraries(bench_activities PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(bench_activities nursery_assets)
endif()
target_compile_definitions(bench_activities PRIVATE NURSERY_ASSET_DIR="${NURSERY_ASSET_DIR}")
