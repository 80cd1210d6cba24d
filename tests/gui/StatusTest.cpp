// GetStatus, the status answer in the window, and the kick and ban commands.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "wire/TextConsoleLine.h"
#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"

namespace
{
const char HOSTNAME_LINE[] = "hostname: Veltrane Test Server";

void ExpectStatusShown(FrameProbe& frame)
{
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), HOSTNAME_LINE);
    EXPECT_TRUE(frame.m_mapLabel->GetLabel().StartsWith("map     : de_dust2"));
    EXPECT_TRUE(frame.m_playersLabel->GetLabel().StartsWith("players : "));
    ASSERT_GT(frame.m_playerChoice->GetCount(), 0u);
    for (unsigned i = 0; i < frame.m_playerChoice->GetCount(); ++i)
        EXPECT_TRUE(frame.m_playerChoice->GetString(i).StartsWith("STEAM_"));
    EXPECT_EQ(frame.m_playerChoice->GetSelection(), wxNOT_FOUND);
}

bool HostnameShown(FrameProbe& frame)
{
    return frame.m_hostnameLabel->GetLabel() == HOSTNAME_LINE;
}

// Server Info as the window starts, and as every Connect starts it again.
void ExpectServerInfoUnknown(FrameProbe& frame)
{
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: ?");
    EXPECT_EQ(frame.m_mapLabel->GetLabel(), "map: ?");
    EXPECT_EQ(frame.m_playersLabel->GetLabel(), "players: ?");
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 0u);
    EXPECT_FALSE(frame.m_kickButton->IsEnabled());
    EXPECT_FALSE(frame.m_banButton->IsEnabled());
}
} // namespace

TEST_F(ControllerTest, GetStatusInRConModeParsesBeforeShowing)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.m_commandCombo->SetValue("say ");
    frame.m_argumentText->ChangeValue("something typed");
    wxString hostnameWhenShown;
    frame.m_answerText->Bind(wxEVT_TEXT,
                             [&](wxCommandEvent& event)
                             {
                                 hostnameWhenShown = frame.m_hostnameLabel->GetLabel();
                                 event.Skip();
                             });
    frame.GetStatus();

    ExpectStatusShown(frame);
    EXPECT_EQ(hostnameWhenShown, HOSTNAME_LINE);
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "status");
    EXPECT_EQ(frame.m_argumentText->GetValue(), "");
    EXPECT_TRUE(frame.m_answerText->GetValue().Contains("#end"));
}

TEST_F(ControllerTest, GetStatusInNetportModeParsesOnceTheMarkerArrives)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    frame.GetStatus();
    // Sent; the answer streams in with the socket events that follow.
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: ?");
    ASSERT_TRUE(PumpUntil([&] { return HostnameShown(frame); }));
    ExpectStatusShown(frame);
    // Read no earlier than the chunk that brought the marker.
    EXPECT_TRUE(frame.m_answerText->GetValue().EndsWith("#end\n"))
        << frame.m_answerText->GetValue();
}

// The server writes an answer up to "...#e" and keeps "nd\n" back until the
// next line arrives, which is GetStatus's own: that answer starts with "nd",
// which with the "#e" before it is no end of it. The wait ends at the end of
// its own answer.
TEST_F(ControllerTest, NetportMarkerTornBeforeGetStatusIsNoEndOfItsAnswer)
{
    TestServer server;
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    frame.SendLine("test_status_split", "");
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue().EndsWith("#e"); }));
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: ?");
    frame.GetStatus();
    ASSERT_TRUE(PumpUntil([&] { return HostnameShown(frame); }));
    ExpectStatusShown(frame);
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 4u); // five players, one of them a bot
}

// A Connect refused because a connection is open changes nothing: GetStatus
// still asks the one connection there is, and only its answer fills Server
// Info.
TEST_F(ControllerTest, GetStatusAfterARefusedConnectAsksTheOpenConnection)
{
    TestServer server;
    FrameProbe& frame = MakeFrame();
    m_dialogs.AnswerServer(false, server.NetportPort());
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    ASSERT_TRUE(server.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    m_dialogs.AnswerServer(true, server.RConPort());
    frame.Connect();
    ASSERT_EQ(frame.Status(), "Can't connect: Already connected.");
    EXPECT_FALSE(server.HasLogLine(LOG_RCON_ACCEPT));

    frame.GetStatus();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_hostnameLabel->GetLabel() != "hostname: ?"; }));
    ExpectStatusShown(frame);
}

TEST_F(ControllerTest, GetStatusWithNothingConnected)
{
    FrameProbe& frame = MakeFrame(std::string(), "say\n");
    frame.m_commandCombo->SetValue("say ");
    frame.GetStatus();
    EXPECT_EQ(frame.messages, (std::vector<wxString>{"Can't get status: Not connected."}));
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "say ");
}

TEST_F(ControllerTest, KickAndBanPrepareCommandsForThePickedPlayer)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.GetStatus();
    ASSERT_GT(frame.m_playerChoice->GetCount(), 0u);
    // The first of the server's cast: Alice Smith, STEAM_0:1:1001.
    const wxString id = "STEAM_0:1:1001";
    frame.PickPlayer(0);
    EXPECT_TRUE(frame.m_kickButton->IsEnabled());
    EXPECT_TRUE(frame.m_banButton->IsEnabled());
    // Authentication and "status" took ids 1 and 2.
    ASSERT_EQ(server.CountRConCommands(), 1);

    frame.Kick();
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "kickid ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), id + " kicked by remote console");
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == frame.m_argumentText; }));
    frame.Ban();
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "banid ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), "60 " + id);

    // Nothing was sent before: the kick is the next packet, with id 3.
    frame.Kick();
    frame.Send();
    EXPECT_TRUE(server.HasLogLine(
        LogLineForRConCommand(3, ("kickid " + id + " kicked by remote console").utf8_string())));
    EXPECT_EQ(server.CountRConCommands(), 2);
    EXPECT_TRUE(frame.m_answerText->GetValue().Contains("Kicked"));
}

// Kick and Ban follow the list's selection: a refill leaves nothing picked,
// and nothing to name; the fields keep what was typed.
TEST_F(ControllerTest, KickAndBanAreDisabledAfterARefill)
{
    TestServer server;
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.GetStatus();
    frame.PickPlayer(0);
    ASSERT_TRUE(frame.m_kickButton->IsEnabled());
    ASSERT_TRUE(frame.m_banButton->IsEnabled());
    frame.GetStatus();
    ASSERT_EQ(frame.m_playerChoice->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(frame.m_kickButton->IsEnabled());
    EXPECT_FALSE(frame.m_banButton->IsEnabled());
    frame.m_commandCombo->SetValue("echo ");
    frame.m_argumentText->ChangeValue("kept");

    // A press that reaches the controller all the same prepares nothing.
    frame.Kick();
    EXPECT_EQ(frame.Status(), "Can't kick: No steamid selected.");
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "echo ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), "kept");
}

// The window shows Server Info as the controller's state gives it; a label
// shows its text as it is.
TEST_F(ControllerTest, ServerInfoIsRenderedAsTheStateGivesIt)
{
    FrameProbe& frame = MakeFrame();
    WindowState state = frame.shown;
    state.hostnameLabel = "hostname: A & B";
    state.mapLabel = "map     : cs_office";
    state.playersLabel = "players : 1 (8 max)";
    state.players = {"STEAM_0:1:5 \"Two Words\""};
    frame.Render(state);
    EXPECT_EQ(frame.m_hostnameLabel->GetLabelText(), "hostname: A & B"); // '&' is no mnemonic
    EXPECT_EQ(frame.m_mapLabel->GetLabel(), "map     : cs_office");
    EXPECT_EQ(frame.m_playersLabel->GetLabel(), "players : 1 (8 max)");
    ASSERT_EQ(frame.m_playerChoice->GetCount(), 1u);
    EXPECT_EQ(frame.m_playerChoice->GetString(0), "STEAM_0:1:5 \"Two Words\"");
    EXPECT_EQ(frame.m_playerChoice->GetSelection(), wxNOT_FOUND);

    state.selectedPlayer = 0;
    frame.Render(state);
    EXPECT_EQ(frame.m_playerChoice->GetSelection(), 0);
    state.hostnameLabel.clear();
    state.players.clear();
    state.selectedPlayer = wxNOT_FOUND;
    frame.Render(state);
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "");
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 0u);
}

// GetStatus while an rcon command still waits for its answer: the fields show
// the status command, the send itself is refused by the disabled button, and
// the answer of the running command is left alone. GetStatus once the exchange
// is over sends "status" and reads its answer. The server answers no end
// marker, so the exchange lasts the second of silence after the echo.
TEST_F(ControllerTest, GetStatusDuringAnRConExchangeLeavesThatAnswerAlone)
{
    TestServer server({"--end-marker", "none"});
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.m_commandCombo->SetValue("echo ");
    frame.m_argumentText->ChangeValue("hostname: from the running command");
    wxTimer nested;
    bool nestedRan = false;
    nested.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    frame.GetStatus();
                    EXPECT_EQ(frame.m_commandCombo->GetValue(), "status");
                    EXPECT_EQ(frame.m_argumentText->GetValue(), "");
                    nestedRan = true;
                });
    nested.StartOnce(300);
    frame.Send();
    ASSERT_TRUE(nestedRan);
    EXPECT_EQ(server.CountRConCommands(), 1);
    EXPECT_EQ(frame.m_answerText->GetValue(), "hostname: from the running command\n");
    ExpectServerInfoUnknown(frame);

    frame.GetStatus();
    EXPECT_TRUE(server.HasLogLine(LogLineForRConCommand(3, "status")));
    ExpectStatusShown(frame);
}

// A Connect, whichever way it is made and whether or not it succeeds, starts
// Server Info again: the players of the server before are no players here.
TEST_F(ControllerTest, EveryConnectStartsServerInfoAgain)
{
    TestServer server;
    int closedPort;
    {
        TestServer gone;
        closedPort = gone.RConPort();
    }
    m_folder.Write("servers.txt", "127.0.0.1 " + std::to_string(server.RConPort()) +
                                      " rcon Listed\n127.0.0.1 " + std::to_string(closedPort) +
                                      " rcon Gone\n");
    FrameProbe& frame = MakeFrame(ConfigText(server.RConPort(), "rcon"));
    const int listedId = frame.m_serverMenu->FindItem(
        "Listed  (127.0.0.1:" + std::to_string(server.RConPort()) + " rcon)");
    const int goneId =
        frame.m_serverMenu->FindItem("Gone  (127.0.0.1:" + std::to_string(closedPort) + " rcon)");
    ASSERT_NE(listedId, wxNOT_FOUND);
    ASSERT_NE(goneId, wxNOT_FOUND);
    ExpectServerInfoUnknown(frame);
    const wxString password = wxString::FromUTF8(server.Password());
    const struct
    {
        const char* name;
        std::function<void()> connect;
        const char* status;
    } ways[] = {
        {"Connect", [&] { frame.Connect(); }, "RCON connected."},
        {"Connect to", [&] { frame.Menu(listedId); }, "RCON connected."},
        {"Connect to a server that is gone", [&] { frame.Menu(goneId); }, "Unable to connect."},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        frame.Disconnect();
        m_dialogs.AnswerPassword(password);
        frame.Connect();
        frame.GetStatus();
        ASSERT_TRUE(HostnameShown(frame));
        frame.PickPlayer(0);
        ASSERT_TRUE(frame.m_kickButton->IsEnabled());
        frame.Disconnect();

        m_dialogs.AnswerPassword(password);
        way.connect();
        EXPECT_EQ(frame.Status(), way.status);
        ExpectServerInfoUnknown(frame);
    }

    // Without config.txt the questions come first, and then the same.
    ScriptedDialogs dialogs;
    StartupFolder empty;
    FrameProbe* asking = new FrameProbe(&dialogs, empty.Path());
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        dialogs.AnswerServer(true, server.RConPort());
        dialogs.AnswerPassword(password);
        asking->Connect();
        EXPECT_EQ(asking->Status(), "RCON connected.");
        ExpectServerInfoUnknown(*asking);
        asking->GetStatus();
        ASSERT_TRUE(HostnameShown(*asking));
        asking->PickPlayer(0);
        asking->Disconnect();
    }
    asking->Destroy();
}

namespace
{
// In every game's cast a player copies another player's id into their name;
// kick and ban must name the imitator by the id from the id's own column.
struct ImitatorCase
{
    const char* game;
    const char* shown; // the imitator's entry
    const char* id;    // what kickid and banid must be given
    int userId;
    const char* name;
};

void PrintTo(const ImitatorCase& c, std::ostream* out)
{
    *out << c.game;
}

class ImitatingNameTest : public ControllerTest, public testing::WithParamInterface<ImitatorCase>
{
};

int IndexOf(const wxChoice& choice, const wxString& shown)
{
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        if (choice.GetString(i) == shown)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}
} // namespace

TEST_P(ImitatingNameTest, KickAndBanNameTheIdFromItsColumn)
{
    const ImitatorCase& c = GetParam();
    TestServer server({"--game", c.game});
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.GetStatus();
    const int index = IndexOf(*frame.m_playerChoice, wxString::FromUTF8(c.shown));
    ASSERT_NE(index, wxNOT_FOUND) << c.shown;
    frame.PickPlayer(index);

    frame.Kick();
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "kickid ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), wxString(c.id) + " kicked by remote console");
    frame.Ban();
    EXPECT_EQ(frame.m_commandCombo->GetValue(), "banid ");
    EXPECT_EQ(frame.m_argumentText->GetValue(), "60 " + wxString(c.id));
    frame.Send();
    EXPECT_TRUE(server.WaitForLogLine(
        PlayerRemovedLogLine(LOG_PLAYER_BANNED, c.id, c.userId, c.name), 3000));
    EXPECT_EQ(server.CountLogLines(LOG_PLAYER_BANNED), 1);
    EXPECT_EQ(server.CountLogLines(LOG_PLAYER_KICKED), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ImitatingNameTest,
    testing::Values(ImitatorCase{.game = "csgo",
                                 .shown = "STEAM_1:0:11111 \"STEAM_1:1:99999 x\"",
                                 .id = "STEAM_1:0:11111",
                                 .userId = 4,
                                 .name = "STEAM_1:1:99999 x"},
                    ImitatorCase{.game = "l4d2",
                                 .shown = "STEAM_1:0:31111 \"STEAM_1:1:99999 x\"",
                                 .id = "STEAM_1:0:31111",
                                 .userId = 3,
                                 .name = "STEAM_1:1:99999 x"},
                    ImitatorCase{.game = "tf2",
                                 .shown = "[U:1:1001] \"[U:1:7] fake\"",
                                 .id = "[U:1:1001]",
                                 .userId = 4,
                                 .name = "[U:1:7] fake"},
                    ImitatorCase{.game = "gmod",
                                 .shown = "STEAM_0:0:12345 \"STEAM_0:1:99999 x\"",
                                 .id = "STEAM_0:0:12345",
                                 .userId = 4,
                                 .name = "STEAM_0:1:99999 x"},
                    ImitatorCase{.game = "cs2",
                                 .shown = "3 '2 STEAM_1:1:99999'",
                                 .id = "3",
                                 .userId = 3,
                                 .name = "2 STEAM_1:1:99999"}),
    [](const testing::TestParamInfo<ImitatorCase>& info) { return std::string(info.param.game); });

namespace
{
// Netport answers that end with "#end", longer than one 1024-byte chunk.
struct NetportShapeCase
{
    const char* game;
    const char* hostname;
    const char* map;
    const char* players;
    const char* imitator; // one entry, written out
};

void PrintTo(const NetportShapeCase& c, std::ostream* out)
{
    *out << c.game;
}

class NetportShapeTest : public ControllerTest, public testing::WithParamInterface<NetportShapeCase>
{
};
} // namespace

TEST_P(NetportShapeTest, StatusCollectedOverChunksUntilTheMarker)
{
    const NetportShapeCase& c = GetParam();
    TestServer server({"--game", c.game, "--players", "12"});
    FrameProbe& frame = ConnectedNetportFrame(server);
    frame.SettleConsole();
    frame.GetStatus();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_hostnameLabel->GetLabel() == c.hostname; }));
    // Longer than one read of the console socket.
    EXPECT_GT(frame.m_answerText->GetValue().length(), CONSOLE_CHUNK_BYTES);
    EXPECT_EQ(frame.m_mapLabel->GetLabel(), c.map);
    EXPECT_EQ(frame.m_playersLabel->GetLabel(), c.players);
    // Four players of the cast and seven made up; the bot is left out.
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 11u);
    EXPECT_NE(IndexOf(*frame.m_playerChoice, c.imitator), wxNOT_FOUND) << c.imitator;
}

INSTANTIATE_TEST_SUITE_P(
    Games, NetportShapeTest,
    testing::Values(
        NetportShapeCase{.game = "csgo",
                         .hostname = "hostname: Veltrane Test Server",
                         .map = "map     : de_dust2",
                         .players = "players : 11 humans, 1 bots (16/0 max) (not hibernating)",
                         .imitator = "STEAM_1:0:11111 \"STEAM_1:1:99999 x\""},
        NetportShapeCase{
            .game = "cs2",
            .hostname = "hostname : Veltrane Test Server",
            .map = "map     : de_dust2",
            .players = "players  : 11 humans, 1 bots (0 max) (not hibernating) (unreserved)",
            .imitator = "3 '2 STEAM_1:1:99999'"}),
    [](const testing::TestParamInfo<NetportShapeCase>& info)
    { return std::string(info.param.game); });

// A full CS2 server's status is one packet of more than 4096 bytes, which the
// client takes whole from a server that logged it in as CS2 does.
TEST_F(ControllerTest, GetStatusOfAFullCs2ServerListsEveryPlayer)
{
    TestServer server({"--game", "cs2", "--players", "64"});
    FrameProbe& frame = ConnectedRConFrame(server);
    frame.GetStatus();
    EXPECT_EQ(frame.m_mapLabel->GetLabel(), "map     : de_dust2");
    // 64 players, one of them the bot Solman, and a slot still connecting.
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 63u);
    EXPECT_EQ(frame.m_playerChoice->GetString(62), "74 'Player 64'");
    EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
}
