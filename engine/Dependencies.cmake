# Third-party libraries the engine links. Modules add their packages here.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(JPEG REQUIRED)
find_package(OpenGL REQUIRED)
# Private: no header outside engine/ sees these libraries (static linking still carries them).
target_link_libraries(engine PRIVATE PkgConfig::SDL2 PkgConfig::CURL PkgConfig::SQLITE PkgConfig::PNG JPEG::JPEG OpenGL::GL)
if(NURSERY_JNI_FOUND)
    target_include_directories(engine PRIVATE ${JNI_INCLUDE_DIRS})
    target_compile_definitions(engine PRIVATE SPROUT_HAVE_JNI=1)
endif()
# The default TrueType font as this system has it (fonts-dejavu-core); the program may name
# another (TrueTypeFont::setDefaultFile).
find_file(NURSERY_SYSTEM_FONT DejaVuSans.ttf
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
    NO_DEFAULT_PATH)
if(NURSERY_SYSTEM_FONT)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/render/TrueTypeFont.cpp PROPERTIES
        COMPILE_DEFINITIONS SPROUT_SYSTEM_FONT="${NURSERY_SYSTEM_FONT}")
else()
    message(WARNING "DejaVuSans.ttf not found: text needs a font set by the program")
endif()

# The same libraries for tools, tests and benchmarks, which may use them directly; game/ and
# desktop/ do not link this.
add_library(nursery_platform_libs INTERFACE)
target_link_libraries(nursery_platform_libs INTERFACE
    PkgConfig::SDL2 PkgConfig::CURL PkgConfig::SQLITE PkgConfig::PNG JPEG::JPEG OpenGL::GL)
