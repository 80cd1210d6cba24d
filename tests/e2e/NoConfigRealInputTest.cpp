// Without config.txt, Connect asks for the mode, host and port in the
// toolkit's dialogs; the program connects to what the user typed there.
#include "tests/desktop/ProgramFixture.h"
#include "tests/support/TestTables.h"

namespace
{
// Keys in the "Use rcon?" dialog, whose default button is Yes.
const std::vector<const char*> YES_KEYS = {"Return"};
const std::vector<const char*> NO_KEYS = {"shift+Tab", "Return"};

class NoConfigRealInput : public NativeProgramTest
{
protected:
    void Start()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, MAIN_TITLE));
        FocusMain();
    }

    // F3 and the three questions answered; the password dialog comes next.
    void AskForServer(bool rcon, const std::string& host, int port)
    {
        PressOnMain("F3");
        const unsigned long modeDialog = FocusDialog(MODE_DIALOG);
        ASSERT_NE(modeDialog, 0u);
        Screenshot("mode-asked");
        for (const char* key : rcon ? YES_KEYS : NO_KEYS)
            ASSERT_TRUE(PressKey(key));

        ASSERT_NE(FocusDialog(HOST_DIALOG, modeDialog), 0u);
        ASSERT_TRUE(host.empty() || TypeText(host));
        Screenshot("host-typed");
        ASSERT_TRUE(PressKey("Return"));

        ASSERT_NE(FocusDialog(PORT_DIALOG), 0u);
        ASSERT_TRUE(PressKey("ctrl+a") && TypeText(std::to_string(port)));
        Screenshot("port-typed");
        ASSERT_TRUE(PressKey("Return"));
    }

    std::string LoginLogLine(bool rcon, const TestServer& server)
    {
        return rcon ? LogLineForRConAuth(1, server.Password(), true)
                    : NetportLoginLogLine(true, true);
    }
};

class ModeAnswers : public NoConfigRealInput, public testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(ModeAnswers, F3AsksForModeHostAndPortAndConnectsToWhatWasTyped)
{
    const bool rcon = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(
        AskForServer(rcon, "127.0.0.1", rcon ? m_server.RConPort() : m_server.NetportPort()));
    EnterPassword(m_server.Password());
    EXPECT_TRUE(WaitForLogLine(LoginLogLine(rcon, m_server)));
    EXPECT_TRUE(WaitForStatusLine(rcon ? "RCON connected." : "Connected."));
    if (rcon)
    {
        EXPECT_NE(WaitForWindow(m_program, MAIN_TITLE_RCON), 0u);
    }
    Screenshot("connected");
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeAnswers, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return info.param ? "YesForRCon" : "NoForNetport"; });

namespace
{
struct UnusableHost
{
    const char* name;
    std::string host;
    bool rcon;
};

void PrintTo(const UnusableHost& c, std::ostream* out)
{
    *out << c.name;
}

class UnusableHosts : public NoConfigRealInput, public testing::WithParamInterface<UnusableHost>
{
};

// A label longer than 63 characters fails inside the resolver, before any
// query would leave this machine.
const UnusableHost UNUSABLE_HOSTS[] = {
    {"UnresolvableName", std::string(64, 'x') + ".invalid", true},
    {"EmptyHost", "", false},
    {"DottedAddressOutOfRange", "300.1.1.1", true},
};
} // namespace

// After a session with one server, a host for the next attempt that cannot be
// used must not fall back to the previous server's address.
TEST_P(UnusableHosts, EndTheAttemptWithoutPasswordAndSendNothing)
{
    const UnusableHost& c = GetParam();
    TestServer other({}, TestPassword("other"));
    m_typedSecrets.push_back(other.Password());
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(
        AskForServer(c.rcon, "127.0.0.1", c.rcon ? m_server.RConPort() : m_server.NetportPort()));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(LoginLogLine(c.rcon, m_server)));
    PressOnMain("F4");
    ASSERT_TRUE(WaitForLogLine(c.rcon ? LOG_RCON_CLOSED : LOG_NETPORT_CLOSED));
    const size_t linesBefore = m_server.LogLines().size();

    ASSERT_NO_FATAL_FAILURE(
        AskForServer(c.rcon, c.host, c.rcon ? other.RConPort() : other.NetportPort()));
    EXPECT_TRUE(WaitForStatusLine("Unable to connect."));
    Screenshot("refused");
    EXPECT_EQ(WaitForWindow(m_program, PASSWORD_DIALOG, true, 0, NOTHING_SENT_MS), 0u)
        << "a password was asked for";
    EXPECT_EQ(m_server.LogLines().size(), linesBefore);
    EXPECT_TRUE(other.LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnusableHosts, testing::ValuesIn(UNUSABLE_HOSTS), CaseName);

// Escape in the mode question, or Cancel in the host question, ends the
// attempt and keeps the mode of the open connection: Disconnect then closes it.
TEST_F(NoConfigRealInput, CancelKeepsTheModeOfTheOpenConnection)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(AskForServer(false, "127.0.0.1", m_server.NetportPort()));
    EnterPassword(m_server.Password());
    ASSERT_TRUE(WaitForLogLine(LOG_NETPORT_LOGIN));
    ASSERT_TRUE(WaitForStatusLine("Connected."));

    ASSERT_TRUE(PressKey("F3"));
    const unsigned long modeDialog = FocusDialog(MODE_DIALOG);
    ASSERT_NE(modeDialog, 0u);
    ASSERT_TRUE(PressKey("Escape"));
    WaitForMainFocus();
    EXPECT_EQ(WaitForWindow(m_program, HOST_DIALOG, true, modeDialog, NOTHING_SENT_MS), 0u)
        << "Escape in the mode question went on to the host";

    ASSERT_TRUE(PressKey("F3"));
    const unsigned long secondModeDialog = FocusDialog(MODE_DIALOG, modeDialog);
    ASSERT_NE(secondModeDialog, 0u);
    ASSERT_TRUE(PressKey("Return")); // Yes: rcon
    ASSERT_NE(FocusDialog(HOST_DIALOG, secondModeDialog), 0u);
    ASSERT_TRUE(PressKey("Escape"));
    WaitForMainFocus();
    Screenshot("cancelled");

    ASSERT_TRUE(PressKey("F4"));
    EXPECT_TRUE(WaitForLogLine(LOG_NETPORT_CLOSED));
    EXPECT_TRUE(WaitForStatusLine("Disconnected."));
    EXPECT_TRUE(WaitForSendEnabled(false));
}
