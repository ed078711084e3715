# The browser build's libraries: the same Debian packages as the desktop's, where they are
# headers alone (GLM, stb, nlohmann-json, fast_float). Their folders are linked into the build
# tree one by one, so the compiler never sees the rest of the system's headers, which are not
# emscripten's.
# WebGL2, OpenAL and the page come with emscripten itself.
set(fs_web_headers ${PROJECT_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${fs_web_headers})
foreach(folder glm nlohmann fast_float)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (see scripts/packages.txt)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${fs_web_headers}/${folder} SYMBOLIC)
endforeach()
if(NOT EXISTS /usr/include/stb/stb_truetype.h)
  message(FATAL_ERROR "/usr/include/stb is missing (Debian package libstb-dev)")
endif()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${fs_web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${fs_web_headers})
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float SYSTEM INTERFACE ${fs_web_headers})
# stb's folder holds nothing but stb.
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE /usr/include/stb)

# The desktop build catches exceptions at the same places; emscripten's default ignores them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
