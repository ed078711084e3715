# The game as a desktop program: what `cmake --install` lays out under the prefix (the binary,
# the menu entry, the hicolor icons, the AppStream metainfo, the man page and the package's
# documents) and the Debian package CPack makes of it.
include(GNUInstallDirs)

set(FS_APP_ID org.firecrackersquare.FirecrackerSquare)
set(FS_ICON_SIZES 16 22 24 32 48 64 128 256)
set(fs_desktop_dir ${PROJECT_SOURCE_DIR}/desktop)
set(fs_generated ${PROJECT_BINARY_DIR}/desktop)

install(TARGETS firecracker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${fs_desktop_dir}/${FS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${fs_desktop_dir}/${FS_APP_ID}.metainfo.xml
               ${fs_generated}/${FS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${fs_generated}/${FS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is painted by the game's own picture code, once per size.
add_executable(firecracker-icon-painter ${PROJECT_SOURCE_DIR}/src/tools/IconPainter.cpp)
target_link_libraries(firecracker-icon-painter PRIVATE fs_content PkgConfig::STB)
fs_apply_warnings(firecracker-icon-painter)
set(fs_icons)
foreach(size IN LISTS FS_ICON_SIZES)
  list(APPEND fs_icons ${fs_generated}/icons/${size}.png)
  install(FILES ${fs_generated}/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${FS_APP_ID}.png)
endforeach()
add_custom_command(
  OUTPUT ${fs_icons}
  COMMAND firecracker-icon-painter ${fs_generated}/icons ${FS_ICON_SIZES}
  DEPENDS firecracker-icon-painter
  COMMENT "Painting the desktop icon")

# Debian's documents: the copyright, and the changelog and man page compressed as policy asks
# (gzip -9n: no name or time inside, so the package is reproducible).
find_program(FS_HELP2MAN help2man)
find_program(FS_GZIP gzip REQUIRED)
configure_file(${fs_desktop_dir}/changelog ${fs_generated}/changelog @ONLY)
set(fs_documents ${fs_generated}/changelog.gz)
add_custom_command(
  OUTPUT ${fs_generated}/changelog.gz
  COMMAND ${FS_GZIP} -9nkf ${fs_generated}/changelog
  DEPENDS ${fs_generated}/changelog)
install(FILES ${fs_generated}/changelog.gz ${fs_desktop_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/firecracker-square)
if(FS_HELP2MAN)
  # Section 6, the games'; written from --help and --version.
  add_custom_command(
    OUTPUT ${fs_generated}/firecracker.6.gz
    COMMAND ${FS_HELP2MAN} --no-info --section=6 --source="Firecracker Square"
            --name="light firecrackers in a small town square" --output=${fs_generated}/firecracker.6
            $<TARGET_FILE:firecracker>
    COMMAND ${FS_GZIP} -9nf ${fs_generated}/firecracker.6
    DEPENDS firecracker
    COMMENT "Writing the man page from --help")
  list(APPEND fs_documents ${fs_generated}/firecracker.6.gz)
  install(FILES ${fs_generated}/firecracker.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(WARNING "help2man not found: the install has no man page (apt-get install help2man)")
endif()
add_custom_target(fs_desktop_files ALL DEPENDS ${fs_icons} ${fs_documents})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME firecracker-square)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Firecracker Square developers <games@firecracker-square.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light firecrackers in a small town square")
# One paragraph of the package's long description, one line of the control file each.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A casual 3D game: drag a lighter's flame to the fuse of a firecracker in a\n"
       "small town square and watch it go off while the crowd cheers. Fifty-two\n"
       "crackers of six kinds, sky themes and lighters to buy with the coins of\n"
       "each level, and a daily gift.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://firecracker-square.example/)
# The shared libraries' packages, as dpkg-shlibdeps finds them from the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Without a GL driver the window cannot open: Mesa's, or any other that provides one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Debian keeps games in /usr/games (its policy, 11.11); `cmake --install` keeps bin/.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianGamesDir.cmake)
include(CPack)
