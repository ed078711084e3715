# Warnings are on for every target of ours; ./test (and so CI) turns them into errors.
function(fs_apply_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(EMSCRIPTEN)
    # The browser build's library has the coroutine header under its experimental name only.
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(FS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(FS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
