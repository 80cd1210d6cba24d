#pragma once
// The table tests every game description shares, each game's file giving its
// own rows written from the facts: a list answer read into the labels and the
// entries (after the game's format codes are removed, as the window does),
// Kick and Ban prepared for a player, text as shown, the console login. The
// test bodies are in ConsoleKindsTest.cpp. Every field has a default, so a row
// leaves out what it does not check without a missing-initialiser warning.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "games/Games.h"

// An entry as a reader should make it.
inline PlayerEntry Entry(const wxString& id, const wxString& shown, const wxString& banId = "",
                         const wxString& name = "")
{
    PlayerEntry entry;
    entry.id = id;
    entry.shown = shown;
    entry.banId = banId;
    entry.name = name;
    return entry;
}

struct ListCase
{
    const char* what = "";
    wxString answer = {}; // as the server sends it
    wxString hostname = {}, map = {}, players = {};
    std::vector<PlayerEntry> entries = {};
    const ConsoleKind* kind = nullptr;
};

// The lines Kick and Ban prepare for the player; a refused one prepares an
// empty line.
struct PreparedCase
{
    const char* what = "";
    PlayerEntry player = {};
    CommandLine kick = {};
    PrepareRefusal kickRefusal = PrepareRefusal::None;
    CommandLine ban = {};
    PrepareRefusal banRefusal = PrepareRefusal::None;
    const ConsoleKind* kind = nullptr;
};

struct ShownCase
{
    const char* what = "";
    wxString text = {};
    wxString shown = {};
    const ConsoleKind* kind = nullptr;
};

// The server's text, fed in the pieces given, and the step the last piece
// reaches.
struct LoginCase
{
    const char* what = "";
    std::vector<std::string> serverText = {};
    ConsoleLoginWatch::Step last = ConsoleLoginWatch::Step::Waiting;
    const ConsoleKind* kind = nullptr;
};

// A game's rows, each given the game's description.
template <typename Case> std::vector<Case> RowsOf(const ConsoleKind& kind, std::vector<Case> rows)
{
    for (Case& c : rows)
        c.kind = &kind;
    return rows;
}

template <typename Case> void PrintCase(const Case& c, std::ostream* out)
{
    *out << (c.kind ? c.kind->word : "?") << ": " << c.what;
}

inline void PrintTo(const ListCase& c, std::ostream* out)
{
    PrintCase(c, out);
}
inline void PrintTo(const PreparedCase& c, std::ostream* out)
{
    PrintCase(c, out);
}
inline void PrintTo(const ShownCase& c, std::ostream* out)
{
    PrintCase(c, out);
}
inline void PrintTo(const LoginCase& c, std::ostream* out)
{
    PrintCase(c, out);
}

class ListAnswerTable : public testing::TestWithParam<ListCase>
{
};
class PreparedCommandTable : public testing::TestWithParam<PreparedCase>
{
};
class ShownTextTable : public testing::TestWithParam<ShownCase>
{
};
class ConsoleLoginTable : public testing::TestWithParam<LoginCase>
{
};
