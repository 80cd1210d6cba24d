// Quit and the window's close button end the program at any moment, also
// while it waits for a server inside a handler.
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"

namespace
{
enum class Moment
{
    Login,        // the server writes its login answer a byte at a time, seconds in all
    Exchange,     // an rcon command whose server never goes quiet
    NetportFlood, // a netport server that never stops sending
};

struct EndCase
{
    const char* name;
    Moment moment;
    bool viaCloseButton; // else Alt+F4, the Quit accelerator
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProgramEnd : public NativeProgramTest, public testing::WithParamInterface<EndCase>
{
protected:
    ProgramEnd()
        : NativeProgramTest({"--auth", GetParam().moment == Moment::Login ? "slow" : "normal"})
    {
    }
};

const EndCase END_CASES[] = {
    {"AltF4DuringLogin", Moment::Login, false},
    {"CloseButtonDuringLogin", Moment::Login, true},
    {"AltF4DuringExchange", Moment::Exchange, false},
    {"CloseButtonDuringExchange", Moment::Exchange, true},
    {"AltF4DuringNetportFlood", Moment::NetportFlood, false},
};

// Only a bound against a program that never ends: whether it ended promptly
// is told by the server, which saw it go in the middle of its long answer.
constexpr int EXIT_WAIT_MS = 60000;
const std::string FLOOD_MIB = "65536";
} // namespace

TEST_P(ProgramEnd, EndsPromptlyWithStatusZero)
{
    const EndCase& c = GetParam();
    const bool rcon = c.moment != Moment::NetportFlood;
    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect(
        {ConfigText(rcon ? m_server.RConPort() : m_server.NetportPort(), rcon ? "rcon" : "netport"),
         "say\n"},
        rcon ? MAIN_TITLE_RCON : MAIN_TITLE));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(rcon ? LOG_RCON_AUTH : LOG_NETPORT_LOGIN));
    if (c.moment != Moment::Login)
    {
        ASSERT_TRUE(WaitForSendEnabled(true));
        // More than the program reads before the test has ended it: an rcon
        // answer is read and dropped past its first MiB at memory speed.
        SendCommand("test_flood ", FLOOD_MIB);
        ASSERT_TRUE(WaitForLogLine(rcon ? LogLineForRConCommand(2, "test_flood " + FLOOD_MIB)
                                        : LogLineForNetportCommand("test_flood ", FLOOD_MIB)));
    }
    Screenshot("waiting");

    if (c.viaCloseButton)
        ASSERT_TRUE(RequestClose(m_mainWindow));
    else
        ASSERT_TRUE(FocusWindow(m_mainWindow) && PressKey("alt+F4"));

    ASSERT_NO_FATAL_FAILURE(ExpectCleanExit(WaitForProgramExit(EXIT_WAIT_MS),
                                            c.viaCloseButton ? "the close button" : "Alt+F4"));
    // The login answer or the flood was cut short by the program's going, not
    // finished before it went.
    EXPECT_TRUE(
        WaitForLogLine(c.moment == Moment::Login ? LOG_SLOW_AUTH_PEER_GONE : LOG_FLOOD_PEER_GONE));
}

INSTANTIATE_TEST_SUITE_P(Moments, ProgramEnd, testing::ValuesIn(END_CASES), CaseName);
