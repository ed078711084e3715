# Every dependency is a Debian package; scripts/packages.txt lists them for ./play and ./test.
# The game's typeface, compiled into the binary so the game needs no font files at run time.
set(FS_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    CACHE FILEPATH "TrueType font embedded as the game's typeface")
if(NOT EXISTS "${FS_FONT_FILE}")
  message(FATAL_ERROR "The font ${FS_FONT_FILE} is missing (Debian package fonts-dejavu-core)")
endif()
# Debian's Python, which has fontTools (python3-fonttools), cuts the font down to the game's
# glyphs; another python3 found first on the PATH may not have it.
set(FS_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with fontTools")
execute_process(COMMAND ${FS_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE fs_no_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(NOT fs_no_fonttools EQUAL 0)
  message(FATAL_ERROR "${FS_PYTHON} cannot import fontTools (Debian package python3-fonttools)")
endif()

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(glm REQUIRED)
# The browser's stored preferences are one JSON document (header-only).
find_package(nlohmann_json REQUIRED)
# Text to float where the C++ library cannot (the browser's), header-only.
find_package(FastFloat REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
# stb_truetype rasterises the embedded font; stb_image_write writes screenshots.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# The window, its GL ES 3 context, input and game controllers.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
# Sound output.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
if(FS_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
find_package(benchmark QUIET)

