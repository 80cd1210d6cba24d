// Long lines in the answers pane.
#include <gtest/gtest.h>

#include "console/AnswerPane.h"

namespace
{
wxString Letters(size_t count)
{
    return wxString(wxUniChar('x'), count);
}
} // namespace

TEST(AnswerPane, LinesUpToTheLimitAreShownAsTheyCame)
{
    struct
    {
        const char* name;
        wxString text;
        size_t columnBefore, columnAfter;
    } cases[] = {
        {"empty", "", 7, 7},
        {"ordinary lines", "hostname: x\nmap     : y\n", 0, 0},
        {"exactly the limit", Letters(MAX_SHOWN_LINE), 0, MAX_SHOWN_LINE},
        {"continues a line", Letters(24), 1000, 1024},
        {"line feed resets", Letters(24) + "\n" + Letters(1000), 1000, 1000},
        {"carriage return resets", Letters(24) + "\r" + Letters(10), 1000, 10},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        size_t column = c.columnBefore;
        EXPECT_TRUE(BreakLongLines(c.text, column) == c.text);
        EXPECT_EQ(column, c.columnAfter);
    }
}

TEST(AnswerPane, LongerLinesAreBrokenAtTheLimitAcrossCalls)
{
    size_t column = 0;
    const wxString first = BreakLongLines(Letters(MAX_SHOWN_LINE + 1), column);
    EXPECT_TRUE(first == Letters(MAX_SHOWN_LINE) + "\n" + "x");
    EXPECT_EQ(column, 1u);

    // A chunk that continues the pane's last line breaks where that line is full.
    column = MAX_SHOWN_LINE - 2;
    const wxString next = BreakLongLines("abcd\nef", column);
    EXPECT_TRUE(next == "ab\ncd\nef");
    EXPECT_EQ(column, 2u);
}
