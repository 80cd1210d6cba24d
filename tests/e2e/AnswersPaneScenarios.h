#pragma once
// The answers pane as an admin works with it, the same on Linux and under
// Wine: text found in it and copied, the pane emptied, and a flood that never
// fills the memory. Each test file runs these on its own launcher.
#include <memory>
#include <string>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"
#include "tools/testserver/core/HookTexts.h"

class AnswersPaneScenarios : public ProgramFixture
{
protected:
    static constexpr const char* FIND_DIALOG = "Find in answers";

    // "…" and the words after it: the pane's first line once older lines went.
    static inline const std::string EARLIER_LINES_NOTE = "\xE2\x80\xA6 earlier lines removed\n";

    // The newest characters the pane keeps.
    static constexpr size_t PANE_BOUND = 4 << 20;

    // "…" is one character of three bytes.
    static constexpr long long NOTE_CHARACTERS = 24;

    // 6 MiB of numbered 64-byte lines: the pane, trimmed to three quarters of
    // its bound each time it passes it, is trimmed twice or more.
    static constexpr size_t FLOOD_BYTES = 6 << 20;
    static constexpr size_t FLOOD_LINES = FLOOD_BYTES / BIG_ANSWER_LINE_BYTES;
    // The pane's first and last characters, enough for a few lines each.
    static constexpr size_t READ_ENDS = 400;

    // `lineEndPositions`: what a line end counts in the pane's control, 1, or
    // 2 in the Windows edit control. `floodPatience`: how long the flood may
    // take to show.
    AnswersPaneScenarios(std::unique_ptr<Launcher> launcher, int lineEndPositions,
                         int floodPatience)
        : ProgramFixture(std::move(launcher)), m_lineEndPositions(lineEndPositions),
          m_floodPatience(floodPatience)
    {
    }

    // Enter finds the next match below the last one, whatever its case, selects
    // it, and wraps around at the end; Escape leaves it selected with the focus
    // in the pane, so Ctrl+C copies it.
    void FindSelectsEachMatchInTurnAndCtrlCCopiesTheLastFound()
    {
        ASSERT_NO_FATAL_FAILURE(ConnectRCon());
        Echo("alpha Bravo one");
        Echo("charlie bravo two");
        // The pane: "alpha Bravo one\ncharlie bravo two\n"; the matches are
        // characters 6 to 11 and 24 to 29. A key pressed while the dialog still
        // acts on the one before is lost, so each match is waited for.
        const auto findsNext = [&](const std::string& word, int start, const std::string& status)
        {
            return PressKey("Return") && WaitUntilShown(
                                             [&](const WindowView& view)
                                             {
                                                 return view.answers.selectionStart == start &&
                                                        view.answers.SelectedText() == word &&
                                                        view.statusLine.text == status;
                                             });
        };

        ASSERT_NE(OpenFind(), 0u);
        ASSERT_TRUE(TypeText("bravo"));
        EXPECT_TRUE(findsNext("Bravo", 6, "")) << "the first match was not selected";
        EXPECT_TRUE(findsNext("bravo", 24, "")) << "the second match was not selected";
        EXPECT_TRUE(findsNext("Bravo", 6, "Found from the top again.")) << "no wrap to the first";
        Screenshot("wrapped");

        ASSERT_TRUE(PressKey("Escape"));
        EXPECT_TRUE(PollUntil(
            [&] { return WaitForWindow(m_program, FIND_DIALOG, true, 0, 0) == 0; }, Patience()))
            << "Escape left the dialog open";
        WaitForMainFocus();
        ASSERT_TRUE(WaitForFocusOn(&WindowView::answers)) << "the pane did not take the focus";
        EXPECT_EQ(View().answers.SelectedText(), "Bravo");
        ASSERT_TRUE(PressKey("ctrl+c"));
        EXPECT_EQ(ClipboardText().value_or("(nothing)"), "Bravo");

        // Once more, for a word the pane does not hold.
        ASSERT_NE(OpenFind(), 0u);
        ASSERT_TRUE(PressKey("ctrl+a") && TypeText("zulu") && PressKey("Return"));
        EXPECT_TRUE(WaitForStatusLine("Not found: \"zulu\""));
        Screenshot("not-found");
    }

    // Ctrl+L empties the pane; the next answer is then all it holds.
    void ClearAnswersEmptiesThePaneAndTheNextAnswerStartsAFreshOne()
    {
        ASSERT_NO_FATAL_FAILURE(ConnectRCon());
        Echo("before the clearing");

        PressOnMain("ctrl+l");
        EXPECT_TRUE(
            WaitUntilShown([](const WindowView& view) { return view.answers.text.empty(); }))
            << AnswersText();
        Screenshot("cleared");
        Echo("after the clearing");
        EXPECT_EQ(AnswersText(), "after the clearing\n");
    }

    // Streamed text past the pane's bound: the oldest whole lines go, one note
    // says so at the top, and the newest lines stand in order below it. The pane
    // is read by its ends: whole, each read would cost a second.
    void FloodPastTheBoundKeepsTheNewestLinesUnderOneNote()
    {
        ReadLongTextsByTheirEnds(READ_ENDS);
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.NetportPort(), "netport")}, MAIN_TITLE));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(NetportLoginLogLine(true, true)));
        ASSERT_TRUE(WaitForSendEnabled(true));

        SendCommand("test_big ", std::to_string(FLOOD_BYTES));
        const std::string lastLine = BigAnswerLine(FLOOD_LINES - 1);
        ASSERT_TRUE(WaitUntilShown([&](const WindowView& view)
                                   { return view.answers.TextEnd(lastLine.size()) == lastLine; },
                                   m_floodPatience))
            << "the flood's last line never came";
        Screenshot("flooded");

        const ViewedControl pane = View().answers;
        ASSERT_EQ(pane.text.compare(0, EARLIER_LINES_NOTE.size(), EARLIER_LINES_NOTE), 0)
            << pane.text;
        // Below the note whole lines, from some line on to the last, none lost
        // and no second note among them: then the length is the note's and a
        // whole number of lines.
        const long long keptCharacters = pane.TextLength() - NOTE_CHARACTERS;
        ASSERT_EQ(keptCharacters % BIG_ANSWER_LINE_BYTES, 0) << pane.TextLength();
        // The bound counts the control's positions.
        const long long extraPerLineEnd = m_lineEndPositions - 1;
        const long long keptLines = keptCharacters / static_cast<long long>(BIG_ANSWER_LINE_BYTES);
        const long long keptPositions = keptCharacters + keptLines * extraPerLineEnd;
        EXPECT_LE(keptPositions + NOTE_CHARACTERS + extraPerLineEnd,
                  static_cast<long long>(PANE_BOUND));
        EXPECT_GE(keptPositions, static_cast<long long>(PANE_BOUND / 4 * 3 - BIG_ANSWER_LINE_BYTES -
                                                        extraPerLineEnd));
        const size_t firstKept = FLOOD_BYTES - static_cast<size_t>(keptCharacters);
        const std::string head = pane.text.substr(EARLIER_LINES_NOTE.size());
        EXPECT_EQ(head, BigAnswerSlice(firstKept, head.size()));
        EXPECT_EQ(pane.TextEnd(READ_ENDS), BigAnswerSlice(FLOOD_BYTES - READ_ENDS, READ_ENDS));
    }

private:
    void ConnectRCon()
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    // `argument` echoed back: the pane holds what it held and the answer.
    void Echo(const std::string& argument)
    {
        const std::string before = AnswersText();
        SendCommand("echo ", argument);
        EXPECT_TRUE(WaitUntilShown([&](const WindowView& view)
                                   { return view.answers.text == before + argument + "\n"; }))
            << AnswersText();
        EXPECT_TRUE(WaitForSendEnabled(true));
    }

    // Ctrl+F on the main window; the search dialog with the focus in its field.
    unsigned long OpenFind()
    {
        PressOnMain("ctrl+f");
        return FocusDialog(FIND_DIALOG);
    }

    const long long m_lineEndPositions;
    const int m_floodPatience;
};
