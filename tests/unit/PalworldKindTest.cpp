// Palworld: "ShowPlayers" CSV of name, player uid and Steam id; kick and ban
// by Steam id; a row cut short by the server, or glued to the next, names
// nobody.
#include "GameKindTables.h"

namespace
{
// The header line that ShowPlayers output starts with. The "no list" row, whose answer lacks it,
// reads as no list.
const wxString HEADER = "name,playeruid,steamid\n";

// The id is the Steam id. The shown text is that id with the name in double quotes, so
// Player("76561198000000000", "Alice") shows as 76561198000000000 "Alice".
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

// The rows expect only rows of exactly three well-formed fields to become entries and count toward
// the players label. Bob's Steam id is shorter than the others, so three rows give "players: 2".
// Each of these drops its row: an empty name, a uid holding x, a carriage return in the name, and
// a Steam id one digit too long. "3657AB7D" shows that hex letters in a uid are kept. A header
// with no rows gives "players: 0", and rows without the header give "players: ?".
INSTANTIATE_TEST_SUITE_P(Palworld, ListAnswerTable,
                         testing::ValuesIn(RowsOf<ListCase>(
                             PalworldKind(),
                             {
                                 {.what = "a name, a player uid and a Steam id; the last row cut",
                                  .answer = HEADER + "Alice,1234567890,76561198000000000\n" +
                                            wxString(L"Åsa,3657AB7D,76561198000000002\n") +
                                            "Bob,1234567893,7656119800000",
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: 2",
                                  .entries = {Player("76561198000000000", "Alice"),
                                              Player("76561198000000002", L"Åsa")}},
                                 // The server writes the fields unquoted: a row of
                                 // more than three could be a row cut after its name
                                 // with the next behind it, and names nobody.
                                 {.what = "a row cut after its name, the next row behind it",
                                  .answer = HEADER + "Eve,Mira,1234567002,76561198000000502\n" +
                                            "Eve,1234567891,76561198000000001,1234567892,"
                                            "76561198000000002\n" +
                                            "Alice,1234567890,76561198000000000\n",
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: 1",
                                  .entries = {Player("76561198000000000", "Alice")}},
                                 {.what = "fields out of their shapes",
                                  .answer = HEADER + ",1234567890,76561198000000000\n" +
                                            "Eve,12345x,76561198000000001\n" +
                                            "Eve\rMira,1234567002,76561198000000502\n" +
                                            "Eve,1234567891,765611980000000010\n",
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: 0"},
                                 {.what = "nobody online",
                                  .answer = HEADER,
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: 0"},
                                 {.what = "no list",
                                  .answer = "Alice,1234567890,76561198000000000\n",
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: ?"},
                             })));

// Kick and ban send "KickPlayer " or "BanPlayer " with the Steam id alone, taken from the entry's
// id, and with no reason text. An entry with no id is refused with NoId.
INSTANTIATE_TEST_SUITE_P(Palworld, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             PalworldKind(), {
                                                 {.what = "a player",
                                                  .player = Player("76561198000000000", "Alice"),
                                                  .kick = {"KickPlayer ", "76561198000000000"},
                                                  .ban = {"BanPlayer ", "76561198000000000"}},
                                                 {.what = "nobody",
                                                  .player = {},
                                                  .kickRefusal = PrepareRefusal::NoId,
                                                  .banRefusal = PrepareRefusal::NoId},
                                             })));
} // namespace
