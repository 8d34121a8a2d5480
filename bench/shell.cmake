# The shell benchmark boots the game on the generated artwork.
if(TARGET nursery_assets)
    add_dependencies(bench_shell nursery_assets)
endif()
target_compile_definitions(bench_shell PRIVATE NURSERY_ASSET_DIR="${NURSERY_ASSET_DIR}")
