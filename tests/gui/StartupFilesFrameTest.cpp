// What the window makes of config.txt and commands.txt at start.
#include <wx/combobox.h>

#include <utility>

#include "tests/gui/ControllerFixture.h"
#include "tests/support/TestTables.h"

namespace
{
// The ports of config.txt are those of a substitute server, written in the
// table as placeholders.
const char RCON_PORT[] = "{rcon}";
const char NETPORT_PORT[] = "{netport}";

struct StartupCase
{
    const char* name;
    const char* config;   // nullptr: no config.txt
    const char* commands; // nullptr: no commands.txt
    const char* title;
    bool loaded; // Connect asks no mode, host or port, and goes where config.txt says
    bool rcon;
    // What Connect, given the server's password, says: where config.txt's
    // address reaches the server, it connects.
    const char* connected;
    std::vector<const char*> entries;
};

const StartupCase STARTUP_CASES[] = {
    {.name = "NoFiles",
     .config = nullptr,
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .connected = nullptr,
     .entries = {}},
    {.name = "AddressPortRcon",
     .config = "127.0.0.1\n{rcon}\nrcon\n",
     .commands = nullptr,
     .title = "Veltrane (rcon Mode)",
     .loaded = true,
     .rcon = true,
     .connected = "RCON connected.",
     .entries = {}},
    // Which lines and words count is the start-up file reader's rule
    // (StartupFilesTest); here only what the window makes of its result.
    {.name = "OtherWord",
     .config = "127.0.0.1\n{netport}\nnetport\n",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .connected = "Connected.",
     .entries = {}},
    {.name = "TwoLines",
     .config = "127.0.0.1\n{netport}",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .connected = "Connected.",
     .entries = {}},
    // No host and no port: nothing to connect to, and nothing asked.
    {.name = "EmptyConfig",
     .config = "",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .connected = "Unable to connect.",
     .entries = {}},
    {.name = "CommandsEmptyMiddle",
     .config = nullptr,
     .commands = "status\n\nsay\n",
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .connected = nullptr,
     .entries = {"status ", " ", "say "}},
    {.name = "CommandsEmptyFile",
     .config = nullptr,
     .commands = "",
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .connected = nullptr,
     .entries = {}},
};

void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string WithPorts(std::string text, const TestServer& server)
{
    for (const auto& [placeholder, port] :
         {std::pair{RCON_PORT, server.RConPort()}, std::pair{NETPORT_PORT, server.NetportPort()}})
    {
        const size_t at = text.find(placeholder);
        if (at != std::string::npos)
            text.replace(at, std::string(placeholder).size(), std::to_string(port));
    }
    return text;
}

class StartupFilesTest : public ControllerTest, public testing::WithParamInterface<StartupCase>
{
};
} // namespace

TEST_P(StartupFilesTest, WindowReflectsFiles)
{
    const StartupCase& c = GetParam();
    TestServer server;
    if (c.config)
        m_folder.Write("config.txt", WithPorts(c.config, server));
    if (c.commands)
        m_folder.Write("commands.txt", c.commands);
    FrameProbe& frame = MakeFrame();

    EXPECT_EQ(frame.GetTitle(), c.title);
    ASSERT_EQ(frame.m_commandCombo->GetCount(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i)
        EXPECT_EQ(frame.m_commandCombo->GetString(i), c.entries[i]);
    EXPECT_FALSE(server.HasLogLine(LOG_RCON_ACCEPT));
    EXPECT_FALSE(server.HasLogLine(LOG_NETPORT_ACCEPT));
    EXPECT_TRUE(m_dialogs.asked.empty());

    if (c.loaded)
    {
        m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
        frame.Connect();
        EXPECT_EQ(frame.Status(), c.connected);
        for (const ScriptedDialogs::Question& question : m_dialogs.asked)
            EXPECT_EQ(question.kind, "password");
    }
    else
    {
        // Without config.txt, Connect asks first; the mode question is
        // cancelled here.
        m_dialogs.CancelMode();
        frame.Connect();
        ASSERT_EQ(m_dialogs.asked.size(), 1u);
        EXPECT_EQ(m_dialogs.asked[0].kind, "mode");
    }
    frame.Disconnect();
    EXPECT_EQ(frame.Status(), c.rcon ? "RCON disconnected." : "Disconnected.");
    EXPECT_EQ(frame.GetTitle(), c.title);
}

INSTANTIATE_TEST_SUITE_P(Files, StartupFilesTest, testing::ValuesIn(STARTUP_CASES), CaseName);
