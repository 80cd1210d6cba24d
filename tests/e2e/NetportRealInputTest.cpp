// The program in netport mode, driven from outside as a user drives it.
#include <chrono>
#include <thread>

#include "net/NetportLine.h"
#include "tests/e2e/ProgramFixture.h"

namespace
{
const char* const COMMANDS = "status\nsay\nusers\n";

class NetportRealInput : public ProgramFixture
{
protected:
    // F3, the password, Enter: the login line, then Send enabled.
    void Connect()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndPressConnect(ConfigText(m_server.NetportPort(), "netport"),
                                                     COMMANDS, MAIN_TITLE));
        EnterPassword(m_server.Password());
        ASSERT_TRUE(
            m_server.WaitForLogLine("netport-login exact=yes password=match", LOG_TIMEOUT_MS));
        ASSERT_TRUE(WaitForSendButtonLook(m_sendDisabled, false));
        Screenshot("connected");
    }
};
} // namespace

TEST_F(NetportRealInput, LoginAndCommandLinesArriveByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("say ", "hello netport");
    EXPECT_TRUE(m_server.WaitForLogLine("netport-line hex=" +
                                            HexOf(BuildNetportCommandLine("say ", "hello netport")),
                                        LOG_TIMEOUT_MS));
    EXPECT_EQ(m_server.CountLogLines("netport-login"), 1);
    Screenshot("answer-shown");
}

TEST_F(NetportRealInput, ServerClosingLeavesTheProgramRunningWithSendDisabled)
{
    ASSERT_NO_FATAL_FAILURE(Connect());

    SendCommand("test_close", "");
    ASSERT_TRUE(m_server.WaitForLogLine("netport-closed", LOG_TIMEOUT_MS));
    EXPECT_TRUE(WaitForSendButtonLook(m_sendDisabled));
    Screenshot("connection-lost");

    const size_t linesBefore = m_server.LogLines().size();
    FocusMain();
    ASSERT_TRUE(ClickAt(m_mainWindow, COMMAND_BOX) && PressKey("Return"));
    std::this_thread::sleep_for(std::chrono::milliseconds(NOTHING_SENT_MS));
    EXPECT_EQ(m_server.LogLines().size(), linesBefore);
    EXPECT_TRUE(ProgramRunning());
    EXPECT_EQ(SendButtonLook(), m_sendDisabled);
    Screenshot("enter-after-loss");
}
