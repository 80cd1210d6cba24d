// Factorio: "/players online" read into the printed count and one entry per
// name; kick and ban by name.
#include "GameKindTables.h"

namespace
{
// Factorio players are kicked and banned by name, so an entry's id and its shown text are both the
// name.
PlayerEntry Named(const wxString& name)
{
    return Entry(name, name);
}

// The rows expect the two indent blanks and one trailing " (online)" to be removed from each line.
// So "  Bob (online) (online)" gives "Bob (online)", and "   Alice (online)" keeps one leading
// blank. The count in the header becomes the players label. A line without the header, even one
// that looks like a list line, gives "players: ?".
INSTANTIATE_TEST_SUITE_P(
    Factorio, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        FactorioKind(),
        {
            {.what = "names with a blank and a row's ending",
             .answer = "Online players (3):\n  Alice (online)\n  Bob (online) (online)\n"
                       "   Alice (online)\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 3",
             .entries = {Named("Alice"), Named("Bob (online)"), Named(" Alice")}},
            {.what = "nobody online",
             .answer = "Online players (0):\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 0"},
            {.what = "chat, no list",
             .answer = "[CHAT] Eve:   Alice (online)\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

// The argument is the name followed by a reason. A name holding a blank, whether inside or in
// front, is refused with Blank, and an empty entry is refused with NoId. In each refused row both
// lines stay empty.
INSTANTIATE_TEST_SUITE_P(Factorio, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             FactorioKind(),
                             {
                                 {.what = "a name",
                                  .player = Named("Alice"),
                                  .kick = {"/kick ", "Alice kicked by remote console"},
                                  .ban = {"/ban ", "Alice banned by remote console"}},
                                 {.what = "a blank inside",
                                  .player = Named("Bob (online)"),
                                  .kickRefusal = PrepareRefusal::Blank,
                                  .banRefusal = PrepareRefusal::Blank},
                                 {.what = "a blank in front",
                                  .player = Named(" Alice"),
                                  .kickRefusal = PrepareRefusal::Blank,
                                  .banRefusal = PrepareRefusal::Blank},
                                 {.what = "nobody",
                                  .player = {},
                                  .kickRefusal = PrepareRefusal::NoId,
                                  .banRefusal = PrepareRefusal::NoId},
                             })));
} // namespace
