# The Debian package (cpack -G DEB, or scripts/package). It installs under /usr like any packaged
# program, so the desktop finds its entry, icons and file type without further setup.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian reads a package's history from its documentation folder, compressed.
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vidorra)
set(CPACK_PACKAGE_VENDOR Plenx)
set(CPACK_PACKAGE_CONTACT "Plenx Vidorra team <vidorra@plenx.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "video player for Flash Video files and their playlists")
set(CPACK_PACKAGE_DESCRIPTION
  "Plenx Vidorra plays the Flash Video (FLV) files of a playlist one after\n\
another, each in its own movie window inside a multiple-document main window.\n\
The playlist collects single files, all FLV files of a folder or a saved\n\
playlist file (.fpl), and plays them in order, repeated or in random order.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.plenx.com/vidorra/)
# The libraries the program links come from dpkg-shlibdeps; Qt's window-system plugins are loaded
# at run time, so no linked library names them, yet without them no window opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# Qt's Wayland plugin: without it a Wayland session still shows the program, through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
