# Run by CPack after the install into its staging folder, before the package is made: moves the
# binary from usr/bin to usr/games, where Debian's policy puts games.
file(GLOB_RECURSE fs_staged_binaries "${CPACK_TEMPORARY_DIRECTORY}/*/usr/bin/firecracker"
     "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/firecracker")
foreach(binary IN LISTS fs_staged_binaries)
  get_filename_component(bin_dir "${binary}" DIRECTORY)
  get_filename_component(usr_dir "${bin_dir}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr_dir}/games")
  file(RENAME "${binary}" "${usr_dir}/games/firecracker")
  file(GLOB left "${bin_dir}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin_dir}")
  endif()
endforeach()
if(NOT fs_staged_binaries)
  message(FATAL_ERROR "no usr/bin/firecracker under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
