#pragma once
// Reading a game server's answer to its "status" console command: the host
// name, map and player-count lines, and one entry for every player that kick
// and ban can name. Pure text work; the frame puts the result into its widgets.
//
// Servers of several engine generations print the answer differently: rows of
// "#", user id, quoted name and unique id (Steam ids "STEAM_X:Y:Z" or
// "[U:1:n]"), with or without a closing "#end"; or, on Source 2, a players
// block whose rows start with the user id and end with the name in single
// quotes. Unrelated lines (log lines, "rcon from" notes) may stand anywhere.

#include <wx/string.h>

#include <cstddef>
#include <vector>

extern const wxString STATUS_END_MARKER; // "#end"

// The most netport text one status collection keeps, in characters: far
// beyond any server's player list, so reaching it means the server never
// ends its answer and the console is streaming its log instead.
constexpr size_t STATUS_COLLECTION_MOST = 1 << 20;

// One player of the answer: the text the drop-down shows and the id that
// kickid and banid are given for that player. The id is read from its own
// column, so nothing in a player's name can choose it.
struct PlayerEntry
{
    wxString id;    // a Steam id, or on Source 2 the user id
    wxString shown; // the id, a space and the name with its quotes as printed
};

inline bool operator==(const PlayerEntry& a, const PlayerEntry& b)
{
    return a.id == b.id && a.shown == b.shown;
}

struct StatusAnswer
{
    wxString hostnameLine; // empty when the answer has no host-name line
    wxString mapLine;
    wxString playersLine;
    std::vector<PlayerEntry> players;
};

StatusAnswer ReadStatusAnswer(const wxString& text);

// Appends `text` to the collected netport text in `buffer` and tells whether
// the collection is complete: the buffer holds "#end", or it has reached
// STATUS_COLLECTION_MOST characters, past which nothing more is kept. Only the
// new text, plus the three characters before it, is searched, so collecting a
// long answer chunk by chunk costs time linear in its length.
bool AppendAndFindStatusEnd(wxString& buffer, const wxString& text);
