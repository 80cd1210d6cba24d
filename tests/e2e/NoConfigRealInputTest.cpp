// Without config.txt, Connect asks for the mode, host and port in the
// toolkit's dialogs; the program connects to what the user typed there.
#include "tests/e2e/ProgramFixture.h"

namespace
{
struct ModeAnswer
{
    const char* name;
    std::vector<const char*> keys; // in the "Use rcon?" dialog, whose default is Yes
    bool rcon;
};

void PrintTo(const ModeAnswer& answer, std::ostream* out)
{
    *out << answer.name;
}

class NoConfigRealInput : public ProgramFixture, public testing::WithParamInterface<ModeAnswer>
{
};

const ModeAnswer MODE_ANSWERS[] = {
    {"YesForRCon", {"Return"}, true},
    {"NoForNetport", {"shift+Tab", "Return"}, false},
};
} // namespace

TEST_P(NoConfigRealInput, F3AsksForModeHostAndPortAndConnectsToWhatWasTyped)
{
    const ModeAnswer& answer = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram(std::nullopt, std::nullopt, MAIN_TITLE));
    FocusMain();
    ASSERT_TRUE(PressKey("F3"));

    const unsigned long modeDialog = FocusDialog("No config file");
    ASSERT_NE(modeDialog, 0u);
    Screenshot("mode-asked");
    for (const char* key : answer.keys)
        ASSERT_TRUE(PressKey(key));

    ASSERT_NE(FocusDialog("No config file", modeDialog), 0u);
    ASSERT_TRUE(TypeText("127.0.0.1"));
    Screenshot("host-typed");
    ASSERT_TRUE(PressKey("Return"));

    ASSERT_NE(FocusDialog("No config File"), 0u);
    const int port = answer.rcon ? m_server.RConPort() : m_server.NetportPort();
    ASSERT_TRUE(PressKey("ctrl+a") && TypeText(std::to_string(port)));
    Screenshot("port-typed");
    ASSERT_TRUE(PressKey("Return"));

    EnterPassword(m_server.Password());
    const std::string greeting = answer.rcon ? RConAuthLogLine(m_server.Password(), true)
                                             : "netport-login exact=yes password=match";
    EXPECT_TRUE(m_server.WaitForLogLine(greeting, LOG_TIMEOUT_MS));
    if (answer.rcon)
    {
        EXPECT_NE(WaitForWindow(m_program, MAIN_TITLE_RCON), 0u);
    }
    Screenshot("connected");
}

INSTANTIATE_TEST_SUITE_P(Modes, NoConfigRealInput, testing::ValuesIn(MODE_ANSWERS),
                         [](const testing::TestParamInfo<ModeAnswer>& info)
                         { return info.param.name; });
