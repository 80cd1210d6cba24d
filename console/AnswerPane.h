#pragma once
// How text is shown in the answers pane.

#include <wx/string.h>

#include <cstddef>

// The pane lays out a whole line again each time text is appended to it, so a
// server sending megabytes without a line end would make every chunk cost
// more than the one before, until the window stops answering. Lines longer
// than this are shown broken into lines of this length; console output never
// comes near it.
constexpr size_t MAX_SHOWN_LINE = 1024;

// `text` as the pane shows it: a line feed is inserted wherever a line would
// grow past MAX_SHOWN_LINE characters. `column` is the length of the pane's
// last line, carried from one call to the next.
wxString BreakLongLines(const wxString& text, size_t& column);
