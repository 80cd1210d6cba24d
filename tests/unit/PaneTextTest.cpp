// Long lines in the answers pane.
#include <gtest/gtest.h>

#include "text/PaneText.h"

namespace
{
// Builds a run of `count` copies of 'x', so a case can sit exactly at, one past or a set distance
// from MAX_SHOWN_LINE.
wxString Letters(size_t count)
{
    return wxString(wxUniChar('x'), count);
}
} // namespace

// BreakLongLines takes the pane's current column by reference and returns the text it would show.
// These cases must come back unchanged, with the column left at the length of the last unfinished
// line. For example, 1000 plus 24 letters gives 1024, while "\n" or "\r" starts counting again
// from zero.
TEST(PaneText, LinesUpToTheLimitAreShownAsTheyCame)
{
    struct
    {
        const char* name;
        wxString text;
        // columnBefore is how much the pane's last line already holds, and columnAfter is what
        // BreakLongLines must leave in the column.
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
        // A local copy, so each case starts from its own column and the table stays unchanged.
        size_t column = c.columnBefore;
        EXPECT_TRUE(BreakLongLines(c.text, column) == c.text);
        EXPECT_EQ(column, c.columnAfter);
    }
}

// MAX_SHOWN_LINE+1 letters from column 0 break after MAX_SHOWN_LINE, leaving one 'x' and column 1.
// Next, from MAX_SHOWN_LINE-2, "ab" fills the line, a break comes before "cd", the text's own "\n"
// resets the column, and "ef" leaves 2.
TEST(PaneText, LongerLinesAreBrokenAtTheLimitAcrossCalls)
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

namespace
{
// The pane's text once a trim is done to it.
wxString Trimmed(const wxString& text, size_t bound)
{
    // TrimToBound gives the span [from, to) to drop and whether the note goes in its place.
    // Everything before `from` and from `to` onward is kept.
    const PaneTrim trim = TrimToBound(text, bound);
    return text.Left(trim.from) + (trim.addNote ? EARLIER_LINES_REMOVED : wxString()) +
           text.Mid(trim.to);
}

// Concatenates `times` copies of `line`, giving empty text for zero.
wxString Repeated(const wxString& line, size_t times)
{
    wxString text;
    for (size_t i = 0; i < times; ++i)
        text += line;
    return text;
}
} // namespace

// With a bound of 40 characters, a trim keeps the newest whole lines of at
// most 30 characters (three quarters), behind the note.
TEST(PaneText, TrimKeepsTheNewestWholeLinesBehindOneNote)
{
    // With a bound of 40, eight "abcd\n" (40 characters) stay whole, so the bound itself is
    // allowed. Nine (45) get trimmed to six lines (30). Five 10-character UTF-8 lines (50) keep
    // three, which shows characters are counted, not bytes. A single 50-character line leaves only
    // the note.
    const wxString note = EARLIER_LINES_REMOVED;
    const wxString utf8Line =
        wxString::FromUTF8("\xC3\x85sa \xD1\x85\xD0\xB0\xD0\xBA\xD0\xB5\xD1\x80\n");
    struct
    {
        const char* name;
        wxString text;
        wxString shown;
    } cases[] = {
        {.name = "within the bound", .text = Repeated("abcd\n", 8), .shown = Repeated("abcd\n", 8)},
        {.name = "one line past it",
         .text = Repeated("abcd\n", 9),
         .shown = note + Repeated("abcd\n", 6)},
        // The cut falls inside a line: that line goes whole.
        {.name = "cut inside a line",
         .text = "0123456789\n" + Repeated("abcd\n", 7),
         .shown = note + Repeated("abcd\n", 6)},
        {.name = "the note stays once",
         .text = note + Repeated("abcd\n", 9),
         .shown = note + Repeated("abcd\n", 6)},
        // Characters of any length: a line of 10 characters, two of them
        // two-byte in UTF-8, never cut.
        {.name = "UTF-8 lines",
         .text = Repeated(utf8Line, 5),
         .shown = note + Repeated(utf8Line, 3)},
        {.name = "one line longer than the bound", .text = wxString('x', 50), .shown = note},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // On failure, prints what was actually shown as UTF-8.
        EXPECT_TRUE(Trimmed(c.text, 40) == c.shown) << Trimmed(c.text, 40).utf8_string();
    }
}

// In "alpha Bravo\ncharlie bravo\n" the matches start at 6 and 20. Searching from 11 finds 20.
// From 25 nothing lies below, so the search wraps back to 6. matchCase passes over "Bravo" at 6.
// An empty or absent word gives npos without wrapping.
TEST(PaneText, FindGoesDownAndWrapsIgnoringCaseUnlessAskedNotTo)
{
    const wxString text = "alpha Bravo\ncharlie bravo\n";
    struct
    {
        const char* name;
        wxString what;
        size_t start;
        bool matchCase;
        size_t found;
        bool wrapped;
    } cases[] = {
        {.name = "first",
         .what = "bravo",
         .start = 0,
         .matchCase = false,
         .found = 6,
         .wrapped = false},
        {.name = "below the last",
         .what = "bravo",
         .start = 11,
         .matchCase = false,
         .found = 20,
         .wrapped = false},
        {.name = "wraps",
         .what = "BRAVO",
         .start = 25,
         .matchCase = false,
         .found = 6,
         .wrapped = true},
        {.name = "case kept",
         .what = "bravo",
         .start = 0,
         .matchCase = true,
         .found = 20,
         .wrapped = false},
        {.name = "none",
         .what = "zulu",
         .start = 3,
         .matchCase = false,
         .found = wxString::npos,
         .wrapped = false},
        {.name = "empty",
         .what = "",
         .start = 0,
         .matchCase = false,
         .found = wxString::npos,
         .wrapped = false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seeded with the opposite of the expected flag, so the test proves FindWrapping writes
        // `wrapped` in every case, not-found and empty included.
        bool wrapped = !c.wrapped;
        EXPECT_EQ(FindWrapping(text, c.what, c.start, c.matchCase, wrapped), c.found);
        EXPECT_EQ(wrapped, c.wrapped);
    }
}
