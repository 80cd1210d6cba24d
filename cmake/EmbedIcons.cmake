# Turns the icon's source images into a header of byte arrays.
set(content "#pragma once\n// Generated from resources/veltrane-*.png.\n")
foreach(size 16 32 48)
    file(READ ${SRC}/veltrane-${size}.png hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND content "static const unsigned char veltrane_icon_${size}_png[] = {${bytes}};\n")
endforeach()
file(WRITE ${OUT} "${content}")
