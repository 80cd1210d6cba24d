#pragma once
// Every conversion between the toolkit's text and bytes on the wire or on disk.
// Outgoing text is UTF-8. Incoming bytes are taken as UTF-8 when they are valid
// UTF-8 and otherwise byte for byte (ISO-8859-1), so no byte is lost or replaced.

#include <cstddef>
#include <string>
#include <wx/string.h>

std::string ToWireBytes(const wxString& text);
wxString FromWireBytes(const char* data, size_t length);
inline wxString FromWireBytes(const std::string& bytes)
{
    return FromWireBytes(bytes.data(), bytes.size());
}

bool IsValidUtf8(const char* data, size_t length);

// Number of bytes at the end of `data` that begin a UTF-8 character whose
// remaining bytes have not arrived yet (0 when the data ends on a character
// boundary or the tail cannot be the start of a well-formed character).
size_t IncompleteUtf8Tail(const char* data, size_t length);
