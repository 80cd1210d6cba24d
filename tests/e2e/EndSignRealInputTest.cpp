// An RCON answer ends where the server's reply to the program's end marker
// comes, in each shape servers give that reply, or after a second of silence
// from a server that gives none; the replies themselves are never shown.
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"
#include "tools/testserver/core/Hex.h"
#include "tools/testserver/core/HookTexts.h"

namespace
{
struct EndShape
{
    const char* name;
    const char* endMarker; // the substitute server's --end-marker
    bool replies;          // it answers end markers
};

void PrintTo(const EndShape& shape, std::ostream* out)
{
    *out << shape.name;
}

// How servers reply to an end marker (tools/README.md): Source with an empty
// packet and one holding 00 01 00 00, Minecraft with "Unknown request 0" (and
// it reads one packet a read), Squad with an empty packet and a malformed one;
// CS2 and others not at all.
const EndShape END_SHAPES[] = {
    {"Source", "source", true},
    {"Minecraft", "minecraft", true},
    {"Squad", "squad", true},
    {"NoReply", "none", false},
};

// Four packets of 4096 bytes and one of 100.
constexpr size_t FIVE_PACKET_ANSWER_BYTES = 16484;

// The marker behind the first command, written out: size 10, the id after
// the login's marker (0x7FFFFFFF) counting down, type 0 (RESPONSE_VALUE), an
// empty body and two NULs.
const char* const FIRST_COMMAND_MARKER = "0a000000"
                                         "feffff7f"
                                         "00000000"
                                         "0000";
constexpr int32_t FIRST_COMMAND_MARKER_ID = 0x7FFFFFFE;

class EndSignRealInput : public NativeProgramTest, public testing::WithParamInterface<EndShape>
{
protected:
    EndSignRealInput() : NativeProgramTest({"--end-marker", GetParam().endMarker}) {}

    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(
            StartAndPressConnect({ConfigText(m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
        ASSERT_TRUE(WaitForStatusLine("RCON connected."));
        ASSERT_TRUE(WaitForSendEnabled(true));
    }

    // Typed and sent as command packet `id`; true once its exchange has ended.
    bool Exchange(int32_t id, const std::string& command, const std::string& argument)
    {
        SendCommand(command, argument);
        return WaitForLogLine(LogLineForRConCommand(id, command + argument)) &&
               WaitForSendEnabled(true);
    }

    // What the pane holds once `answer` followed what it held before.
    bool WaitForAnswer(const std::string& before, const std::string& answer)
    {
        const bool shown = WaitUntilShown([&](const WindowView& view)
                                          { return view.answers.text == before + answer; });
        EXPECT_TRUE(shown) << "the pane holds:\n" << AnswersText();
        return shown;
    }

    // Nothing of any marker's reply came out, and the connection stayed.
    void ExpectRepliesUnseen()
    {
        const std::string pane = AnswersText();
        EXPECT_EQ(pane.find("Unknown request"), std::string::npos) << pane;
        EXPECT_EQ(pane.find('\x01'), std::string::npos) << pane;
        EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_READ_REJECTED));
        EXPECT_FALSE(m_server.HasLogLine(LOG_RCON_CLOSED));
        EXPECT_EQ(StatusLineText(), "");
    }
};
} // namespace

// A long answer is shown whole, and the answers after it are their own.
TEST_P(EndSignRealInput, LongAnswerStatusAndTheNextAnswerEachShowExactlyTheirOwnText)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    ASSERT_TRUE(Exchange(2, "test_big ", std::to_string(FIVE_PACKET_ANSWER_BYTES)));
    std::string marker;
    ASSERT_TRUE(BytesFromHex(FIRST_COMMAND_MARKER, marker));
    EXPECT_TRUE(m_server.HasLogLine(RConPacketLogLine(FIRST_COMMAND_MARKER_ID, 0, 10, "", marker)))
        << "no end marker followed the command";
    EXPECT_TRUE(WaitForAnswer("", BigAnswerSlice(0, FIVE_PACKET_ANSWER_BYTES)));
    Screenshot("long-answer");

    PressOnMain("F5");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(3, "status")));
    EXPECT_TRUE(WaitUntilShown(
        [](const WindowView& view)
        {
            return view.hostnameLabel.text == "hostname: Veltrane Test Server" &&
                   view.playersLabel.text == "players : 5 (16 max)" && view.sendButton.enabled;
        }));

    const std::string before = AnswersText();
    ASSERT_TRUE(Exchange(4, "echo ", "after"));
    EXPECT_TRUE(WaitForAnswer(before, "after\n"));
    Screenshot("next-answer");
    ExpectRepliesUnseen();
    EXPECT_EQ(m_server.CountRConCommands(), 3);
}

// An answer that pauses for 1.5 s inside: where the server replies to
// markers it is shown whole when Send comes back. Where it does not, the
// answer ends at the second of silence, and the part that comes later is
// shown as it arrives, on a line of its own, before the next answer.
TEST_P(EndSignRealInput, AnswerPausingInsideIsShownWholeOrItsLatePartOnALineOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    ASSERT_TRUE(Exchange(2, "test_pause ", "1500"));
    const std::string whole = std::string(PAUSE_FIRST_PART) + PAUSE_SECOND_PART;
    if (GetParam().replies)
        EXPECT_EQ(AnswersText(), whole);
    else
        // Without a key pressed.
        EXPECT_TRUE(WaitForAnswer("", whole));
    Screenshot("paused-answer");

    ASSERT_TRUE(Exchange(3, "echo ", "after"));
    EXPECT_TRUE(WaitForAnswer(whole, "after\n"));
    ExpectRepliesUnseen();
}

INSTANTIATE_TEST_SUITE_P(Shapes, EndSignRealInput, testing::ValuesIn(END_SHAPES), CaseName);
