// Project Zomboid: "players" read into the printed count and one entry per
// name; kick and ban by name in double quotes.
#include "GameKindTables.h"

namespace
{
// Runs the shared table suites of GameKindTables.h for the Zomboid kind. ListAnswerTable feeds a
// raw "players" answer and checks the hostname, map and players lines and the entries read from
// it. PreparedCommandTable checks that kick and ban are built as a command word plus a quoted
// name, or refused with a reason. Named passes the same name as both arguments of Entry.
PlayerEntry Named(const wxString& name)
{
    return Entry(name, name);
}

// Only the first dash of a row is removed, so "--Alice" gives "-Alice", and blanks and quotes stay
// inside a name. The answer never carries a hostname or map, so both read "?". A count followed by
// a blank still reads as 0. Without the "Players connected" header, a line starting with a dash is
// not an entry, and the count is "?".
INSTANTIATE_TEST_SUITE_P(
    Zomboid, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        ZomboidKind(),
        {
            {.what = "names with a blank, a row's dash and quotes",
             .answer = "Players connected (4):\n-Alice\n-Bob Smith\n--Alice\n-Eve\" \"Alice\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 4",
             .entries = {Named("Alice"), Named("Bob Smith"), Named("-Alice"),
                         Named("Eve\" \"Alice")}},
            {.what = "nobody online",
             .answer = "Players connected (0): \n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 0"},
            {.what = "no list",
             .answer = "-Alice\nUnknown command playrs\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

// Kick and ban each split into the command word with its trailing blank and the name in double
// quotes. A name holding a quote, or ending in a backslash that would sit before the closing
// quote, is refused rather than sent. An empty entry is refused for having no id.
INSTANTIATE_TEST_SUITE_P(Zomboid, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             ZomboidKind(), {
                                                {.what = "a name",
                                                 .player = Named("Alice"),
                                                 .kick = {"kickuser ", "\"Alice\""},
                                                 .ban = {"banuser ", "\"Alice\""}},
                                                {.what = "a blank stays inside the quotes",
                                                 .player = Named("Bob Smith"),
                                                 .kick = {"kickuser ", "\"Bob Smith\""},
                                                 .ban = {"banuser ", "\"Bob Smith\""}},
                                                {.what = "a quote, which would end the name early",
                                                 .player = Named("Eve\" \"Alice"),
                                                 .kickRefusal = PrepareRefusal::Quote,
                                                 .banRefusal = PrepareRefusal::Quote},
                                                {.what = "a backslash before the closing quote",
                                                 .player = Named("Eve\\"),
                                                 .kickRefusal = PrepareRefusal::Backslash,
                                                 .banRefusal = PrepareRefusal::Backslash},
                                                {.what = "nobody",
                                                 .player = {},
                                                 .kickRefusal = PrepareRefusal::NoId,
                                                 .banRefusal = PrepareRefusal::NoId},
                                            })));
} // namespace
