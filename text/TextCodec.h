#pragma once
// The crossings between the toolkit's text and bytes, one pair of names for the
// wire and one for files, so a caller says which it means. Outgoing text is
// UTF-8. Incoming bytes are read line by line (a line ends after its line
// feed): a line that is valid UTF-8 as UTF-8, any other byte for byte
// (ISO-8859-1), so no byte is lost or replaced. Bytes that are valid UTF-8 as
// a whole therefore read as UTF-8 throughout. The UTF-8 rules themselves are
// in text/Utf8.h.

#include <cstddef>
#include <string>
#include <wx/string.h>

// Text for a socket: command lines, passwords.
std::string ToWireBytes(const wxString& text);
// What a server sent.
wxString FromWireBytes(const char* data, size_t length);
inline wxString FromWireBytes(const std::string& bytes)
{
    return FromWireBytes(bytes.data(), bytes.size());
}

// The contents of a text file the user wrote (the start-up files). A leading
// UTF-8 byte-order mark is dropped; a UTF-16 one (FF FE or FE FF) means the
// rest is UTF-16 in that byte order. Without a mark, as the wire.
wxString FromFileBytes(const std::string& bytes);
