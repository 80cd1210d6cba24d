// Reading the answer to "status": the three fact lines, the player rows between
// the header and "#end", and the quirks of the way rows are cut.
#include <gtest/gtest.h>

#include "console/StatusAnswer.h"

namespace
{
const wxString HOST = "hostname: Frag Yard\n";
const wxString VERSION = "version : 1.0.0.70/15 5394 secure\n";
const wxString MAP = "map     : de_dust2 at: 0 x, 0 y, 0 z\n";
const wxString PLAYERS = "players : 2 (16 max)\n";
const wxString HEADER = "# userid name uniqueid connected ping loss state rate adr\n";
const wxString ALICE = "#  2 \"Alice\" STEAM_0:1:111 01:02 40 0 active 20000 10.0.0.2:27005\n";
const wxString BOT = "#  3 \"Bot Kim\" BOT 00:10 0 0 active 0\n";
const wxString END = "#end\n";

const wxString ALICE_ENTRY = "STEAM_0:1:111 \"Alice\"";

std::vector<wxString> Entries(std::initializer_list<wxString> entries)
{
    return std::vector<wxString>(entries);
}

wxString Row(const wxString& nameAndId)
{
    return "#  4 " + nameAndId + " 00:20 55 0 active 20000 10.0.0.4:27005\n";
}

struct StatusCase
{
    const char* what;
    wxString text;
    wxString hostname, map, players;
    std::vector<wxString> entries;
};

class StatusAnswerTable : public testing::TestWithParam<StatusCase>
{
};

TEST_P(StatusAnswerTable, ReadsLabelsAndEntries)
{
    const StatusCase& c = GetParam();
    const StatusAnswer answer = ReadStatusAnswer(c.text);
    EXPECT_EQ(answer.hostnameLine, c.hostname);
    EXPECT_EQ(answer.mapLine, c.map);
    EXPECT_EQ(answer.playersLine, c.players);
    EXPECT_EQ(answer.playerEntries, c.entries);
}

const wxString FULL = HOST + VERSION + MAP + PLAYERS + "\n" + HEADER + ALICE + BOT + END;

INSTANTIATE_TEST_SUITE_P(
    Answers, StatusAnswerTable,
    testing::Values(
        StatusCase{"full answer", FULL, "hostname: Frag Yard", MAP.BeforeLast('\n'),
                   "players : 2 (16 max)", Entries({ALICE_ENTRY})},
        StatusCase{"facts only",
                   HOST + MAP + PLAYERS,
                   "hostname: Frag Yard",
                   MAP.BeforeLast('\n'),
                   "players : 2 (16 max)",
                   {}},
        StatusCase{"rows without end marker",
                   HOST + MAP + PLAYERS + HEADER + ALICE,
                   "hostname: Frag Yard",
                   MAP.BeforeLast('\n'),
                   "players : 2 (16 max)",
                   {}},
        StatusCase{"rows without header", HOST + MAP + PLAYERS + ALICE + END, "hostname: Frag Yard",
                   MAP.BeforeLast('\n'), "players : 2 (16 max)", Entries({ALICE_ENTRY})},
        StatusCase{"last line without line feed",
                   HOST + MAP + "players : 0",
                   "hostname: Frag Yard",
                   MAP.BeforeLast('\n'),
                   "players : 0",
                   {}},
        StatusCase{"map before hostname",
                   MAP + HOST + PLAYERS,
                   "hostname: Frag Yard",
                   "",
                   "players : 2 (16 max)",
                   {}},
        StatusCase{"missing hostname", MAP + PLAYERS + HEADER + ALICE + END, "",
                   MAP.BeforeLast('\n'), "players : 2 (16 max)", Entries({ALICE_ENTRY})},
        StatusCase{"CR LF line ends",
                   "hostname: Frag Yard\r\nmap     : cs_office\r\nplayers : 1\r\n" + HEADER +
                       "#  2 \"Alice\" STEAM_0:1:111 01:02 40\r\n#end\r\n",
                   "hostname: Frag Yard\r", "map     : cs_office\r", "players : 1\r",
                   Entries({ALICE_ENTRY})},
        StatusCase{"row after end is not read", HEADER + ALICE + END + Row("\"Late\" STEAM_0:0:9"),
                   "", "", "", Entries({ALICE_ENTRY})},
        StatusCase{
            "second end marker keeps rows between", HEADER + END + ALICE + END, "", "", "", {}},
        StatusCase{"answer is only the end marker", "#end", "", "", "", {}}));

// One row each, to show how the id and the name are cut from a row.
struct RowCase
{
    const char* what;
    wxString nameAndId;
    std::vector<wxString> entries;
};

class PlayerRowTable : public testing::TestWithParam<RowCase>
{
};

TEST_P(PlayerRowTable, CutsIdAndName)
{
    const RowCase& c = GetParam();
    const StatusAnswer answer = ReadStatusAnswer(HEADER + Row(c.nameAndId) + END);
    EXPECT_EQ(answer.playerEntries, c.entries) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerRowTable,
    testing::Values(RowCase{"no Steam id", "\"Bot Kim\" BOT", {}},
                    RowCase{"name with spaces", "\"Big Bad Wolf\" STEAM_1:0:42",
                            Entries({"STEAM_1:0:42 \"Big Bad Wolf\""})},
                    RowCase{"quote inside the name", "\"Ali\"ce\" STEAM_1:0:42",
                            Entries({"STEAM_1:0:42 \"Ali\""})},
                    RowCase{"Steam id inside the name", "\"xSTEAM_me\" STEAM_1:0:42",
                            Entries({"STEAM_me\" \"xSTEAM_me\""})},
                    RowCase{"single quote", "Alice\" STEAM_1:0:42", Entries({"STEAM_1:0:42 \""})},
                    RowCase{"no quotes", "Alice STEAM_1:0:42", Entries({"STEAM_1:0:42 "})},
                    RowCase{"non-ASCII name", wxString::FromUTF8("\"Хорёк\" STEAM_1:0:42"),
                            Entries({wxString::FromUTF8("STEAM_1:0:42 \"Хорёк\"")})}));

TEST(StatusAnswer, IdRunsToLineEndWithoutSpace)
{
    const StatusAnswer answer = ReadStatusAnswer(HEADER + "# 2 \"A\" STEAM_1:0:7\n#end");
    EXPECT_EQ(answer.playerEntries, Entries({"STEAM_1:0:7 \"A\""}));
}

TEST(StatusAnswer, PlayerEntryIdIsTextBeforeFirstSpace)
{
    EXPECT_EQ(PlayerEntryId(ALICE_ENTRY), "STEAM_0:1:111");
    EXPECT_EQ(PlayerEntryId("STEAM_0:1:111"), "STEAM_0:1:111");
    EXPECT_EQ(PlayerEntryId(""), "");
}

// Collecting netport text chunk by chunk: the marker is found once complete,
// however it is split, and never earlier.
TEST(StatusAnswer, AppendFindsEndMarkerSplitAcrossChunks)
{
    const std::vector<std::vector<wxString>> splits = {
        {"players : 1\n#e", "nd\n"},
        {"players : 1\n#", "en", "d"},
        {"#", "e", "nd"},
        {"", "#end"},
    };
    for (const auto& chunks : splits)
    {
        wxString buffer;
        for (size_t i = 0; i < chunks.size(); ++i)
        {
            const bool last = i + 1 == chunks.size();
            EXPECT_EQ(AppendAndFindStatusEnd(buffer, chunks[i]), last) << chunks[i];
        }
    }
}

TEST(StatusAnswer, AppendKeepsWholeText)
{
    wxString buffer = "abc";
    EXPECT_FALSE(AppendAndFindStatusEnd(buffer, "def"));
    EXPECT_EQ(buffer, "abcdef");
}
} // namespace
