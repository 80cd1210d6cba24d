# Installing the program as a desktop program, and the Debian package that
# carries the same layout (make package):
#
#   <prefix>/lib/veltrane/veltrane          the executable, in a directory of its own
#   <prefix>/lib/veltrane/config.txt        -> <sysconf>/veltrane/config.txt
#   <prefix>/lib/veltrane/commands.txt      -> <sysconf>/veltrane/commands.txt
#   <prefix>/lib/veltrane/servers.txt       -> <sysconf>/veltrane/servers.txt
#   <prefix>/bin/veltrane                   -> ../lib/veltrane/veltrane
#   <sysconf>/veltrane/commands.txt, config.example.txt, servers.example.txt
#   <prefix>/share/applications, icons/hicolor, metainfo, man, doc/veltrane
#
# The program looks for its start-up files beside its executable, the link in
# bin resolved; the links there let an admin keep them in /etc, where
# upgrades leave them alone. config.txt and servers.txt themselves are never
# installed: without the first Connect asks for the server, without the
# second the Server menu has no Connect to list.

# Whoever builds the package is its maintainer; the AppStream id names the
# project the way software centres expect (reverse DNS).
set(VELTRANE_MAINTAINER "Veltrane developers <veltrane@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(VELTRANE_APPSTREAM_ID "org.example.veltrane")
# The day of the release named by project(VERSION): the AppStream release and
# the package's changelog entry carry it. Move it with the version.
set(VELTRANE_RELEASE_DATE "2026-12-15")

set(LINUX_DIR ${CMAKE_SOURCE_DIR}/resources/linux)
set(PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_DIR}/links)

execute_process(COMMAND env LC_ALL=C date -u -R -d "${VELTRANE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE VELTRANE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${LINUX_DIR}/veltrane.metainfo.xml.in
               ${PACKAGING_DIR}/${VELTRANE_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${LINUX_DIR}/changelog.in ${PACKAGING_DIR}/changelog @ONLY)

# Debian's tools want the changelog and the manual page compressed without a
# time stamp, so that the same sources give the same package.
foreach(page changelog veltrane.1)
    if(page STREQUAL "changelog")
        set(source ${PACKAGING_DIR}/changelog)
    else()
        set(source ${LINUX_DIR}/${page})
    endif()
    add_custom_command(OUTPUT ${PACKAGING_DIR}/${page}.gz
                       COMMAND gzip -9 -n -c ${source} > ${PACKAGING_DIR}/${page}.gz
                       DEPENDS ${source} VERBATIM)
    list(APPEND PACKAGING_OUTPUTS ${PACKAGING_DIR}/${page}.gz)
endforeach()
add_custom_target(veltrane_packaging_files ALL DEPENDS ${PACKAGING_OUTPUTS})

file(CREATE_LINK ../lib/veltrane/veltrane ${PACKAGING_DIR}/links/veltrane SYMBOLIC)

install(TARGETS veltrane RUNTIME DESTINATION lib/veltrane)
install(FILES ${PACKAGING_DIR}/links/veltrane DESTINATION bin)
install(FILES ${LINUX_DIR}/veltrane.desktop DESTINATION share/applications)
foreach(size 16 32 48 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/veltrane-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME veltrane.png)
endforeach()
install(FILES ${PACKAGING_DIR}/${VELTRANE_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PACKAGING_DIR}/veltrane.1.gz DESTINATION share/man/man1)
install(FILES ${LINUX_DIR}/copyright ${PACKAGING_DIR}/changelog.gz DESTINATION share/doc/veltrane)

# The configuration directory follows the prefix given at install time, by
# GNUInstallDirs' rule: /etc for the /usr prefix, <prefix>/etc otherwise.
install(CODE "set(VELTRANE_STARTUP_FILES \"${CMAKE_SOURCE_DIR}/resources/commands.txt;${CMAKE_SOURCE_DIR}/resources/config.example.txt;${CMAKE_SOURCE_DIR}/resources/servers.example.txt\")
              set(VELTRANE_LINK_DIR \"${PACKAGING_DIR}/links/etc\")")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallStartupFiles.cmake)

# The package: the install rules above under /usr, dependencies from the
# libraries the executable links (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELTRANE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "remote console for Source dedicated game servers")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrane sends console commands to one Source-engine dedicated game server
and shows its answers, over the Source RCON protocol or the server's
plain-text console port. It shows the server's host name, map and player
count, lists the players, and prepares kick and ban commands for the
player picked.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(WRITE ${PACKAGING_DIR}/conffiles
     "/etc/veltrane/commands.txt\n/etc/veltrane/config.example.txt\n/etc/veltrane/servers.example.txt\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PACKAGING_DIR}/conffiles)
set(CPACK_STRIP_FILES ON)
# Installed through DESTDIR with the prefix /usr, so that the configuration
# lands in /etc of the package, not under its prefix.
set(CPACK_SET_DESTDIR ON)
# Packaging and installing need the program, not the tests: make package and
# make install build what they install first (Makefile).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
