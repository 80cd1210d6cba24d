// A dotted address in config.txt means what an admin reads in it: 010 is ten,
// not the eight an octal reading makes of it.
#include "tests/desktop/PollUntil.h"
#include "tests/desktop/ProgramFixture.h"

namespace
{
class ZeroPaddedAddress : public NativeProgramTest
{
protected:
    ZeroPaddedAddress() : NativeProgramTest({"--bind", "127.0.0.10"}) {}
};
} // namespace

TEST_F(ZeroPaddedAddress, ThePromptAndTheConnectionGoToTheDecimalAddress)
{
    // A listener where the octal reading would lead, on the same port.
    TestServer octal({"--bind", "127.0.0.8", "--rcon-port", std::to_string(m_server.RConPort())},
                     m_server.Password());
    ASSERT_EQ(octal.RConPort(), m_server.RConPort());

    ASSERT_NO_FATAL_FAILURE(StartAndPressConnect(
        {ConfigText("127.0.0.010", m_server.RConPort(), "rcon")}, MAIN_TITLE_RCON));
    const std::vector<std::string> prompt = {"Please enter RCON password for 127.0.0.10"};
    std::vector<std::string> labels;
    EXPECT_TRUE(PollUntil([&] { return (labels = DialogLabels()) == prompt; }, Patience()))
        << "the dialog asks: " << testing::PrintToString(labels);
    Screenshot("asked");
    EnterPassword(m_server.Password());

    EXPECT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));
    EXPECT_EQ(octal.LogLines(), std::vector<std::string>());
}
