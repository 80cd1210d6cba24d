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
const char SOURCE_END[] = "#end";
// 7 Days to Die closes its list with "Total of 1 in the game".
const char SEVEN_DAYS_END[] = "in the game";
constexpr size_t NEVER = 99;

struct SplitCase
{
    const char* what;
    const char* endText;
    std::vector<wxString> chunks;
    size_t wholeAt; // the chunk that completes the answer; NEVER for none
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.what;
}

class EndTextTable : public testing::TestWithParam<SplitCase>
{
};

TEST_P(EndTextTable, WholeWithTheChunkThatCompletesTheEndText)
{
    const SplitCase& c = GetParam();
    StatusWait wait;
    wait.Arm(c.endText);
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

INSTANTIATE_TEST_SUITE_P(
    Chunks, EndTextTable,
    testing::Values(
        SplitCase{"end text whole in one chunk", SOURCE_END, {"players : 1\n", "#end\n"}, 1},
        SplitCase{"cut after two letters", SOURCE_END, {"players : 1\n#e", "nd\n"}, 1},
        SplitCase{"cut twice", SOURCE_END, {"players : 1\n#", "en", "d"}, 2},
        SplitCase{"a letter a chunk", SOURCE_END, {"#", "e", "nd"}, 2},
        SplitCase{"empty chunk first", SOURCE_END, {"", "#end"}, 1},
        SplitCase{"a false start before the end text", SOURCE_END, {"#en", "x#e", "nd"}, 2},
        SplitCase{"case counts", SOURCE_END, {"#END\n", "#En", "d\n"}, NEVER},
        SplitCase{"end text of several words",
                  SEVEN_DAYS_END,
                  {"0. id=171, Alice, pos=(342.4, 49.0, -541.9)\nTotal of 1 in", " the ga", "me\n"},
                  2},
        SplitCase{"no end text: only a quiet second ends it",
                  nullptr,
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
    for (const char* endText : {SOURCE_END, static_cast<const char*>(nullptr)})
    {
        StatusWait wait;
        wait.Arm(endText);
        EXPECT_FALSE(wait.Feed(wxString(' ', most - 2)));
        EXPECT_TRUE(wait.Feed("abcd"));
        EXPECT_TRUE(wait.Feed("more"));
        const wxString collected = wait.Finish();
        EXPECT_EQ(collected.length(), most);
        EXPECT_TRUE(collected.EndsWith("  ab"));

        wait.Arm(endText);
        EXPECT_FALSE(wait.Feed(wxString(' ', most - 5)));
        EXPECT_FALSE(wait.Feed("abcd"));
        EXPECT_EQ(wait.Finish().length(), most - 1);
    }
}

// A Source answer as a console streams it, in chunks of a few sizes: whole
// with the chunk that holds the last letter of "#end", and what was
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
    const size_t endTextEnd = text.find("#end") + 4;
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
