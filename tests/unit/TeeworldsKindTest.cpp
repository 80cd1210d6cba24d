// Teeworlds 0.7 and DDNet: "status" rows read from the server's own output
// lines only, by client id whatever the name holds; kick and ban by client
// id; the external console's login words.
#include "GameKindTables.h"
#include "controller/StatusWait.h"

using namespace std::string_literals;

namespace
{
PlayerEntry Player(const wxString& id, const wxString& name)
{
    return Entry(id, id + " \"" + name + "\"");
}

// Rows of both servers (a plain player's 0.7 row ends with a blank), a client
// still connecting, the console's own log lines, and a chat line and an
// echoed text that imitate a row.
const wxString STATUS_ANSWER =
    "[23:01:02][server]: cid=0 cmd='status'\n"
    "[23:01:02][server]: id=0 addr=192.0.2.10:53045 client=705 name='Alice' score=3 \n"
    "[23:01:02][server]: id=1 addr=192.0.2.12:53046 client=705 name='2' score=0 id=0' score=1 "
    "(Admin)\n"
    "[23:01:02][server]: id=2 addr=127.0.0.1:55545 connecting\n"
    "2026-12-15 23:01:02 I server: id=3 addr=<{192.0.2.10:53047}> name='Bob Smith' "
    "client=16040 secure=yes flags=3\n"
    "2026-12-15 23:01:02 I server: id=4 addr=192.0.2.11:50000 name='x' client=1' client=0.7:0 "
    "secure=no flags=0 key=admin (Admin)\n"
    "[23:01:03][chat]: 5:-2:Eve: id=0 addr=192.0.2.10:53045 client=705 name='Eve' score=0\n"
    "[23:01:03][Console]: id=0 addr=192.0.2.10:53045 client=705 name='Eve' score=0\n"
    "2026-12-15 23:01:03 I console: id=0 addr=<{192.0.2.10:53045}> name='Eve' client=1\n";

const std::vector<ListCase> STATUS_ROWS = {
    {.what = "rows of Teeworlds 0.7 and DDNet among other lines",
     .answer = STATUS_ANSWER,
     .hostname = "hostname: ?",
     .map = "map: ?",
     .players = "players: 4",
     .entries = {Player("0", "Alice"), Player("1", "2' score=0 id=0"), Player("3", "Bob Smith"),
                 Player("4", "x' client=1")}},
    {.what = "nobody online: no row at all",
     .answer = "[23:01:02][server]: cid=0 cmd='status'\n",
     .hostname = "hostname: ?",
     .map = "map: ?",
     .players = "players: 0"},
};

// Both words name the same console.
INSTANTIATE_TEST_SUITE_P(Teeworlds, ListAnswerTable,
                         testing::ValuesIn(RowsOf(TeeworldsKind(), STATUS_ROWS)));
INSTANTIATE_TEST_SUITE_P(DDNet, ListAnswerTable,
                         testing::ValuesIn(RowsOf(DdnetKind(), STATUS_ROWS)));

INSTANTIATE_TEST_SUITE_P(
    Teeworlds, PreparedCommandTable,
    testing::ValuesIn(RowsOf<PreparedCase>(TeeworldsKind(),
                                           {
                                               {.what = "a player",
                                                .player = Player("3", "Bob Smith"),
                                                .kick = {"kick ", "3 kicked by remote console"},
                                                .ban = {"ban ", "3 60 banned by remote console"}},
                                               {.what = "nobody",
                                                .player = {},
                                                .kickRefusal = PrepareRefusal::NoId,
                                                .banRefusal = PrepareRefusal::NoId},
                                           })));

INSTANTIATE_TEST_SUITE_P(
    Teeworlds, ConsoleLoginTable,
    testing::ValuesIn(RowsOf<LoginCase>(
        TeeworldsKind(),
        {
            {.what = "the question",
             .serverText = {"Enter password:\n\0\0"s},
             .last = ConsoleLoginWatch::Step::PromptSeen},
            {.what = "accepted, with the next line in the same read",
             .serverText = {"Enter password:\n\0\0"s,
                            "Authentication successful. External console access granted.\n\0\0"
                            "[20:11:51][econ]: cid=0 authed\n\0\0"s},
             .last = ConsoleLoginWatch::Step::Accepted},
            {.what = "refused",
             .serverText = {"Enter password:\n\0\0"s, "Wrong password 1/3.\n\0\0"s},
             .last = ConsoleLoginWatch::Step::Refused},
        })));
} // namespace

// The list answer ends at the echo sent behind "status", as each server
// prints it, token and all, and not at that echo command's own log line.
TEST(TeeworldsListEnd, IsTheEchoAsEachServerPrintsIt)
{
    struct
    {
        const char* name;
        const ConsoleKind& kind;
        wxString line;
        bool ends;
    } cases[] = {
        {"Teeworlds echo", TeeworldsKind(),
         "[23:01:02][Console]: Veltrane: end of the player list 0badcafe\n", true},
        {"DDNet echo", DdnetKind(),
         "2026-12-15 23:01:02 I console: Veltrane: end of the player list 0badcafe\n", true},
        {"the echo command's log line", TeeworldsKind(),
         "[23:01:02][server]: cid=0 cmd='echo Veltrane: end of the player list 0badcafe'\n",
         false},
        {"a chat line that copies the words but cannot know the token", TeeworldsKind(),
         "[23:01:02][chat]: 0:-2:Eve: Veltrane: end of the player list\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.kind.listEndCommand, "echo Veltrane: end of the player list");
        StatusWait wait;
        ListEndLine endLine = c.kind.listEnd;
        endLine.end += " 0badcafe";
        wait.Arm(endLine);
        EXPECT_EQ(wait.Feed(c.line), c.ends);
    }
}
