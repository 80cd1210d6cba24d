#pragma once
// Reading a game server's answer to its "status" console command: the host
// name, map and player-count lines, and one entry for every player row that
// holds a Steam id. Pure text work; the frame puts the result into its widgets.

#include <wx/string.h>

#include <vector>

extern const wxString STATUS_END_MARKER; // "#end"

struct StatusAnswer
{
    wxString hostnameLine; // empty when the answer has no "hostname: " line
    wxString mapLine;
    wxString playersLine;
    std::vector<wxString> playerEntries; // id, space, quoted name
};

StatusAnswer ReadStatusAnswer(const wxString& text);

// Appends `text` to `buffer` and tells whether the buffer now holds "#end".
// Only the new text, plus the three characters before it, is searched, so
// collecting a long answer chunk by chunk costs time linear in its length.
bool AppendAndFindStatusEnd(wxString& buffer, const wxString& text);

// The id at the start of a player entry: its text up to the first space.
wxString PlayerEntryId(const wxString& entry);
