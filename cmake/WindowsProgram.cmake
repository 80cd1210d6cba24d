# The Windows program: a GUI program (WinMain, no console) with the icon group,
# the manifest, the version information and the toolkit's standard resources
# compiled in; and the zip a Windows user unpacks (make dist, through CPack).

enable_language(RC)
set_target_properties(veltrane PROPERTIES WIN32_EXECUTABLE TRUE)

# The version information takes the version from project() and the copyright
# line from the Debian package's copyright file, so each stands in one place.
# Both the version resource and the manifest's identity take all four numbers.
set(VELTRANE_VERSION_NUMBERS ${PROJECT_VERSION_MAJOR})
foreach(part MINOR PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
        string(APPEND VELTRANE_VERSION_NUMBERS ",0")
    else()
        string(APPEND VELTRANE_VERSION_NUMBERS ",${PROJECT_VERSION_${part}}")
    endif()
endforeach()
string(REPLACE "," "." VELTRANE_VERSION_DOTTED ${VELTRANE_VERSION_NUMBERS})
set(COPYRIGHT_FILE ${CMAKE_SOURCE_DIR}/resources/linux/copyright)
file(STRINGS ${COPYRIGHT_FILE} VELTRANE_COPYRIGHT REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: *" "" VELTRANE_COPYRIGHT "${VELTRANE_COPYRIGHT}")
if(VELTRANE_COPYRIGHT STREQUAL "")
    message(FATAL_ERROR "no Copyright: line in ${COPYRIGHT_FILE}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${COPYRIGHT_FILE})

set(GENERATED ${CMAKE_BINARY_DIR}/generated)
set(RESOURCE_SCRIPT ${GENERATED}/veltrane.rc)
configure_file(${CMAKE_SOURCE_DIR}/resources/veltrane.rc.in ${RESOURCE_SCRIPT} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/veltrane.exe.manifest.in
               ${GENERATED}/veltrane.exe.manifest @ONLY)
target_sources(veltrane PRIVATE ${RESOURCE_SCRIPT})
set_property(SOURCE ${RESOURCE_SCRIPT} APPEND PROPERTY OBJECT_DEPENDS
             ${CMAKE_SOURCE_DIR}/resources/veltrane.ico ${GENERATED}/veltrane.exe.manifest)
# The resource compiler finds the manifest and the icon on the include path.
target_include_directories(veltrane PRIVATE ${GENERATED} ${CMAKE_SOURCE_DIR}/resources)

# `make dist`: veltrane-<version>-windows-x64.zip, its files at the top. The
# examples keep names the program does not read, so a fresh unpack asks for
# the server until the user saves a config.txt or a servers.txt.
install(TARGETS veltrane RUNTIME DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
install(FILES ${CMAKE_SOURCE_DIR}/resources/commands.txt
              ${CMAKE_SOURCE_DIR}/resources/config.example.txt
              ${CMAKE_SOURCE_DIR}/resources/servers.example.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# Packing needs the program, not the Wine tests' helper built beside it.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
