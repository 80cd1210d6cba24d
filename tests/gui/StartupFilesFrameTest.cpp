// What the window makes of config.txt and commands.txt at start.
#include <wx/combobox.h>

#include "tests/gui/ControllerFixture.h"

namespace
{
struct StartupCase
{
    const char* name;
    const char* config;   // nullptr: no config.txt
    const char* commands; // nullptr: no commands.txt
    const char* title;
    bool loaded;
    bool rcon;
    const char* host; // dotted address, "" when not set
    int port;
    std::vector<const char*> entries;
};

const StartupCase STARTUP_CASES[] = {
    {.name = "NoFiles",
     .config = nullptr,
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .host = "0.0.0.0",
     .port = 0,
     .entries = {}},
    {.name = "AddressPortRcon",
     .config = "127.0.0.1\n27015\nrcon\n",
     .commands = nullptr,
     .title = "Veltrane (rcon Mode)",
     .loaded = true,
     .rcon = true,
     .host = "127.0.0.1",
     .port = 27015,
     .entries = {}},
    // Which lines and words count is the start-up file reader's rule
    // (StartupFilesTest); here only what the window makes of its result.
    {.name = "OtherWord",
     .config = "127.0.0.1\n27016\nnetport\n",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .host = "127.0.0.1",
     .port = 27016,
     .entries = {}},
    {.name = "TwoLines",
     .config = "127.0.0.1\n27015",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .host = "127.0.0.1",
     .port = 27015,
     .entries = {}},
    {.name = "EmptyConfig",
     .config = "",
     .commands = nullptr,
     .title = "Veltrane",
     .loaded = true,
     .rcon = false,
     .host = "0.0.0.0",
     .port = 0,
     .entries = {}},
    {.name = "CommandsEmptyMiddle",
     .config = nullptr,
     .commands = "status\n\nsay\n",
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .host = "0.0.0.0",
     .port = 0,
     .entries = {"status ", " ", "say "}},
    {.name = "CommandsEmptyFile",
     .config = nullptr,
     .commands = "",
     .title = "Veltrane",
     .loaded = false,
     .rcon = false,
     .host = "0.0.0.0",
     .port = 0,
     .entries = {}},
};

void PrintTo(const StartupCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartupFilesTest : public ControllerTest, public testing::WithParamInterface<StartupCase>
{
};
} // namespace

TEST_P(StartupFilesTest, WindowReflectsFiles)
{
    const StartupCase& c = GetParam();
    if (c.config)
        m_folder.Write("config.txt", c.config);
    if (c.commands)
        m_folder.Write("commands.txt", c.commands);
    FrameProbe& frame = MakeFrame();

    EXPECT_EQ(frame.GetTitle(), c.title);
    EXPECT_EQ(frame.m_configLoaded, c.loaded);
    EXPECT_EQ(frame.m_rconMode, c.rcon);
    EXPECT_EQ(frame.m_address.IPAddress(), c.host);
    EXPECT_EQ(frame.m_address.Service(), c.port);
    ASSERT_EQ(frame.m_commandCombo->GetCount(), c.entries.size());
    for (size_t i = 0; i < c.entries.size(); ++i)
        EXPECT_EQ(frame.m_commandCombo->GetString(i), c.entries[i]);
    EXPECT_FALSE(frame.m_netSocket->IsConnected());
    EXPECT_FALSE(frame.m_rconClient->IsConnected());
    EXPECT_TRUE(m_dialogs.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, StartupFilesTest, testing::ValuesIn(STARTUP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });
