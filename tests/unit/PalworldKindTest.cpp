// Palworld: "ShowPlayers" CSV of name, player uid and Steam id; kick and ban
// by Steam id; a row cut short by the server names nobody.
#include "GameKindTables.h"

namespace
{
const wxString HEADER = "name,playeruid,steamid\n";

PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

INSTANTIATE_TEST_SUITE_P(Palworld, ListAnswerTable,
                         testing::ValuesIn(RowsOf<ListCase>(
                             PalworldKind(),
                             {
                                 {.what = "a name with commas and an id; the last row cut",
                                  .answer = HEADER +
                                            "Alice,1234567890,76561198000000000\n"
                                            "Eve,76561198000000000,1234567891,76561198000000001\n" +
                                            wxString(L"Åsa,1234567892,76561198000000002\n") +
                                            "Bob,1234567893,7656119800000",
                                  .hostname = "hostname: ?",
                                  .map = "map: ?",
                                  .players = "players: 3",
                                  .entries = {Player("76561198000000000", "Alice"),
                                              Player("76561198000000001", "Eve,76561198000000000"),
                                              Player("76561198000000002", L"Åsa")}},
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
