// Conan Exiles: the "ListPlayers" pipe table; kick by index, ban by the
// Player name column, and no ban where a name's pipe hides that column.
#include "GameKindTables.h"

namespace
{
// The column header on its own is read as an empty list (players: 0), while rows without it give
// players: ?.
const wxString HEADER =
    "Idx | Char name | Player name |      User ID |       Platform ID | Platform Name\n";

// The index is Entry's first argument, and the label is the index followed by the quoted name
// columns. playerName is the Player name column, which ban uses; it is empty where that column
// cannot be told apart.
PlayerEntry Player(const wxString& index, const wxString& names, const wxString& playerName)
{
    return Entry(index, index + " \"" + names + "\"", playerName);
}

// The expected name joins the Char name and Player name columns with their inner padding kept, as
// in "Eve Char  | Eve Online". In Bob's row the Char name holds pipes, so every cell before the
// User ID column becomes the name and no Player name is taken.
INSTANTIATE_TEST_SUITE_P(
    Conan, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        ConanKind(),
        {
            {.what = "a name with pipes and an index, a player name with a blank",
             .answer = HEADER +
                       "  0 | AliceChar | Alice#1000  | A-1HFFLI28NN | 76561198000000001 |      "
                       "   STEAM\n"
                       "  1 | x | 0 | y | Bob#2000    | B-2HFFLI28NN | 76561198000000002 |      "
                       "   STEAM\n"
                       "  2 | Eve Char  | Eve Online  | E-3HFFLI28NN | 76561198000000003 |      "
                       "   STEAM\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 3",
             .entries = {Player("0", "AliceChar | Alice#1000", "Alice#1000"),
                         Player("1", "x | 0 | y | Bob#2000", ""),
                         Player("2", "Eve Char  | Eve Online", "Eve Online")}},
            {.what = "nobody online: the header alone",
             .answer = HEADER,
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 0"},
            {.what = "no list",
             .answer = "  0 | AliceChar | Alice#1000  | A-1 | 7656 | STEAM\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

// Kick always sends the index. Ban sends the Player name column and refuses with NoId where it is
// empty and with Blank where it holds a blank, as "Eve Online" does. An empty entry refuses both
// with NoId.
INSTANTIATE_TEST_SUITE_P(Conan, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             ConanKind(),
                             {
                                 {.what = "a player",
                                  .player = Player("0", "AliceChar | Alice#1000", "Alice#1000"),
                                  .kick = {"KickPlayer ", "0"},
                                  .ban = {"BanPlayer ", "Alice#1000"}},
                                 {.what = "a player name hidden by pipes",
                                  .player = Player("1", "x | 0 | y | Bob#2000", ""),
                                  .kick = {"KickPlayer ", "1"},
                                  .banRefusal = PrepareRefusal::NoId},
                                 {.what = "a player name with a blank",
                                  .player = Player("2", "Eve Char  | Eve Online", "Eve Online"),
                                  .kick = {"KickPlayer ", "2"},
                                  .banRefusal = PrepareRefusal::Blank},
                                 {.what = "nobody",
                                  .player = {},
                                  .kickRefusal = PrepareRefusal::NoId,
                                  .banRefusal = PrepareRefusal::NoId},
                             })));
} // namespace
