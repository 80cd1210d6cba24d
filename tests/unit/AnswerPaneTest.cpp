// Long lines in the answers pane.
#include <gtest/gtest.h>

#include "console/AnswerPane.h"

namespace
{
wxString Letters(size_t count)
{
    // A string of `count` letters 'x'.
    return wxString(wxUniChar('x'), count);
}
} // namespace

TEST(AnswerPane, LinesUpToTheLimitAreShownAsTheyCame)
{
    // Each case goes in with columnBefore as the pane's current column. The text must come back
    // unchanged, and the column must be updated to columnAfter.
    struct
    {
        const char* name;
        wxString text;
        size_t columnBefore, columnAfter;
    } cases[] = {
        {.name = "empty", .text = "", .columnBefore = 7, .columnAfter = 7},
        {.name = "ordinary lines",
         .text = "hostname: x\nmap     : y\n",
         .columnBefore = 0,
         .columnAfter = 0},
        {.name = "exactly the limit",
         .text = Letters(MAX_SHOWN_LINE),
         .columnBefore = 0,
         .columnAfter = MAX_SHOWN_LINE},
        {.name = "continues a line",
         .text = Letters(24),
         .columnBefore = 1000,
         .columnAfter = 1024},
        {.name = "line feed resets",
         .text = Letters(24) + "\n" + Letters(1000),
         .columnBefore = 1000,
         .columnAfter = 1000},
        {.name = "carriage return resets",
         .text = Letters(24) + "\r" + Letters(10),
         .columnBefore = 1000,
         .columnAfter = 10},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        size_t column = c.columnBefore;
        // "continues a line" traces as 1000 + 24 = 1024 letters with no break. "line feed resets"
        // starts again at 0 after "\n" and ends at 1000.
        EXPECT_TRUE(BreakLongLines(c.text, column) == c.text);
        EXPECT_EQ(column, c.columnAfter);
    }
}

TEST(AnswerPane, LongerLinesAreBrokenAtTheLimitAcrossCalls)
{
    size_t column = 0;
    // MAX_SHOWN_LINE + 1 letters from column 0: a break after the limit, one 'x' on the new line,
    // so the column is 1.
    const wxString first = BreakLongLines(Letters(MAX_SHOWN_LINE + 1), column);
    EXPECT_TRUE(first == Letters(MAX_SHOWN_LINE) + "\n" + "x");
    EXPECT_EQ(column, 1u);

    // A chunk that continues the pane's last line breaks where that line is full.
    column = MAX_SHOWN_LINE - 2;
    // From the limit minus 2, "ab" fills the line and a break is added. "cd" starts a new line,
    // the text's own "\n" resets the column, and "ef" leaves it at 2.
    const wxString next = BreakLongLines("abcd\nef", column);
    EXPECT_TRUE(next == "ab\ncd\nef");
    EXPECT_EQ(column, 2u);
}
