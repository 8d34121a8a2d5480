# The desktop program's own parts (its main() stays out).
target_sources(${target} PRIVATE
    ${CMAKE_SOURCE_DIR}/desktop/DesktopJavaSide.cpp
    ${CMAKE_SOURCE_DIR}/desktop/DesktopRun.cpp
    ${CMAKE_SOURCE_DIR}/desktop/Flags.cpp)
