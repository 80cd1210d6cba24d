// Quit and the window's close button end the program at any moment, also
// while it waits for a server inside a handler.
#include <sys/wait.h>

#include "tests/e2e/ProgramFixture.h"

namespace
{
struct EndCase
{
    const char* name;
    bool duringLogin;    // else during a command exchange with a server that never goes quiet
    bool viaCloseButton; // else Alt+F4, the Quit accelerator
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

// The server writes its login answer a byte at a time, several seconds in all,
// so the login is still waiting when the user quits.
class ProgramEnd : public ProgramFixture, public testing::WithParamInterface<EndCase>
{
protected:
    ProgramEnd() : ProgramFixture({"--auth", GetParam().duringLogin ? "slow" : "normal"}) {}
};

const EndCase END_CASES[] = {
    {"AltF4DuringLogin", true, false},
    {"CloseButtonDuringLogin", true, true},
    {"AltF4DuringExchange", false, false},
    {"CloseButtonDuringExchange", false, true},
};

// Far below the slow login's length, and the flood never ends by itself.
constexpr int PROMPT_EXIT_MS = 4000;
} // namespace

TEST_P(ProgramEnd, EndsPromptlyWithStatusZero)
{
    const EndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        StartAndPressConnect(ConfigText(m_server.RConPort(), "rcon"), "say\n", MAIN_TITLE_RCON));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(m_server.WaitForLogLine(LOG_RCON_AUTH, LOG_TIMEOUT_MS));
    if (!c.duringLogin)
    {
        ASSERT_TRUE(WaitForSendEnabled(true));
        SendCommand("test_flood", "");
        ASSERT_TRUE(
            m_server.WaitForLogLine(LogLineForRConCommand(2, "test_flood"), LOG_TIMEOUT_MS));
    }
    Screenshot("waiting");

    if (c.viaCloseButton)
        ASSERT_TRUE(RequestClose(m_mainWindow));
    else
        ASSERT_TRUE(FocusWindow(m_mainWindow) && PressKey("alt+F4"));

    const int status = WaitForProgramExit(PROMPT_EXIT_MS);
    ASSERT_NE(status, -1) << "the program still runs";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, ProgramEnd, testing::ValuesIn(END_CASES),
                         [](const testing::TestParamInfo<EndCase>& info)
                         { return info.param.name; });
