// The console controller's rules, with a transport and a window of the test's
// own: no display, no server, no event loop. Each test plays the transport's
// events in the order a server would cause them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/ConsoleController.h"
#include "tests/support/PrintWxString.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestTables.h"

namespace
{
// What the controller asked of its transport.
class FakeTransport : public Transport
{
public:
    void Open(const wxSockAddress& address) override
    {
        opened = true;
        openedAt = static_cast<const wxIPV4address&>(address).IPAddress() + ":" +
                   wxString::Format("%u", static_cast<const wxIPV4address&>(address).Service());
    }
    void LogIn(const wxString& password) override { passwords.push_back(password); }
    size_t ExcessBytes(const wxString& line) const override
    {
        return line.length() > mostBytes ? line.length() - mostBytes : 0;
    }
    SendOutcome Send(const wxString& line) override
    {
        sent.push_back(line);
        return connected ? answers : SendOutcome::NotConnected;
    }
    void Close() override
    {
        ++closes;
        connected = false;
    }
    bool IsConnected() const override { return connected; }

    bool opened = false;
    wxString openedAt;
    std::vector<wxString> passwords;
    std::vector<wxString> sent;
    int closes = 0;
    bool connected = false;
    SendOutcome answers = SendOutcome::AnswerComing; // Written for a console
    size_t mostBytes = 4096;
};

// What the controller showed.
class FakeView : public ConsoleView
{
public:
    void Render(const WindowState& state) override { shown = state; }
    CommandLine TypedLine() const override { return fields; }
    void ShowLine(const CommandLine& line, bool focusArgument) override
    {
        fields = line;
        argumentFocused = focusArgument;
    }
    void ClearArgument() override { fields.argument.clear(); }
    void SetCommandWords(const std::vector<wxString>& words) override { commandWords = words; }
    void ListServers(const std::vector<wxString>& labels) override { servers = labels; }
    void AppendAnswer(const wxString& text) override { pane += text; }
    void StreamText(const wxString& text) override { pane += text; }
    void StreamLines(const wxString& text) override { pane += "[" + text + "]"; }
    void StartOnNewLine() override {}
    void SetQuestionOpen(bool) override {}
    wxWindow* DialogParent() override { return nullptr; }
    void EndProgram() override { ended = true; }

    WindowState shown;
    CommandLine fields;
    bool argumentFocused = false;
    std::vector<wxString> commandWords;
    std::vector<wxString> servers;
    wxString pane;
    bool ended = false;
};

// A start-up folder with config.txt naming `word` on loopback; no config.txt
// for an empty word.
class StartupFiles
{
public:
    explicit StartupFiles(const std::string& word)
    {
        char pattern[] = "/tmp/veltrane-controller-XXXXXX";
        m_path = mkdtemp(pattern);
        if (!word.empty())
            Write("config.txt", "127.0.0.1\n27015\n" + word + "\n");
    }
    ~StartupFiles()
    {
        std::remove((m_path + "/config.txt").c_str());
        std::remove((m_path + "/servers.txt").c_str());
        rmdir(m_path.c_str());
    }
    void Write(const std::string& name, const std::string& text) const
    {
        FILE* file = std::fopen((m_path + "/" + name).c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    wxString Path() const { return wxString::FromUTF8(m_path); }

private:
    std::string m_path;
};

class ControllerRules : public testing::Test
{
protected:
    // A controller over config.txt naming `word`, its transports the test's.
    ConsoleController& Make(const std::string& word)
    {
        m_files = std::make_unique<StartupFiles>(word);
        return Started();
    }
    ConsoleController& Started()
    {
        m_controller = std::make_unique<ConsoleController>(
            m_view, m_dialogs,
            [this](const Dialect&, TransportListener& listener)
            {
                auto transport = std::make_unique<FakeTransport>();
                m_transports.push_back(transport.get());
                m_listener = &listener;
                return std::unique_ptr<Transport>(std::move(transport));
            });
        m_controller->ReadStartupFiles(m_files->Path());
        return *m_controller;
    }
    FakeTransport& Last() { return *m_transports.back(); }
    TransportListener& Events() { return *m_listener; }

    // Connect, the password asked for and given, the login accepted.
    void LoggedIn(const std::string& word)
    {
        Make(word);
        m_dialogs.AnswerPassword("secret");
        m_controller->OnConnect();
        Last().connected = true;
        if (word != "rcon")
        {
            Last().answers = SendOutcome::Written;
            Events().OnConnected();
        }
        Events().OnPasswordWanted();
        Events().OnLogin(LoginOutcome::Accepted);
    }

    FakeView m_view;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<StartupFiles> m_files;
    std::unique_ptr<ConsoleController> m_controller;
    std::vector<FakeTransport*> m_transports;
    TransportListener* m_listener = nullptr;
};

const char STATUS_ANSWER[] = "hostname: Test\n"
                             "map     : de_dust2\n"
                             "players : 2 (8 max)\n"
                             "# userid name uniqueid connected ping loss state rate adr\n"
                             "#  2 \"STEAM_1:0:99999\" STEAM_1:0:11111 01:00 50 0 active 1 a\n"
                             "#  3 \"Bob\" STEAM_1:0:22222 01:00 50 0 active 1 a\n"
                             "#end\n";

TEST_F(ControllerRules, RConConnectAsksThePasswordThenLogsInWithIt)
{
    Make("rcon");
    m_dialogs.AnswerPassword("secret");
    m_controller->OnConnect();
    EXPECT_TRUE(Last().opened);
    EXPECT_EQ(Last().openedAt, "127.0.0.1:27015");
    EXPECT_TRUE(m_view.shown.connecting);
    Last().connected = true;
    Events().OnPasswordWanted();
    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].message, "Please enter RCON password for 127.0.0.1");
    EXPECT_EQ(Last().passwords, std::vector<wxString>{"secret"});
    Events().OnLogin(LoginOutcome::Accepted);
    EXPECT_EQ(m_view.shown.status, "RCON connected.");
    EXPECT_TRUE(m_view.shown.canSend);
    EXPECT_FALSE(m_view.shown.connecting);
    EXPECT_EQ(m_view.shown.title, "Veltrane (rcon Mode)");
}

// Cancel takes a Connect back: nothing goes to the server, not even an empty
// password; a console connection already open is closed again.
TEST_F(ControllerRules, CancelInThePasswordDialogSendsNothing)
{
    for (const std::string word : {"rcon", "netport", "teeworlds"})
    {
        SCOPED_TRACE(word);
        Make(word);
        m_dialogs.AnswerPassword(ScriptedDialogs::CANCEL);
        m_controller->OnConnect();
        const bool console = word != "rcon";
        Last().connected = console;
        if (console)
            Events().OnConnected();
        Events().OnPasswordWanted();
        EXPECT_TRUE(Last().passwords.empty());
        EXPECT_TRUE(Last().sent.empty());
        EXPECT_FALSE(Last().IsConnected());
        EXPECT_FALSE(m_view.shown.canSend);
        EXPECT_FALSE(m_view.shown.connecting);
        EXPECT_EQ(m_view.shown.status, console ? "Disconnected." : "");
    }
}

TEST_F(ControllerRules, ConnectWhileConnectedIsRefusedAndChangesNothing)
{
    LoggedIn("rcon");
    const WindowState before = m_view.shown;
    m_controller->OnConnect();
    EXPECT_EQ(m_transports.size(), 1u);
    EXPECT_EQ(m_view.shown.status, "Can't connect RCON: Already connected.");
    EXPECT_EQ(m_view.shown.title, before.title);
    EXPECT_TRUE(m_view.shown.canSend);
    // The one connection is the one that answers.
    m_view.fields = {"status", ""};
    m_controller->OnSend();
    EXPECT_EQ(Last().sent, std::vector<wxString>{"status"});
}

// A window holds one connection: a Connect while one is open or being made is
// refused whatever it names, after the three questions where there is no
// config.txt, and changes nothing: no second transport, the same title, and
// the list command still goes to the one connection. Disconnect closes it.
struct RefusedConnectCase
{
    const char* name;
    std::string word;    // config.txt's; empty for none
    std::string servers; // servers.txt
    // The first connection: Connect (or Connect to the first listed server),
    // left at the password question or logged in.
    bool listed;
    bool loggedIn;
    // Then: Connect, or Connect to the first listed server.
    bool thenListed;
    wxString refusal = {};
    wxString title = {};
    wxString listCommand = {};
};

void PrintTo(const RefusedConnectCase& c, std::ostream* out)
{
    *out << c.name;
}

class RefusedConnect : public ControllerRules,
                       public testing::WithParamInterface<RefusedConnectCase>
{
protected:
    void Connect(bool listed)
    {
        if (GetParam().word.empty() && !listed)
            m_dialogs.AnswerServer(false, 27016);
        if (listed)
            m_controller->OnConnectTo(0);
        else
            m_controller->OnConnect();
    }
};

TEST_P(RefusedConnect, ChangesNothingAndDisconnectClosesTheOneConnection)
{
    const RefusedConnectCase& c = GetParam();
    m_files = std::make_unique<StartupFiles>(c.word);
    m_files->Write("servers.txt", c.servers);
    Started();
    m_dialogs.AnswerPassword("secret");
    Connect(c.listed);
    Last().connected = true;
    Events().OnConnected();
    Events().OnPasswordWanted();
    if (c.loggedIn)
        Events().OnLogin(LoginOutcome::Accepted);
    const WindowState before = m_view.shown;
    const size_t questions = m_dialogs.asked.size();

    Connect(c.thenListed);
    EXPECT_EQ(m_transports.size(), 1u);
    EXPECT_EQ(m_transports[0]->closes, 0);
    EXPECT_EQ(m_view.shown.status, c.refusal);
    EXPECT_EQ(m_view.shown.title, c.title);
    EXPECT_EQ(m_view.shown.title, before.title);
    EXPECT_EQ(m_view.shown.canSend, before.canSend);
    const bool askedThree = c.word.empty() && !c.thenListed;
    EXPECT_EQ(m_dialogs.asked.size(), questions + (askedThree ? 3 : 0));
    if (c.loggedIn)
    {
        m_controller->OnGetStatus();
        EXPECT_EQ(Last().sent, std::vector<wxString>{c.listCommand});
    }

    m_controller->OnDisconnect();
    EXPECT_EQ(m_transports.size(), 1u);
    EXPECT_EQ(Last().closes, 1);
    EXPECT_FALSE(m_view.shown.canSend);
    EXPECT_FALSE(m_view.shown.connecting);
}

const char MINECRAFT_LISTED[] = "127.0.0.1 25575 minecraft Survival\n";

const RefusedConnectCase REFUSED_CONNECT_CASES[] = {
    {.name = "ConnectWhileTheLoginIsUnderWay",
     .word = "rcon",
     .servers = MINECRAFT_LISTED,
     .listed = false,
     .loggedIn = false,
     .thenListed = false,
     .refusal = "Can't connect RCON: Already connected.",
     .title = "Veltrane (rcon Mode)"},
    {.name = "ConnectWhileConnectedToAListedServerOfAnotherGame",
     .word = "rcon",
     .servers = MINECRAFT_LISTED,
     .listed = true,
     .loggedIn = true,
     .thenListed = false,
     .refusal = "Can't connect RCON: Already connected.",
     .title = "Veltrane (Minecraft) - Survival",
     .listCommand = "list"},
    {.name = "ConnectToAListedServerWhileConnectedOverNetport",
     .word = "netport",
     .servers = MINECRAFT_LISTED,
     .listed = false,
     .loggedIn = true,
     .thenListed = true,
     .refusal = "Can't connect: Already connected.",
     .title = "Veltrane",
     .listCommand = "status"},
    {.name = "ConnectToAListedServerWhileConnectedToIt",
     .word = "netport",
     .servers = MINECRAFT_LISTED,
     .listed = true,
     .loggedIn = true,
     .thenListed = true,
     .refusal = "Can't connect RCON: Already connected.",
     .title = "Veltrane (Minecraft) - Survival",
     .listCommand = "list"},
    {.name = "ConnectWithoutConfigAsksTheThreeQuestionsThenRefuses",
     .word = "",
     .servers = MINECRAFT_LISTED,
     .listed = false,
     .loggedIn = true,
     .thenListed = false,
     .refusal = "Can't connect: Already connected.",
     .title = "Veltrane",
     .listCommand = "status"},
};

INSTANTIATE_TEST_SUITE_P(OneConnection, RefusedConnect, testing::ValuesIn(REFUSED_CONNECT_CASES),
                         CaseName);

TEST_F(ControllerRules, SendIsDisabledWhileAnAnswerIsAwaited)
{
    LoggedIn("rcon");
    m_view.fields = {"say ", "one"};
    m_controller->OnSend();
    EXPECT_FALSE(m_view.shown.canSend);
    EXPECT_EQ(m_view.shown.status, "Waiting for answer...");
    m_controller->OnSend();
    EXPECT_EQ(Last().sent, std::vector<wxString>{"say one"});
    Events().OnAnswer({"one\n"});
    EXPECT_TRUE(m_view.shown.canSend);
    EXPECT_EQ(m_view.shown.status, "");
    EXPECT_EQ(m_view.pane, "one\n");
}

// GetStatus while another command's answer is awaited only fills the fields:
// that answer is no list answer.
TEST_F(ControllerRules, TheListIsReadOnlyFromTheAnswerToItsOwnCommand)
{
    LoggedIn("rcon");
    m_view.fields = {"echo ", "x"};
    m_controller->OnSend();
    m_controller->OnGetStatus();
    EXPECT_EQ(m_view.fields.command, "status");
    Events().OnAnswer({STATUS_ANSWER});
    EXPECT_EQ(m_view.shown.hostnameLabel, "hostname: ?");
    EXPECT_TRUE(m_view.shown.players.empty());

    m_controller->OnGetStatus();
    EXPECT_EQ(Last().sent.back(), "status");
    Events().OnAnswer({STATUS_ANSWER});
    EXPECT_EQ(m_view.shown.hostnameLabel, "hostname: Test");
    EXPECT_EQ(m_view.shown.players.size(), 2u);
}

TEST_F(ControllerRules, KickNamesTheIdColumnNotANameThatLooksLikeAnId)
{
    LoggedIn("rcon");
    m_controller->OnGetStatus();
    Events().OnAnswer({STATUS_ANSWER});
    m_controller->OnPlayerSelected(0);
    EXPECT_TRUE(m_view.shown.canKick);
    m_controller->OnKick();
    EXPECT_EQ(m_view.fields.Text(), "kickid STEAM_1:0:11111 kicked by remote console");
    EXPECT_TRUE(m_view.argumentFocused);
    m_controller->OnBan();
    EXPECT_EQ(m_view.fields.Text(), "banid 60 STEAM_1:0:11111");
}

// Kick and Ban follow the list's selection: a new list leaves nothing picked,
// so they are disabled, whatever the list holds.
TEST_F(ControllerRules, KickAndBanFollowTheListsSelection)
{
    LoggedIn("rcon");
    m_controller->OnGetStatus();
    Events().OnAnswer({STATUS_ANSWER});
    m_controller->OnPlayerSelected(1);
    EXPECT_TRUE(m_view.shown.canKick);
    EXPECT_TRUE(m_view.shown.canBan);
    for (const char* const answer : {STATUS_ANSWER, "hostname: Test\n#end\n"})
    {
        SCOPED_TRACE(answer);
        m_controller->OnGetStatus();
        Events().OnAnswer({answer});
        EXPECT_FALSE(m_view.shown.canKick);
        EXPECT_FALSE(m_view.shown.canBan);
        EXPECT_EQ(m_view.shown.selectedPlayer, -1);
    }
    EXPECT_TRUE(m_view.shown.players.empty());
}

// The list's end echo carries a token nobody knows before the request: a
// chat line that holds the echo's words is a line of the answer, never its
// end, and each request has a token of its own.
TEST_F(ControllerRules, TheEndEchoCarriesAFreshTokenAndChatCannotEndTheList)
{
    LoggedIn("teeworlds");
    m_controller->OnGetStatus();
    ASSERT_EQ(Last().sent.size(), 2u);
    EXPECT_EQ(Last().sent[0], "status");
    const wxString echo = Last().sent[1];
    const wxString words = "echo Veltrane: end of the player list ";
    ASSERT_TRUE(echo.StartsWith(words)) << echo;
    const wxString token = echo.substr(words.length());
    EXPECT_EQ(token.length(), 8u);
    EXPECT_TRUE(token.find_first_not_of("0123456789abcdef") == wxString::npos) << token;

    Events().OnConsoleText("[12:00:00][chat]: 2:-2:Eve: Veltrane: end of the player list\n"
                           "[12:00:00][chat]: 2:-2:Eve: Veltrane: end of the player list " +
                           token + "x\n");
    EXPECT_EQ(m_view.shown.playersLabel, "players: ?");
    Events().OnConsoleText("[12:00:00][server]: id=0 addr=192.0.2.10:53045 client=705 name='Alice' "
                           "score=3 \n[12:00:00][Console]: Veltrane: end of the player list " +
                           token + "\n");
    EXPECT_EQ(m_view.shown.playersLabel, "players: 1");

    m_controller->OnGetStatus();
    EXPECT_NE(Last().sent.back(), echo);
}

// While the admin reads in the pane, streamed output waits, and the status bar
// says how much; the words go once it is shown, unless others replaced them.
TEST_F(ControllerRules, HeldOutputIsSaidUntilItIsShown)
{
    LoggedIn("netport");
    m_controller->OnOutputHeld(1);
    EXPECT_EQ(m_view.shown.status, "Output paused while you read the answers: 1 line waits.");
    m_controller->OnOutputHeld(7);
    EXPECT_EQ(m_view.shown.status, "Output paused while you read the answers: 7 lines wait.");
    m_controller->OnOutputHeld(0);
    EXPECT_EQ(m_view.shown.status, "");

    m_controller->OnOutputHeld(2);
    m_controller->OnFound(false, false, "needle");
    m_controller->OnOutputHeld(0);
    EXPECT_EQ(m_view.shown.status, "Not found: \"needle\"");
}

// A console that never asks for its password is said to within a few seconds;
// the password stays unsent, and Disconnect closes the connection.
TEST_F(ControllerRules, AConsoleThatNeverAsksForThePasswordIsSaidToAndCanBeLeft)
{
    Make("7dtd");
    m_dialogs.AnswerPassword("secret");
    m_controller->OnConnect();
    Last().connected = true;
    Last().answers = SendOutcome::Written;
    Events().OnConnected();
    Events().OnPasswordWanted();
    Events().OnNotice(TransportNotice::PasswordNotAsked);
    EXPECT_EQ(m_view.shown.status,
              "The server has not asked for a password: is this the console's port and word?");
    EXPECT_FALSE(m_view.shown.canSend);
    m_controller->OnDisconnect();
    EXPECT_EQ(Last().closes, 1);
    EXPECT_EQ(m_view.shown.status, "Disconnected.");
    EXPECT_TRUE(Last().sent.empty());
}

TEST_F(ControllerRules, QuitDuringAnExchangeEndsAtOnce)
{
    LoggedIn("rcon");
    m_view.fields = {"status", ""};
    m_controller->OnSend();
    m_controller->OnQuit();
    EXPECT_TRUE(m_view.ended);
    EXPECT_EQ(Last().closes, 1);
}

struct AnswerCase
{
    const char* name;
    Answer answer;
    wxString pane;
    wxString status;
    bool canSend;
};

class ControllerAnswers : public ControllerRules, public testing::WithParamInterface<AnswerCase>
{
};

// How an exchange ended decides what the pane and the status bar say; the
// words are the controller's, never the transport's.
TEST_P(ControllerAnswers, ShowTheirEnd)
{
    const AnswerCase& c = GetParam();
    LoggedIn("rcon");
    m_view.fields = {"status", ""};
    m_controller->OnSend();
    if (c.answer.end != AnswerEnd::EndSign && c.answer.end != AnswerEnd::Silence)
        Last().connected = false;
    Events().OnAnswer(c.answer);
    EXPECT_EQ(m_view.pane, c.pane);
    EXPECT_EQ(m_view.shown.status, c.status);
    EXPECT_EQ(m_view.shown.canSend, c.canSend);
}

const AnswerCase ANSWER_CASES[] = {
    {.name = "Whole", .answer = {"text\n"}, .pane = "text\n", .status = "", .canSend = true},
    // The client gave the connection up: the next Send says why nothing goes.
    {.name = "Refused",
     .answer = {.text = "", .end = AnswerEnd::Refused},
     .pane = "ERROR: No authentication.",
     .status = "",
     .canSend = true},
    {.name = "BadSize",
     .answer = {.text = "", .end = AnswerEnd::BadSize, .badSize = 5000},
     .pane = "Recieved invalid packet size 5000.\n",
     .status = "",
     .canSend = true},
    {.name = "LostBeforeAnyPacket",
     .answer = {.text = "", .end = AnswerEnd::Lost, .nothingFramed = true},
     .pane = "Recieved invalid packet size 0.\n",
     .status = "Connection lost.",
     .canSend = false},
    {.name = "Cut",
     .answer = {.text = "abc", .droppedBytes = 12},
     .pane = "abc\n[12 more bytes of this answer were not kept]\n",
     .status = "",
     .canSend = true},
};

INSTANTIATE_TEST_SUITE_P(Ends, ControllerAnswers, testing::ValuesIn(ANSWER_CASES), CaseName);

TEST_F(ControllerRules, AfterARefusedCommandSendSaysNotConnected)
{
    LoggedIn("rcon");
    m_view.fields = {"status", ""};
    m_controller->OnSend();
    Last().connected = false;
    Events().OnAnswer({.text = "", .end = AnswerEnd::Refused});
    m_controller->OnSend();
    EXPECT_EQ(m_view.shown.status, "Can't execute RCON command: Not connected.");
    EXPECT_EQ(Last().sent.size(), 1u);
}

TEST_F(ControllerRules, ATooLongLineIsNotSent)
{
    LoggedIn("rcon");
    Last().mostBytes = 4;
    m_view.fields = {"status", ""};
    m_controller->OnSend();
    EXPECT_TRUE(Last().sent.empty());
    EXPECT_EQ(m_view.shown.status, "Not sent: the command is 2 bytes too long for this server.");
    EXPECT_TRUE(m_view.shown.canSend);
}

// A console's list answer streams: it is read once its end text has come, or
// after a quiet second for a console that prints none.
TEST_F(ControllerRules, AConsoleListAnswerEndsAtItsEndText)
{
    LoggedIn("netport");
    m_controller->OnGetStatus();
    EXPECT_EQ(Last().sent.back(), "status");
    Events().OnConsoleText(wxString(STATUS_ANSWER).substr(0, 70));
    EXPECT_EQ(m_view.shown.hostnameLabel, "hostname: ?");
    Events().OnConsoleText(wxString(STATUS_ANSWER).substr(70));
    EXPECT_EQ(m_view.shown.hostnameLabel, "hostname: Test");
}

TEST_F(ControllerRules, ALostConnectionDisablesSendAndSaysSo)
{
    LoggedIn("netport");
    Last().connected = false;
    Events().OnLost();
    EXPECT_EQ(m_view.shown.status, "Connection lost.");
    EXPECT_FALSE(m_view.shown.canSend);
    m_controller->OnConnect();
    EXPECT_EQ(m_transports.size(), 2u);
}
} // namespace
