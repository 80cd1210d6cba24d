// Rust: "status" read like Source's fact lines, then rows of SteamID64 and
// quoted name; kick by Steam id, banid with the name as a record only.
#include "GameKindTables.h"

namespace
{
// The three fact lines that open every answer with a player list here; the hostname and map the
// table expects are these lines word for word, label and padding included, while each case adds
// its own players line.
const wxString FACTS = "hostname: Rusty Yard\n"
                       "version : 2260 secure (secure mode enabled, connected to Steam3)\n"
                       "map     : Procedural Map\n";
// The column heading that follows the players line, led by a blank line; the rows after it begin
// with a SteamID64 and a quoted name, and the other columns are not part of any expected entry.
const wxString HEADER =
    "\nid                name                  ping connected addr               owner "
    "violation kicks\n";

// The entry expected for one row: the Steam id, then the id followed by the name in quotes, then
// an empty text, then the bare name, all passed to Entry.
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"", "", name);
}

// The third row's name takes everything up to the last quote of the row, so inner quotes, a
// backslash and text that looks like ping and time stay in the name. The second row's name is
// another player's id, yet it is still read as a name.
INSTANTIATE_TEST_SUITE_P(
    Rust, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        RustKind(),
        {
            {.what = "names that hold an id, quotes and a row's columns",
             .answer = FACTS + "players : 4 (100 max) (0 queued) (0 joining)\n" + HEADER +
                       "76561198000000001 \"Alice\"               35   463s      "
                       "203.0.113.5:56814        0.0       0\n"
                       "76561198000000002 \"76561198000000001\"   40   120s      "
                       "203.0.113.6:50000        0.0       0\n"
                       "76561198000000003 \"Dr \"Q\" \\ Who\" 35 463s\"  12   5s    "
                       "203.0.113.7:50001        0.0       0\n" +
                       wxString(L"76561198000000004 \"Åsa\"                 20   9s        "
                                L"203.0.113.8:50002        0.0       0\n"),
             .hostname = "hostname: Rusty Yard",
             .map = "map     : Procedural Map",
             .players = "players : 4 (100 max) (0 queued) (0 joining)",
             .entries = {Player("76561198000000001", "Alice"),
                         Player("76561198000000002", "76561198000000001"),
                         Player("76561198000000003", "Dr \"Q\" \\ Who\" 35 463s"),
                         Player("76561198000000004", L"Åsa")}},
            {.what = "nobody online",
             .answer = FACTS + "players : 0 (100 max) (0 queued) (0 joining)\n" + HEADER,
             .hostname = "hostname: Rusty Yard",
             .map = "map     : Procedural Map",
             .players = "players : 0 (100 max) (0 queued) (0 joining)"},
            {.what = "no status answer",
             .answer = "Command 'statu' not found",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

INSTANTIATE_TEST_SUITE_P(
    Rust, PreparedCommandTable,
    testing::ValuesIn(RowsOf<PreparedCase>(
        RustKind(),
        {
            {.what = "a player",
             .player = Player("76561198000000001", "Alice"),
             .kick = {"kick ", "76561198000000001 kicked by remote console"},
             .ban = {"banid ", "76561198000000001 \"Alice\" \"banned by remote console\""}},
            {.what = "quotes and a backslash left out of the recorded name",
             .player = Player("76561198000000003", "Dr \"Q\" \\ Who"),
             .kick = {"kick ", "76561198000000003 kicked by remote console"},
             .ban = {"banid ", "76561198000000003 \"Dr Q  Who\" \"banned by remote console\""}},
            {.what = "no id",
             .player = Entry("", "\"Alice\"", "", "Alice"),
             .kickRefusal = PrepareRefusal::NoId,
             .banRefusal = PrepareRefusal::NoId},
        })));
} // namespace
