# The game's program is optimised across its libraries as it links: a fifth smaller and as fast.
# The libraries keep ordinary code beside the optimiser's (fat objects), so the test and
# benchmark programs link from them as before, without paying for the whole-program pass.
option(FS_LTO "Optimise the release program across its libraries at link time" ON)

function(fs_optimise_at_link program)
  if(NOT FS_LTO OR FS_SANITIZE OR EMSCRIPTEN OR NOT CMAKE_BUILD_TYPE STREQUAL "Release"
     OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  foreach(library IN LISTS ARGN)
    target_compile_options(${library} PRIVATE -flto=auto -ffat-lto-objects)
  endforeach()
  target_compile_options(${program} PRIVATE -flto=auto)
  target_link_options(${program} PRIVATE -flto=auto)
endfunction()
