#pragma once
// Readable failure messages for the toolkit's strings: their text as UTF-8,
// in quotes, whatever the locale of the test program.

#include <wx/string.h>

#include <ostream>

inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
