# The desktop program's own parts (its main() stays out), and the harness the tour runs on.
target_sources(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/desktop/DesktopJavaSide.cpp
    ${CMAKE_SOURCE_DIR}/desktop/DesktopRun.cpp
    ${CMAKE_SOURCE_DIR}/desktop/Flags.cpp
    ${CMAKE_SOURCE_DIR}/desktop/GameSetup.cpp)
target_link_libraries(${target} PRIVATE nursery_harness)
if(TARGET nursery_assets)
    add_dependencies(${target} nursery_assets)
endif()
# The clean-end tests run the real program.
if(TARGET nursery)
    add_dependencies(${target} nursery)
endif()
