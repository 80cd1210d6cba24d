// 7 Days to Die: "lp" rows read by entity id, whatever the name holds; kick
// and ban by entity id; the telnet login's own words.
#include "GameKindTables.h"

namespace
{
// Expected entry for an lp row: the entity id, then the name in double quotes, e.g. Player("172",
// "Smith, John") shows 172 "Smith, John".
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

// One lp row: the given start carries the index, entity id and name; the fixed rest follows with
// only the platform id varying, and each row ends in CR LF as the server sends it.
wxString Row(const wxString& start, const wxString& platformId)
{
    return start +
           ", pos=(342.4, 49.0, -541.9), rot=(0.0, 194.1, 0.0), remote=True, "
           "health=112, deaths=10, zombies=225, players=3, score=175, level=12, "
           "pltfmid=" +
           platformId +
           ", crossid=EOS_0002abcdef0123456789abcdef012345, ip=203.0.113.80, ping=13\r\n";
}

// Names holding commas, a "pos=(...)" or a second "id=" must come out whole, with the entity id
// taken from the row's own id field; lp gives no host or map, so those stay "?"; the count comes
// from "Total of N in the game"; a leading log line adds nothing, and an error answer leaves the
// count unknown.
INSTANTIATE_TEST_SUITE_P(
    SevenDays, ListAnswerTable,
    testing::ValuesIn(RowsOf<ListCase>(
        SevenDaysKind(),
        {
            {.what = "names with commas, a position and an id; a log line",
             .answer = "2020-11-14T23:09:20 31220.643 INF Executing command 'lp' by Telnet "
                       "from 127.0.0.1:51000\r\n" +
                       Row("0. id=171, Alice", "Steam_76561198000000001") +
                       Row("1. id=172, Smith, John", "Steam_76561198000000002") +
                       Row("2. id=173, x, pos=(1, 2, 3), id=171", "Steam_76561198000000003") +
                       Row("3. id=174, 0. id=171, Eve", "Steam_76561198000000004") +
                       "Total of 4 in the game\r\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 4",
             .entries = {Player("171", "Alice"), Player("172", "Smith, John"),
                         Player("173", "x, pos=(1, 2, 3), id=171"),
                         Player("174", "0. id=171, Eve")}},
            {.what = "nobody online",
             .answer = "Total of 0 in the game\r\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: 0"},
            {.what = "no list",
             .answer = "*** ERROR: unknown command 'lpx'\r\n",
             .hostname = "hostname: ?",
             .map = "map: ?",
             .players = "players: ?"},
        })));

// Kick and ban are expected by entity id, the ban for 60 minutes; an empty entry is refused for
// having no id.
INSTANTIATE_TEST_SUITE_P(SevenDays, PreparedCommandTable,
                         testing::ValuesIn(RowsOf<PreparedCase>(
                             SevenDaysKind(),
                             {
                                 {.what = "a player",
                                  .player = Player("171", "Alice"),
                                  .kick = {"kick ", "171 kicked by remote console"},
                                  .ban = {"ban add ", "171 60 minute banned by remote console"}},
                                 {.what = "nobody",
                                  .player = {},
                                  .kickRefusal = PrepareRefusal::NoId,
                                  .banRefusal = PrepareRefusal::NoId},
                             })));

// Chunks of server text are fed in order and the last step reached is checked; a refusal repeats
// the password question inside its own line, yet the expected step is Refused, not PromptSeen
// again.
INSTANTIATE_TEST_SUITE_P(
    SevenDays, ConsoleLoginTable,
    testing::ValuesIn(RowsOf<LoginCase>(
        SevenDaysKind(),
        {
            {.what = "the question",
             .serverText = {"Please enter password:\r\n"},
             .last = ConsoleLoginWatch::Step::PromptSeen},
            {.what = "accepted",
             .serverText = {"Please enter password:\r\n",
                            "Logon successful.\r\n\r\n*** Connected with 7DTD server.\r\n"},
             .last = ConsoleLoginWatch::Step::Accepted},
            {.what = "refused, the question asked again",
             .serverText = {"Please enter password:\r\n",
                            "Password incorrect, please enter password:\r\n"},
             .last = ConsoleLoginWatch::Step::Refused},
        })));
} // namespace
