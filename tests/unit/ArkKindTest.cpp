// ARK: "ListPlayers" rows of index, name and id (SteamID64 or EOS id); kick
// and ban by id; RichColor tags removed.
#include "GameKindTables.h"

namespace
{
// Player builds the entry that a list row should yield. The id is Entry's first argument, and the
// label is the id, a blank, then the name in double quotes: Player("76561198000000001", "Alice")
// gives 76561198000000001 "Alice".
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

// Bob's row shows the id is the last comma-separated field and the name is everything between the
// leading index and that last comma, so "Bob, 76561198000000001" stays a name. Eve's row keeps "3.
// Eve" as her name, so only one index prefix is taken off. A 32-character EOS id is read like a
// SteamID64. "No Players Connected" gives players: 0, while an answer with neither rows nor that
// text gives players: ?. Hostname and map stay "?" because these answers carry neither.
INSTANTIATE_TEST_SUITE_P(
    Ark, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        ArkKind(), {
                       {.what = "names that hold an id and an index; an EOS id",
                        .answer = "0. Alice, 76561198000000001\n"
                                  "1. Bob, 76561198000000001, 76561198000000002\n"
                                  "2. 3. Eve, 0002a10186d9414496bf20d22d3860ba\n"
                                  " \n",
                        .hostname = "hostname: ?",
                        .map = "map: ?",
                        .players = "players: 3",
                        .entries = {Player("76561198000000001", "Alice"),
                                    Player("76561198000000002", "Bob, 76561198000000001"),
                                    Player("0002a10186d9414496bf20d22d3860ba", "3. Eve")}},
                       {.what = "nobody online",
                        .answer = "No Players Connected\n ",
                        .hostname = "hostname: ?",
                        .map = "map: ?",
                        .players = "players: 0"},
                       {.what = "no list",
                        .answer = "Server received, But no response!! \n ",
                        .hostname = "hostname: ?",
                        .map = "map: ?",
                        .players = "players: ?"},
                   })));

// Kick and ban both send the entry's id after a command word that brings its own trailing blank.
// An empty entry refuses both with NoId.
INSTANTIATE_TEST_SUITE_P(Ark, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             ArkKind(), {
                                            {.what = "a player",
                                             .player = Player("76561198000000001", "Alice"),
                                             .kick = {"KickPlayer ", "76561198000000001"},
                                             .ban = {"BanPlayer ", "76561198000000001"}},
                                            {.what = "nobody",
                                             .player = {},
                                             .kickRefusal = PrepareRefusal::NoId,
                                             .banRefusal = PrepareRefusal::NoId},
                                        })));

// A RichColor tag with a Color attribute and its closing </> is dropped and its inner text kept. A
// tag whose quote is still open at the line's end is left as typed, so removal never reaches
// across a line break. The tag's name must end where "RichColor" ends.
INSTANTIATE_TEST_SUITE_P(Ark, ShownTextTable,
                         testing::ValuesIn(RowsOf<ShownCase>(
                             ArkKind(),
                             {
                                 {.what = "a coloured chat line",
                                  .text = "Alice: <RichColor Color=\"1, 0, 0, 1\">red</> and plain",
                                  .shown = "Alice: red and plain"},
                                 {.what = "a tag left open at the line's end stays",
                                  .text = "<RichColor Color=\"1, 0\nx > y",
                                  .shown = "<RichColor Color=\"1, 0\nx > y"},
                                 {.what = "a longer word is no tag",
                                  .text = "<RichColorful>",
                                  .shown = "<RichColorful>"},
                             })));
} // namespace
