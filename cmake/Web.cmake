# The browser build: the engine, the headless twins, the game and content as they are, the
# portable half of platform/ with the browser's backends (platform/web), and the page around
# them, assembled in build/web/site/.

# The desktop's window, input, rumble, SQLite store, file paths and OS services stay behind.
set(fs_web_platform_exclude
    ".*/platform/(window/|input/Sdl|haptics/(Sdl|Rumble)Haptics|haptics/Sdl|SqlitePreferenceBackend|StoragePaths|DesktopAppServices|render/Screenshot).*")
# Debian ships stb_truetype's code compiled for the desktop only; the browser build compiles it
# from the same header.
set(fs_stb_source ${PROJECT_BINARY_DIR}/generated/StbTruetype.cpp)
file(CONFIGURE OUTPUT ${fs_stb_source} CONTENT "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n")
set_source_files_properties(${fs_stb_source} PROPERTIES COMPILE_OPTIONS -w)
target_sources(fs_engine PRIVATE ${fs_stb_source})
fs_layer_library(platform EXCLUDE ${fs_web_platform_exclude})
target_link_libraries(fs_platform PUBLIC nlohmann_json::nlohmann_json PkgConfig::STB)

set(fs_site ${PROJECT_BINARY_DIR}/site)
add_executable(
  firecracker ${PROJECT_SOURCE_DIR}/src/app/web/main.cpp ${PROJECT_SOURCE_DIR}/src/app/RunSetup.cpp
              ${PROJECT_SOURCE_DIR}/src/app/Session.cpp ${PROJECT_SOURCE_DIR}/src/app/UiFinger.cpp
              ${PROJECT_SOURCE_DIR}/src/app/LighterFinger.cpp ${PROJECT_SOURCE_DIR}/src/app/Recorder.cpp
              ${PROJECT_SOURCE_DIR}/src/app/ReplayWriter.cpp)
fs_use_layer(firecracker PRIVATE app)
fs_apply_warnings(firecracker)
set_target_properties(firecracker PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${fs_site})
target_link_options(
  firecracker
  PRIVATE
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_fs_state,_fs_fault_in_next_frame,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -lopenal)

# The page, its manifest and icon, and the service worker, whose cache is named after a hash
# of everything it caches: a new build is a new cache.
set(fs_page ${PROJECT_SOURCE_DIR}/src/platform/web/page)
file(GLOB fs_page_files CONFIGURE_DEPENDS ${fs_page}/*)
add_custom_command(
  TARGET firecracker
  POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${fs_page} -DSITE=${fs_site} -DVERSION=${PROJECT_VERSION} -P
          ${PROJECT_SOURCE_DIR}/cmake/WebSite.cmake
  COMMENT "Assembling the page in ${fs_site}")
add_custom_target(web_page_sources SOURCES ${fs_page_files})
