// GetStatus's wait for a list answer streamed by a text console: whole once
// the end text has come, however the chunks cut it; only text that arrives
// while the wait is armed counts; never more than 1 MiB of it.
#include <gtest/gtest.h>

#include <vector>

#include "games/StatusAnswer.h"
#include "controller/StatusWait.h"
#include "tests/support/PrintWxString.h"

namespace
{
const ListEndLine SOURCE_END = {"#end", "", ListEndMiddle::Nothing};
// 7 Days to Die closes its list with "Total of 1 in the game".
const ListEndLine SEVEN_DAYS_END = {"Total of ", " in the game", ListEndMiddle::Digits};
// The echo sent behind Teeworlds' status, with its token.
const ListEndLine ECHO_END = {"", ": Veltrane: end of the player list 1a2b3c4d",
                              ListEndMiddle::Anything};
constexpr size_t NEVER = 99;

struct SplitCase
{
    const char* what;
    ListEndLine endLine;
    std::vector<wxString> chunks;
    size_t wholeAt; // the chunk that completes the answer; NEVER for none
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.what;
}

class EndLineTable : public testing::TestWithParam<SplitCase>
{
};

TEST_P(EndLineTable, WholeWithTheChunkThatEndsTheEndLine)
{
    const SplitCase& c = GetParam();
    StatusWait wait;
    wait.Arm(c.endLine);
    wxString fed;
    for (size_t i = 0; i < c.chunks.size(); ++i)
    {
        fed += c.chunks[i];
        const bool whole = wait.Feed(c.chunks[i]);
        EXPECT_EQ(whole, i == c.wholeAt) << "chunk " << i;
        if (whole)
            break;
    }
    EXPECT_TRUE(wait.Armed());
    EXPECT_EQ(wait.Finish(), fed);
    EXPECT_FALSE(wait.Armed());
}

// Only the server's own line, whole and in its own shape, ends the list:
// nothing a player names himself or writes in the chat does.
INSTANTIATE_TEST_SUITE_P(
    Chunks, EndLineTable,
    testing::Values(
        SplitCase{"end line whole in one chunk", SOURCE_END, {"players : 1\n", "#end\n"}, 1},
        SplitCase{"cut after two letters", SOURCE_END, {"players : 1\n#e", "nd\n"}, 1},
        SplitCase{"a letter a chunk", SOURCE_END, {"#", "e", "nd", "\n"}, 3},
        SplitCase{"its line end counts: CR LF", SOURCE_END, {"#end\r", "\n"}, 1},
        SplitCase{"not ended yet: more may follow", SOURCE_END, {"#end"}, NEVER},
        SplitCase{"case counts", SOURCE_END, {"#END\n", "#En", "d\n"}, NEVER},
        SplitCase{"a player named #end",
                  SOURCE_END,
                  {"#  2 \"#end\" STEAM_1:0:1 01:00 50 0 active 1 a\n", "#end\n"},
                  1},
        SplitCase{"a chat line before the answer",
                  SOURCE_END,
                  {"L 12/15/2026 - 13:00:00: \"Bob<2><STEAM_1:0:1><>\" say \"#end\"\n",
                   "#end : hi\n", "gg #endgame\n", "#end\n"},
                  3},
        SplitCase{"end line of several words",
                  SEVEN_DAYS_END,
                  {"0. id=171, Alice, pos=(342.4, 49.0, -541.9)\nTotal of 1 in", " the ga", "me\n"},
                  2},
        SplitCase{"a 7 Days to Die player named like the end",
                  SEVEN_DAYS_END,
                  {"1. id=172, Bob in the game, pos=(1.0, 2.0, 3.0)\n",
                   "Total of many in the game\n", "Total of 2 in the game\n"},
                  2},
        SplitCase{"a chat line that copies the echo's words",
                  ECHO_END,
                  {"[chat]: 0:-2:Eve: Veltrane: end of the player list\n",
                   "[Console]: Veltrane: end of the player list 1a2b3c4d\n"},
                  1},
        SplitCase{"no end line: only a quiet second ends it",
                  ListEndLine(),
                  {"#end\n", "Total of 1 in the game\n"},
                  NEVER}));

// What arrives while nothing is awaited is never read as a list answer, and
// a cancelled or finished wait starts again from nothing.
TEST(StatusWait, OnlyTextWhileArmedCounts)
{
    StatusWait wait;
    EXPECT_FALSE(wait.Armed());
    EXPECT_FALSE(wait.Feed("#end\n"));
    EXPECT_FALSE(wait.Feed("#e"));
    wait.Arm(SOURCE_END);
    EXPECT_FALSE(wait.Feed("nd\n")) << "the half before the arming does not count";

    wait.Cancel();
    EXPECT_FALSE(wait.Armed());
    EXPECT_FALSE(wait.Feed("#end\n"));
    wait.Arm(SOURCE_END);
    EXPECT_TRUE(wait.Feed("players : 0\n#end\n"));
    EXPECT_EQ(wait.Finish(), "players : 0\n#end\n");

    EXPECT_FALSE(wait.Feed("#end\n"));
    EXPECT_EQ(wait.Finish(), "");

    wait.Arm(SOURCE_END);
    wait.Feed("an answer given up\n");
    wait.Arm(SOURCE_END);
    EXPECT_FALSE(wait.Feed("players : 1\n"));
    EXPECT_EQ(wait.Finish(), "players : 1\n");
}

// A console that never ends its answer (or streams its log instead) ends the
// collection at 1 MiB of text, and nothing more is kept.
TEST(StatusWait, CollectionStopsAtOneMebibyte)
{
    const size_t most = 1 << 20;
    for (const ListEndLine& endLine : {SOURCE_END, ListEndLine()})
    {
        StatusWait wait;
        wait.Arm(endLine);
        EXPECT_FALSE(wait.Feed(wxString(' ', most - 2)));
        EXPECT_TRUE(wait.Feed("abcd"));
        EXPECT_TRUE(wait.Feed("more"));
        const wxString collected = wait.Finish();
        EXPECT_EQ(collected.length(), most);
        EXPECT_TRUE(collected.EndsWith("  ab"));

        wait.Arm(endLine);
        EXPECT_FALSE(wait.Feed(wxString(' ', most - 5)));
        EXPECT_FALSE(wait.Feed("abcd"));
        EXPECT_EQ(wait.Finish().length(), most - 1);
    }
}

// A Source answer as a console streams it, in chunks of a few sizes: whole
// with the chunk that holds the line feed after "#end", and what was
// collected reads as the whole answer.
TEST(StatusWait, SourceAnswerCollectedOverChunks)
{
    const wxString text =
        "hostname: Frag Yard\n"
        "map     : de_dust2\n"
        "players : 2 humans, 0 bots (16/0 max) (not hibernating)\n"
        "# userid name uniqueid connected ping loss state rate adr\n"
        "# 2 1 \"Mira\" STEAM_1:1:99999 05:12 50 0 active 196608 192.0.2.10:27005\n"
        "# 3 2 \"Kit\" STEAM_1:0:5 01:02 40 0 active 196608 192.0.2.11:27005\n"
        "#end\n"
        "L 12/15/2026 - 13:00:01: rcon from \"192.0.2.50:51234\": command \"status\"\n";
    const size_t endTextEnd = text.find("#end") + 5;
    for (const size_t chunk : {1, 3, 64, 1024})
    {
        SCOPED_TRACE(chunk);
        StatusWait wait;
        wait.Arm(SOURCE_END);
        size_t at = 0;
        while (at < text.length() && !wait.Feed(text.Mid(at, chunk)))
            at += chunk;
        EXPECT_EQ(at, (endTextEnd - 1) / chunk * chunk);
        const wxString collected = wait.Finish();
        EXPECT_EQ(collected, text.Left(at + chunk));
        const StatusAnswer answer = ReadStatusAnswer(collected);
        ASSERT_EQ(answer.players.size(), 2u);
        EXPECT_EQ(answer.players[1].id, "STEAM_1:0:5");
    }
}
} // namespace
