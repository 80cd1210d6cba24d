// Reading the answer to "status": the three fact lines and the player entries
// with the id kick and ban use, in the shapes today's game servers print.
#include <gtest/gtest.h>

#include "games/StatusAnswer.h"
#include "tests/support/PrintWxString.h"

// Readable failure messages for the entries.
inline void PrintTo(const PlayerEntry& entry, std::ostream* out)
{
    *out << "{id " << entry.id.utf8_string() << ", shown " << entry.shown.utf8_string()
         << ", banId " << entry.banId.utf8_string() << ", name " << entry.name.utf8_string() << "}";
}

namespace
{
// A Source answer names each player by one id, for kick and ban alike, and
// shows the name only as printed.
PlayerEntry Entry(const wxString& id, const wxString& shown)
{
    // No separate ban id or name: kick and ban both use id, and only the shown text carries the
    // name as printed.
    return {id, shown, "", ""};
}

// Pieces of an older-shape status answer, each a whole line with its feed, combined per case.
const wxString HOST = "hostname: Frag Yard\n";
const wxString VERSION = "version : 1.0.0.70/15 5394 secure\n";
const wxString MAP = "map     : de_dust2 at: 0 x, 0 y, 0 z\n";
const wxString PLAYERS = "players : 2 (16 max)\n";
const wxString HEADER = "# userid name uniqueid connected ping loss state rate adr\n";
// A human row: user id 2, the quoted name, then the Steam id the entry is expected to take.
const wxString ALICE = "#  2 \"Alice\" STEAM_0:1:111 01:02 40 0 active 20000 10.0.0.2:27005\n";
// A bot row: BOT in the id column, so no entry is expected for it.
const wxString BOT = "#  3 \"Bot Kim\" BOT 00:10 0 0 active 0\n";
// End marker; rows after it are not read.
const wxString END = "#end\n";

// The entry expected from ALICE: the Steam id, then the quoted name as printed.
const PlayerEntry ALICE_ENTRY = Entry("STEAM_0:1:111", "STEAM_0:1:111 \"Alice\"");

// Decodes the UTF-8 bytes of a literal, so non-ASCII names become the same characters whatever the
// locale.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// CS:GO branch: a slot column, "#end", and a log line among the rows whose
// chat holds a Steam id and quotes.
const wxString CSGO_ANSWER =
    "hostname: Frag Yard\n"
    "version : 1.38.7.9/13879 1575/8853 secure  [G:1:3538931]\n"
    "udp/ip  : 192.0.2.1:27015  (public ip: 192.0.2.1)\n"
    "map     : de_dust2\n"
    "players : 3 humans, 1 bots (16/0 max) (not hibernating)\n"
    "\n"
    "# userid name uniqueid connected ping loss state rate adr\n"
    "#  2 1 \"GOTV\" BOT active 0\n"
    "# 3 2 \"Mira\" STEAM_1:1:99999 05:12 50 0 active 196608 192.0.2.10:27005\n"
    "L 12/15/2026 - 13:00:00: \"Kit<7><STEAM_1:0:5><CT>\" say \"STEAM_1:1:99999\"\n"
    "# 4 3 \"STEAM_1:1:99999 x\" STEAM_1:0:11111 01:02 40 0 active 196608 192.0.2.11:27005\n"
    "# 5 4 \"Dr \"Q\" Who\" STEAM_1:0:11112 1:02:03 30 0 active 196608 192.0.2.12:27005\n"
    "#end\n"
    "L 12/15/2026 - 13:00:01: rcon from \"192.0.2.50:51234\": command \"status\"\n";

// Orange Box branch (TF2): padded columns, [U:1:n] ids, no "#end".
const wxString TF2_ANSWER = Utf8(
    "hostname: Frag Yard\n"
    "version : 8835751/24 8835751 secure\n"
    "steamid : [G:1:3538931] (85568392923578547)\n"
    "account : not logged in  (No account specified)\n"
    "map     : ctf_2fort at: 0 x, 0 y, 0 z\n"
    "tags    : ctf,increased_maxplayers\n"
    "players : 3 humans, 1 bots (24 max)\n"
    "edicts  : 426 used of 2048 max\n"
    "# userid name                uniqueid            connected ping loss state  adr\n"
    "#      2 \"SourceTV\"          BOT                                     active\n"
    "#      3 \"zeta\"              [U:1:7]             12:34       45    0 active "
    "192.0.2.10:27005\n"
    "#      4 \"[U:1:7] fake\"      [U:1:1001]          1:02:03     60    0 active "
    "192.0.2.11:27005\n"
    "#      5 \"Åsa хакер\"   [U:1:1002]          00:07       33    0 active 192.0.2.12:27005\n");

// Garry's Mod: an "rcon from" line first, STEAM_0 ids, no "#end".
const wxString GMOD_ANSWER =
    "rcon from \"192.0.2.50:51234\": command \"status\"\n"
    "hostname: Sandbox Yard\n"
    "map     : gm_construct at: 0 x, 0 y, 0 z\n"
    "players : 2 (20 max)\n"
    "# userid name                uniqueid            connected ping loss state  adr\n"
    "#      2 \"Bot01\"             BOT                                     active\n"
    "#      3 \"Mira\"              STEAM_0:1:12345     03:00       70    0 active "
    "192.0.2.10:27005\n"
    "#      4 \"STEAM_0:1:12345 x\" STEAM_0:0:54321     00:05       20    0 active "
    "192.0.2.11:27005\n";

// Source 2 (CS2): other spacing, the map in the spawn group line, a players
// block with user ids and single-quoted names, a bot and a connecting slot.
const wxString CS2_ANSWER =
    "Server:  Running [0.0.0.0:27015]\n"
    "@ Current  :  game\n"
    "hostname : Frag Yard\n"
    "spawn    : 1\n"
    "udp/ip   : 0.0.0.0:27015 os(Linux) type(community dedicated)\n"
    "players  : 2 humans, 1 bots (0 max) (not hibernating) (unreserved)\n"
    "loaded spawngroup(  1)  : SV:  [1: de_dust2 | main lump | mapload]\n"
    "---------players--------\n"
    "  id     time ping loss      state   rate adr name\n"
    "65535 [NoChan]    0    0 challenging      0unknown ''\n"
    "    0      BOT    0    0     active      0 'Solman'\n"
    "    2    01:23   12    0     active 786432 192.0.2.10:27005 'O'Brien'\n"
    "    3    00:42   20    0     active 786432 192.0.2.11:27005 '2 STEAM_1:1:99999'\n"
    "#end\n";

// A row with user id 4 and fixed tail columns; the caller's text supplies the name and id in
// between, e.g. Row("\"Late\" STEAM_0:0:9").
wxString Row(const wxString& nameAndId)
{
    return "#  4 " + nameAndId + " 00:20 55 0 active 20000 10.0.0.4:27005\n";
}

struct StatusCase
{
    const char* what;
    // The whole answer as received, line feeds included.
    wxString text;
    // Expected lines as printed, without their line feed; empty when the line is not found.
    wxString hostname, map, players;
    // Expected entries in row order; bots and rows without a usable id give none.
    std::vector<PlayerEntry> entries;
};

// Lets gtest name a case by its description.
void PrintTo(const StatusCase& c, std::ostream* out)
{
    *out << c.what;
}

class StatusAnswerTable : public testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusAnswerTable, ReadsLabelsAndEntries)
{
    const StatusCase& c = GetParam();
    // Facts and entries both come from this one call over the whole text.
    const StatusAnswer answer = ReadStatusAnswer(c.text);
    // Fact lines come back whole, label and padding included, e.g. "hostname : Frag Yard" in the
    // Source 2 shape.
    EXPECT_EQ(answer.hostnameLine, c.hostname);
    EXPECT_EQ(answer.mapLine, c.map);
    EXPECT_EQ(answer.playersLine, c.players);
    EXPECT_EQ(answer.players, c.entries);
}

// Facts, a blank line, the header, one human row, one bot row and the end marker: one entry
// expected.
const wxString FULL = HOST + VERSION + MAP + PLAYERS + "\n" + HEADER + ALICE + BOT + END;

// Across today's shapes the cases expect fact lines kept whole with their padding; log and "rcon
// from" lines ignored even when they quote an id; bots, GOTV, SourceTV and the challenging slot
// skipped; the id taken from the row's own id column, not from a name that imitates one; in Source
// 2 the numeric user id as the id, the shown name keeping its single quotes, and with no map line
// a map given as "map     : " plus the spawn group's map name, while a real map line wins.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StatusAnswerTable,
    testing::Values(
        StatusCase{.what = "CS:GO branch",
                   .text = CSGO_ANSWER,
                   .hostname = "hostname: Frag Yard",
                   .map = "map     : de_dust2",
                   .players = "players : 3 humans, 1 bots (16/0 max) (not hibernating)",
                   .entries = {Entry("STEAM_1:1:99999", "STEAM_1:1:99999 \"Mira\""),
                               Entry("STEAM_1:0:11111", "STEAM_1:0:11111 \"STEAM_1:1:99999 x\""),
                               Entry("STEAM_1:0:11112", "STEAM_1:0:11112 \"Dr \"Q\" Who\"")}},
        StatusCase{.what = "Orange Box branch",
                   .text = TF2_ANSWER,
                   .hostname = "hostname: Frag Yard",
                   .map = "map     : ctf_2fort at: 0 x, 0 y, 0 z",
                   .players = "players : 3 humans, 1 bots (24 max)",
                   .entries = {Entry("[U:1:7]", "[U:1:7] \"zeta\""),
                               Entry("[U:1:1001]", "[U:1:1001] \"[U:1:7] fake\""),
                               Entry("[U:1:1002]", Utf8("[U:1:1002] \"Åsa хакер\""))}},
        StatusCase{.what = "Garry's Mod",
                   .text = GMOD_ANSWER,
                   .hostname = "hostname: Sandbox Yard",
                   .map = "map     : gm_construct at: 0 x, 0 y, 0 z",
                   .players = "players : 2 (20 max)",
                   .entries = {Entry("STEAM_0:1:12345", "STEAM_0:1:12345 \"Mira\""),
                               Entry("STEAM_0:0:54321", "STEAM_0:0:54321 \"STEAM_0:1:12345 x\"")}},
        StatusCase{.what = "Source 2",
                   .text = CS2_ANSWER,
                   .hostname = "hostname : Frag Yard",
                   .map = "map     : de_dust2",
                   .players = "players  : 2 humans, 1 bots (0 max) (not hibernating) (unreserved)",
                   .entries = {Entry("2", "2 'O'Brien'"), Entry("3", "3 '2 STEAM_1:1:99999'")}},
        StatusCase{
            .what = "Source 2 map line wins over the spawn group",
            .text = "map     : de_nuke\nloaded spawngroup(  1)  : SV:  [1: de_dust2 | main lump]\n",
            .hostname = "",
            .map = "map     : de_nuke",
            .players = "",
            .entries = {}}));

// The cases expect a map line before the hostname line not to be taken, yet with no hostname line
// at all the map is still found; a fact word inside a log line is no fact; CR LF ends leave the CR
// on fact lines; rows to be read to the text's end without "#end" and without a header; reading to
// stop at the first "#end", so rows after it are lost even before a second one.
INSTANTIATE_TEST_SUITE_P(
    OlderShape, StatusAnswerTable,
    testing::Values(
        StatusCase{.what = "full answer",
                   .text = FULL,
                   .hostname = "hostname: Frag Yard",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 2 (16 max)",
                   .entries = {ALICE_ENTRY}},
        StatusCase{.what = "facts only",
                   .text = HOST + MAP + PLAYERS,
                   .hostname = "hostname: Frag Yard",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 2 (16 max)",
                   .entries = {}},
        StatusCase{.what = "rows without end marker read to the end",
                   .text = HOST + MAP + PLAYERS + HEADER + ALICE,
                   .hostname = "hostname: Frag Yard",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 2 (16 max)",
                   .entries = {ALICE_ENTRY}},
        StatusCase{.what = "rows without header",
                   .text = HOST + MAP + PLAYERS + ALICE + END,
                   .hostname = "hostname: Frag Yard",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 2 (16 max)",
                   .entries = {ALICE_ENTRY}},
        StatusCase{.what = "last line without line feed",
                   .text = HOST + MAP + "players : 0",
                   .hostname = "hostname: Frag Yard",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 0",
                   .entries = {}},
        StatusCase{.what = "map before hostname",
                   .text = MAP + HOST + PLAYERS,
                   .hostname = "hostname: Frag Yard",
                   .map = "",
                   .players = "players : 2 (16 max)",
                   .entries = {}},
        StatusCase{.what = "missing hostname",
                   .text = MAP + PLAYERS + HEADER + ALICE + END,
                   .hostname = "",
                   .map = MAP.BeforeLast('\n'),
                   .players = "players : 2 (16 max)",
                   .entries = {ALICE_ENTRY}},
        StatusCase{
            .what = "fact word inside a line is no fact",
            .text = "L 12/15/2026 - 13:00:00: \"Kit<7><STEAM_1:0:5><CT>\" say \"hostname: x\"\n" +
                    HOST,
            .hostname = "hostname: Frag Yard",
            .map = "",
            .players = "",
            .entries = {}},
        StatusCase{.what = "CR LF line ends",
                   .text = "hostname: Frag Yard\r\nmap     : cs_office\r\nplayers : 1\r\n" +
                           HEADER + "#  2 \"Alice\" STEAM_0:1:111 01:02 40\r\n#end\r\n",
                   .hostname = "hostname: Frag Yard\r",
                   .map = "map     : cs_office\r",
                   .players = "players : 1\r",
                   .entries = {ALICE_ENTRY}},
        StatusCase{.what = "row after end is not read",
                   .text = HEADER + ALICE + END + Row("\"Late\" STEAM_0:0:9"),
                   .hostname = "",
                   .map = "",
                   .players = "",
                   .entries = {ALICE_ENTRY}},
        StatusCase{.what = "second end marker keeps rows between",
                   .text = HEADER + END + ALICE + END,
                   .hostname = "",
                   .map = "",
                   .players = "",
                   .entries = {}},
        StatusCase{.what = "answer is only the end marker",
                   .text = "#end",
                   .hostname = "",
                   .map = "",
                   .players = "",
                   .entries = {}}));

// One row each, to show how the id and the name are cut from a row.
struct RowCase
{
    // Shown with the row in failure output.
    const char* what;
    // The text between the user id and the tail columns: the quoted name and the id.
    wxString nameAndId;
    std::vector<PlayerEntry> entries;
};

class PlayerRowTable : public testing::TestWithParam<RowCase>
{
};

TEST_P(PlayerRowTable, CutsIdAndName)
{
    const RowCase& c = GetParam();
    // Header and end marker around a single row, so only that row can give an entry.
    const StatusAnswer answer = ReadStatusAnswer(HEADER + Row(c.nameAndId) + END);
    EXPECT_EQ(answer.players, c.entries) << c.what;
}

// The cases expect the id to be the last token before the tail: ids like STEAM_1:0:42 and [U:1:42]
// are taken, while BOT and STEAM_ID_PENDING give no entry; the shown text is that id, a space and
// everything from the first double quote up to the id, so a name holding quotes or ids stays
// whole, "Alice\"" keeps only the quote, and a name without quotes shows as the id and a space.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerRowTable,
    testing::Values(
        RowCase{"no Steam id", "\"Bot Kim\" BOT", {}},
        RowCase{"not a Steam id", "\"Newcomer\" STEAM_ID_PENDING", {}},
        RowCase{"name with spaces",
                "\"Big Bad Wolf\" STEAM_1:0:42",
                {Entry("STEAM_1:0:42", "STEAM_1:0:42 \"Big Bad Wolf\"")}},
        RowCase{"quotes inside the name",
                "\"Ali\"ce\" STEAM_1:0:42",
                {Entry("STEAM_1:0:42", "STEAM_1:0:42 \"Ali\"ce\"")}},
        RowCase{"Steam id inside the name",
                "\"xSTEAM_me\" STEAM_1:0:42",
                {Entry("STEAM_1:0:42", "STEAM_1:0:42 \"xSTEAM_me\"")}},
        RowCase{"name imitating a row's end",
                "\"a\" STEAM_1:1:99999 \"b\" [U:1:42]",
                {Entry("[U:1:42]", "[U:1:42] \"a\" STEAM_1:1:99999 \"b\"")}},
        RowCase{"single quote", "Alice\" STEAM_1:0:42", {Entry("STEAM_1:0:42", "STEAM_1:0:42 \"")}},
        RowCase{"no quotes", "Alice STEAM_1:0:42", {Entry("STEAM_1:0:42", "STEAM_1:0:42 ")}},
        RowCase{"non-ASCII name",
                wxString::FromUTF8("\"Хорёк\" STEAM_1:0:42"),
                {Entry("STEAM_1:0:42", wxString::FromUTF8("STEAM_1:0:42 \"Хорёк\""))}}));

// The id ends its line with no space after it, and "#end" has no line feed; the id is expected
// whole, up to the line end.
TEST(StatusAnswer, IdRunsToLineEndWithoutSpace)
{
    const StatusAnswer answer = ReadStatusAnswer(HEADER + "# 2 \"A\" STEAM_1:0:7\n#end");
    EXPECT_EQ(answer.players,
              (std::vector<PlayerEntry>{Entry("STEAM_1:0:7", "STEAM_1:0:7 \"A\"")}));
}
} // namespace
