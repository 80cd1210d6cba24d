# Install-time part of the install rules (cmake/Packaging.cmake): the start-up
# files go to the configuration directory of the prefix given now, which is
# only known at install time, and links beside the executable lead to them.
# VELTRANE_STARTUP_FILES and VELTRANE_LINK_DIR are set by the rules before.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(config_dir /etc/veltrane)
else()
    set(config_dir "${CMAKE_INSTALL_PREFIX}/etc/veltrane")
endif()

file(INSTALL DESTINATION "${config_dir}" TYPE FILE FILES ${VELTRANE_STARTUP_FILES})

# The links point at the files' final place; DESTDIR, a staging root, is no
# part of that.
file(MAKE_DIRECTORY "${VELTRANE_LINK_DIR}")
foreach(name config.txt commands.txt servers.txt)
    file(CREATE_LINK "${config_dir}/${name}" "${VELTRANE_LINK_DIR}/${name}" SYMBOLIC)
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/lib/veltrane" TYPE FILE
     FILES "${VELTRANE_LINK_DIR}/config.txt" "${VELTRANE_LINK_DIR}/commands.txt"
           "${VELTRANE_LINK_DIR}/servers.txt")
