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

// One player of the answer: the text the drop-down shows and the id that
// kick and ban are given for that player. The id is read from its own
// column, so nothing in a player's name can choose it.
struct PlayerEntry
{
    wxString id;    // a Steam id, or on Source 2 the user id; what a kick names
    wxString shown; // Source: the id, a space and the name with its quotes as printed
    wxString banId; // where a ban names another id than a kick (Squad); else empty
    wxString name;  // the name alone, where a prepared command names it too (Rust)
};

inline bool operator==(const PlayerEntry& a, const PlayerEntry& b)
{
    return a.id == b.id && a.shown == b.shown && a.banId == b.banId && a.name == b.name;
}

// What a player-list answer tells: the three labels of Server Info as shown,
// and the players.
struct StatusAnswer
{
    wxString hostnameLine; // empty when the answer has no host-name line
    wxString mapLine;
    wxString playersLine;
    std::vector<PlayerEntry> players;
};

StatusAnswer ReadStatusAnswer(const wxString& text);
