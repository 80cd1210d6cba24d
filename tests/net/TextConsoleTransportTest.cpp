// The text-console transport over real loopback sockets: against the
// substitute server's consoles (netport, Teeworlds, 7 Days to Die), and
// against small servers the test plays itself where the moment of the
// server's first words is the point. Each test pumps the toolkit's loop until
// what it waits for has been reported.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <vector>

#include "tests/desktop/PollUntil.h"
#include "tests/desktop/TestPasswords.h"
#include "tests/net/GameDialects.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/RealGameServer.h"
#include "tests/support/TestServer.h"
#include "tests/support/TestTables.h"
#include "transport/textconsole/TextConsoleTransport.h"

namespace
{
using Events = std::vector<std::string>;

const std::string TEXT = "text:";

bool IsTextEvent(const std::string& event)
{
    return event.compare(0, TEXT.size(), TEXT) == 0;
}

const char* LoginWord(LoginOutcome outcome)
{
    switch (outcome)
    {
    case LoginOutcome::Accepted:
        return "accepted";
    case LoginOutcome::Refused:
        return "refused";
    case LoginOutcome::Banned:
        return "banned";
    case LoginOutcome::NoAnswer:
        return "no answer";
    case LoginOutcome::Unreachable:
        return "unreachable";
    }
    return "?";
}

// What a transport reports, one word an event ("connected", "password
// wanted", "accepted", "lost", "quiet", "password not asked", ...), a text as
// "text:" and what it says.
class RecordingListener : public TransportListener
{
public:
    void OnConnected() override { Record("connected"); }
    void OnPasswordWanted() override { Record("password wanted"); }
    void OnLogin(LoginOutcome outcome) override { Record(LoginWord(outcome)); }
    void OnAnswer(const Answer&) override { Record("answer"); }
    void OnConsoleText(const wxString& text) override { Record(TEXT + text.utf8_string()); }
    void OnUnaskedText(const wxString&) override { Record("unasked text"); }
    void OnGaveUp(GaveUp, int32_t) override { Record("gave up"); }
    void OnLost() override { Record("lost"); }
    void OnQuiet() override { Record("quiet"); }
    void OnNotice(TransportNotice) override { Record("password not asked"); }

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Every text, joined.
    std::string Text() const
    {
        std::string text;
        for (const std::string& event : events)
            if (IsTextEvent(event))
                text += event.substr(TEXT.size());
        return text;
    }
    // The events in order, with the texts between two other events joined
    // (the network cuts them anywhere) and without the quiet second's ticks.
    Events Reported() const
    {
        Events reported;
        for (const std::string& event : events)
        {
            if (event == "quiet")
                continue;
            if (IsTextEvent(event) && !reported.empty() && IsTextEvent(reported.back()))
                reported.back() += event.substr(TEXT.size());
            else
                reported.push_back(event);
        }
        return reported;
    }

    bool WaitFor(const std::string& event, int timeoutMs = 5000)
    {
        return PumpUntil([&] { return Count(event) > 0; }, timeoutMs);
    }
    bool WaitForText(const std::string& part)
    {
        return PumpUntil([&] { return Text().find(part) != std::string::npos; });
    }

    Events events;
    // What the owner does on each event, once it is recorded.
    std::function<void(const std::string& event)> onEvent;

private:
    void Record(const std::string& event)
    {
        events.push_back(event);
        if (onEvent)
            onEvent(event);
    }
};

// A transport of one dialect and what it reported.
struct Console
{
    explicit Console(const TextConsoleDialect& dialect) : transport(dialect, listener) {}

    void Open(int port) { transport.Open(Loopback(port)); }
    // Gives `password` as soon as the transport asks for it.
    void LogInWhenAsked(const std::string& password)
    {
        listener.onEvent = [this, password](const std::string& event)
        {
            if (event == "password wanted")
                transport.LogIn(wxString::FromUTF8(password));
        };
    }

    RecordingListener listener;
    TextConsoleTransport transport;
};

// The event just before the first `event`; empty when there is none.
std::string Before(const Events& events, const std::string& event)
{
    const auto at = std::find(events.begin(), events.end(), event);
    return at == events.end() || at == events.begin() ? std::string() : *(at - 1);
}
} // namespace

TEST(TextConsoleTransport, OpenReturnsAtOnceAndReportsTheConnectionThenAsksForThePassword)
{
    TestServer server;
    Console console(NetportDialect());
    console.Open(server.NetportPort());
    // A connect that waited would be up by now; nothing is told from inside Open.
    EXPECT_FALSE(console.transport.IsConnected());
    EXPECT_TRUE(console.listener.events.empty());
    EXPECT_EQ(console.transport.Send("status"), SendOutcome::NotConnected);

    ASSERT_TRUE(console.listener.WaitFor("password wanted"));
    EXPECT_EQ(console.listener.events, (Events{"connected", "password wanted"}));
    EXPECT_TRUE(console.transport.IsConnected());
}

TEST(TextConsoleTransport, NoServerOnThePortIsUnreachable)
{
    Console console(NetportDialect());
    EXPECT_EQ(console.transport.Send("status"), SendOutcome::NotConnected);
    console.Open(FreeLoopbackPort(SOCK_STREAM));
    ASSERT_TRUE(console.listener.WaitFor("unreachable"));
    EXPECT_EQ(console.listener.events, Events{"unreachable"});
    EXPECT_FALSE(console.transport.IsConnected());
    EXPECT_EQ(console.transport.Send("status"), SendOutcome::NotConnected);
    EXPECT_EQ(console.transport.ExcessBytes(wxString(' ', 100000)), 0u);
}

namespace
{
struct LoginCase
{
    const char* name;
    std::vector<std::string> serverArgs;
    TextConsoleDialect dialect;
    std::string password; // a name in tests/test-passwords.txt
    const char* outcome;
    std::string verdict; // the server's words the outcome follows; "" for none
    std::string loginLogLine;
    // What the server logs of the line "echo hi", and what its answer holds;
    // "" where none is sent.
    std::string commandLogLine;
    std::string answer;
};

void PrintTo(const LoginCase& c, std::ostream* out)
{
    *out << c.name;
}

const LoginCase LOGIN_CASES[] = {
    // "PASS " + password + LF + NUL, and never an answer to it.
    {.name = "Netport",
     .serverArgs = {},
     .dialect = NetportDialect(),
     .password = "server",
     .outcome = "accepted",
     .verdict = "",
     .loginLogLine = NetportLoginLogLine(true, true),
     .commandLogLine = LogLineForNetportCommand("echo hi", ""),
     .answer = "hi\n"},
    {.name = "Teeworlds",
     .serverArgs = {"--console", "teeworlds"},
     .dialect = TeeworldsDialect(),
     .password = "server",
     .outcome = "accepted",
     .verdict = "Authentication successful",
     .loginLogLine = ConsoleLoginLogLine("\n", true),
     .commandLogLine = ConsoleLineLogLine("echo hi\n"),
     .answer = "[Console]: hi\n"},
    {.name = "TeeworldsWrongPassword",
     .serverArgs = {"--console", "teeworlds"},
     .dialect = TeeworldsDialect(),
     .password = "wrong",
     .outcome = "refused",
     .verdict = "Wrong password 1/3.\n",
     .loginLogLine = ConsoleLoginLogLine("\n", false),
     .commandLogLine = "",
     .answer = ""},
    {.name = "SevenDays",
     .serverArgs = {"--console", "7dtd"},
     .dialect = SevenDaysDialect(),
     .password = "server",
     .outcome = "accepted",
     .verdict = "Logon successful.\n",
     .loginLogLine = ConsoleLoginLogLine("\r\n", true),
     .commandLogLine = ConsoleLineLogLine("echo hi\r\n"),
     // The game has no echo; its log names the command as it arrived.
     .answer = "INF Executing command 'echo hi' by Telnet"},
    {.name = "SevenDaysWrongPassword",
     .serverArgs = {"--console", "7dtd"},
     .dialect = SevenDaysDialect(),
     .password = "wrong",
     .outcome = "refused",
     .verdict = "Password incorrect, please enter password:\n",
     .loginLogLine = ConsoleLoginLogLine("\r\n", false),
     .commandLogLine = "",
     .answer = ""},
};

class TextConsoleLoginTest : public testing::TestWithParam<LoginCase>
{
};
} // namespace

// The password goes out once, in the console's own shape; the outcome follows
// the server's words that decided it. Commands go out as the console takes
// them, and their text streams back, then a quiet second.
TEST_P(TextConsoleLoginTest, LogsInOnceThenSendsCommandsByteForByte)
{
    const LoginCase& c = GetParam();
    TestServer server(c.serverArgs);
    Console console(c.dialect);
    bool reportedInsideLogIn = false;
    console.listener.onEvent = [&](const std::string& event)
    {
        if (event != "password wanted")
            return;
        console.transport.LogIn(wxString::FromUTF8(TestPassword(c.password)));
        reportedInsideLogIn = console.listener.Count(c.outcome) > 0;
    };
    console.Open(server.NetportPort());
    ASSERT_TRUE(console.listener.WaitFor(c.outcome));
    EXPECT_FALSE(reportedInsideLogIn);
    ASSERT_TRUE(server.WaitForLogLine(c.loginLogLine, 3000));
    EXPECT_EQ(server.CountLogLines(LOG_NETPORT_LOGIN) + server.CountLogLines(LOG_CONSOLE_LOGIN), 1);

    const Events reported = console.listener.Reported();
    ASSERT_GE(reported.size(), 3u);
    EXPECT_EQ(reported[0], "connected");
    EXPECT_EQ(reported[1], "password wanted");
    const std::string before = Before(reported, c.outcome);
    if (c.verdict.empty())
    {
        EXPECT_EQ(before, "password wanted");
    }
    else
    {
        EXPECT_NE(before.find(c.verdict), std::string::npos) << before;
    }
    if (c.commandLogLine.empty())
        return;

    const int quiets = console.listener.Count("quiet");
    EXPECT_EQ(console.transport.Send("echo hi"), SendOutcome::Written);
    EXPECT_TRUE(server.WaitForLogLine(c.commandLogLine, 3000));
    EXPECT_TRUE(console.listener.WaitForText(c.answer)) << console.listener.Text();
    EXPECT_TRUE(PumpUntil([&] { return console.listener.Count("quiet") > quiets; }));
    EXPECT_TRUE(console.transport.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Consoles, TextConsoleLoginTest, testing::ValuesIn(LOGIN_CASES), CaseName);

namespace
{
struct NeverAskingCase
{
    const char* name;
    TextConsoleDialect dialect;
    std::string banner; // what the server writes on accept
};

void PrintTo(const NeverAskingCase& c, std::ostream* out)
{
    *out << c.name;
}

const NeverAskingCase NEVER_ASKING_CASES[] = {
    {.name = "SevenDaysWithoutTelnetPassword",
     .dialect = SevenDaysDialect(),
     .banner = "*** Connected with 7DTD server.\r\n"
               "*** Server version: V 1.0 (b333) Compatibility Version: V 1.0\r\n"
               "\r\n"
               "Press 'help' to get a list of all commands. Press 'exit' to end session.\r\n"},
    // A netport server, reached with the word of a console that asks.
    {.name = "NetportServerAsTeeworlds", .dialect = TeeworldsDialect(), .banner = ""},
};

class TextConsoleNeverAskingTest : public testing::TestWithParam<NeverAskingCase>
{
};
} // namespace

// A console that should ask for its password and does not is told of once;
// the connection stays, and the password given is never sent unasked.
TEST_P(TextConsoleNeverAskingTest, SaysSoAndKeepsThePassword)
{
    const NeverAskingCase& c = GetParam();
    LoopbackListener server;
    Console console(c.dialect);
    console.LogInWhenAsked(TestPassword("server"));
    console.Open(server.Port());
    LoopbackConnection accepted = server.Accept();
    ASSERT_TRUE(accepted.Connected());
    if (!c.banner.empty())
    {
        ASSERT_TRUE(accepted.Send(c.banner));
    }

    ASSERT_TRUE(console.listener.WaitFor("password not asked", 15000));
    EXPECT_EQ(console.listener.Count("password not asked"), 1);
    EXPECT_TRUE(console.transport.IsConnected());
    if (!c.banner.empty())
    {
        EXPECT_NE(console.listener.Text().find("Press 'help'"), std::string::npos);
    }

    // The first bytes the server reads are the command's.
    const std::string line = "status" + c.dialect.lineEnd;
    EXPECT_EQ(console.transport.Send("status"), SendOutcome::Written);
    EXPECT_TRUE(accepted.Receive(LoopbackConnection::WAIT_MS, line.size()) == line);
    EXPECT_EQ(console.listener.Count("accepted") + console.listener.Count("refused"), 0);
}

INSTANTIATE_TEST_SUITE_P(Consoles, TextConsoleNeverAskingTest,
                         testing::ValuesIn(NEVER_ASKING_CASES), CaseName);

namespace
{
struct AtAcceptCase
{
    const char* name;
    std::string says; // written the moment the server accepts
    bool hangsUp;     // right after
    // The server accepts only once the transport has reported the connection:
    // a server that hangs up without a word before the client has looked at
    // the socket is, to the toolkit, a connect that failed.
    bool acceptsLate;
    Events reported;
};

void PrintTo(const AtAcceptCase& c, std::ostream* out)
{
    *out << c.name;
}

const AtAcceptCase AT_ACCEPT_CASES[] = {
    {.name = "Greets",
     .says = "Welcome to the console\n",
     .hangsUp = false,
     .acceptsLate = false,
     .reported = {"connected", "password wanted", "text:Welcome to the console\n"}},
    {.name = "RefusesAndHangsUp",
     .says = "You have been banned from this server.\n",
     .hangsUp = true,
     .acceptsLate = false,
     .reported = {"connected", "password wanted", "text:You have been banned from this server.\n",
                  "lost"}},
    {.name = "HangsUpWithoutAWord",
     .says = "",
     .hangsUp = true,
     .acceptsLate = true,
     .reported = {"connected", "password wanted", "lost"}},
};

class TextConsoleAtAcceptTest : public testing::TestWithParam<AtAcceptCase>
{
};
} // namespace

// What the server does before the client has said a word comes in its order:
// the connection first, then the server's words, then its hang-up.
TEST_P(TextConsoleAtAcceptTest, IsReportedInOrder)
{
    const AtAcceptCase& c = GetParam();
    LoopbackListener server;
    Console console(NetportDialect());
    console.Open(server.Port());
    if (c.acceptsLate)
    {
        ASSERT_TRUE(console.listener.WaitFor("password wanted"));
    }
    LoopbackConnection accepted = server.Accept();
    ASSERT_TRUE(accepted.Connected());
    if (!c.says.empty())
    {
        ASSERT_TRUE(accepted.Send(c.says));
    }
    if (c.hangsUp)
        accepted.FinishSending();

    EXPECT_TRUE(PumpUntil([&] { return console.listener.Reported() == c.reported; }));
    EXPECT_EQ(console.listener.Reported(), c.reported);
    EXPECT_EQ(console.transport.IsConnected(), !c.hangsUp);
}

INSTANTIATE_TEST_SUITE_P(Servers, TextConsoleAtAcceptTest, testing::ValuesIn(AT_ACCEPT_CASES),
                         CaseName);

namespace
{
// A netport connection to `server`, logged in, its reports so far forgotten.
void LogInToNetport(Console& console, const TestServer& server)
{
    console.LogInWhenAsked(server.Password());
    console.Open(server.NetportPort());
    ASSERT_TRUE(console.listener.WaitFor("accepted"));
    ASSERT_TRUE(server.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    console.listener.onEvent = nullptr;
    console.listener.events.clear();
}

// Asks the server to write `bytes` as they are, and waits until they have all
// arrived in the socket, handling no event meanwhile, so that no read takes
// them before they are all in.
void ServerWritesRaw(Console& console, const std::string& bytes)
{
    ASSERT_EQ(console.transport.Send("test_raw " + HexOf(bytes)), SendOutcome::Written);
    ASSERT_TRUE(WaitForBytesWaiting(console.transport.Socket(), bytes.size()))
        << BytesWaiting(console.transport.Socket()) << " of " << bytes.size() << " bytes arrived";
}
} // namespace

// The server's hang-up comes after the text it sent, and after the character
// start the end of its stream left unfinished; the quiet second still follows.
TEST(TextConsoleTransport, HeldBackTextComesBeforeTheLoss)
{
    TestServer server;
    Console console(NetportDialect());
    ASSERT_NO_FATAL_FAILURE(LogInToNetport(console, server));
    EXPECT_EQ(console.transport.Send("test_rawclose 6162D1"), SendOutcome::Written);
    ASSERT_TRUE(console.listener.WaitFor("lost"));
    // D1 alone is no UTF-8 character: it reads as the Latin-1 "Ñ".
    EXPECT_EQ(console.listener.events, (Events{"text:ab", "text:\xC3\x91", "lost"}));
    EXPECT_FALSE(console.transport.IsConnected());
    EXPECT_EQ(console.transport.Send("status"), SendOutcome::NotConnected);
    EXPECT_TRUE(console.listener.WaitFor("quiet"));
}

namespace
{
struct ChunkCase
{
    const char* name;
    std::string written;            // by the server, all of it before the first read
    std::vector<std::string> texts; // reported, one per input event
};

void PrintTo(const ChunkCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string ShortLines(size_t bytes)
{
    std::string lines;
    while (lines.size() < bytes)
        lines += std::string(99, 'x') + "\n";
    lines.resize(bytes);
    return lines;
}

const std::string LINES = ShortLines(3000);

const ChunkCase CHUNK_CASES[] = {
    // At most 1024 bytes a read, however much waits.
    {.name = "ThreeThousandBytes",
     .written = LINES,
     .texts = {LINES.substr(0, 1024), LINES.substr(1024, 1024), LINES.substr(2048)}},
    // "Å" is C3 85: its first byte ends the first read and waits for the second.
    {.name = "CharacterCutByTheReadsEnd",
     .written = std::string(1023, 'a') + "\xC3\x85" + "b",
     .texts = {std::string(1023, 'a'), "\xC3\x85"
                                       "b"}},
};

class TextConsoleChunkTest : public testing::TestWithParam<ChunkCase>
{
};
} // namespace

TEST_P(TextConsoleChunkTest, EachInputEventReadsOneChunk)
{
    const ChunkCase& c = GetParam();
    TestServer server;
    Console console(NetportDialect());
    ASSERT_NO_FATAL_FAILURE(LogInToNetport(console, server));
    ASSERT_TRUE(console.transport.IsConnected());
    ASSERT_NO_FATAL_FAILURE(ServerWritesRaw(console, c.written));
    EXPECT_TRUE(PumpUntil([&] { return BytesWaiting(console.transport.Socket()) == 0; }));
    std::vector<std::string> texts;
    for (const std::string& event : console.listener.events)
        if (IsTextEvent(event))
            texts.push_back(event.substr(TEXT.size()));
    EXPECT_EQ(texts, c.texts);
}

INSTANTIATE_TEST_SUITE_P(Reads, TextConsoleChunkTest, testing::ValuesIn(CHUNK_CASES), CaseName);

namespace
{
struct CloseCase
{
    const char* name;
    std::vector<std::string> serverArgs;
    TextConsoleDialect dialect;
    std::string password; // given when asked; a name in tests/test-passwords.txt
    std::function<bool(const std::string& event)> closesOn;
    Events reported; // up to the Close, and nothing after it
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

const CloseCase CLOSE_CASES[] = {
    {.name = "OnConnected",
     .serverArgs = {},
     .dialect = NetportDialect(),
     .password = "",
     .closesOn = [](const std::string& event) { return event == "connected"; },
     .reported = {"connected"}},
    {.name = "OnPasswordWanted",
     .serverArgs = {},
     .dialect = NetportDialect(),
     .password = "",
     .closesOn = [](const std::string& event) { return event == "password wanted"; },
     .reported = {"connected", "password wanted"}},
    // The refusal's own words: the outcome they decide is not reported.
    {.name = "OnConsoleTextWithTheVerdict",
     .serverArgs = {"--console", "teeworlds"},
     .dialect = TeeworldsDialect(),
     .password = "wrong",
     .closesOn = [](const std::string& event)
     { return IsTextEvent(event) && event.find("Wrong password") != std::string::npos; },
     .reported = {"connected", "password wanted", "text:Enter password:\nWrong password 1/3.\n"}},
};

class TextConsoleCloseTest : public testing::TestWithParam<CloseCase>
{
};
} // namespace

// Close from inside a report ends everything: nothing more is reported, not
// the steps the transport had queued, not its quiet second, and a second
// Close does nothing.
TEST_P(TextConsoleCloseTest, CloseFromInsideAReportStopsEverything)
{
    const CloseCase& c = GetParam();
    TestServer server(c.serverArgs);
    Console console(c.dialect);
    bool closed = false;
    console.listener.onEvent = [&](const std::string& event)
    {
        if (c.closesOn(event))
        {
            console.transport.Close();
            closed = true;
        }
        else if (event == "password wanted" && !c.password.empty())
            console.transport.LogIn(wxString::FromUTF8(TestPassword(c.password)));
    };
    console.Open(server.NetportPort());
    ASSERT_TRUE(PumpUntil([&] { return closed; }));
    const size_t reportedAtClose = console.listener.events.size();
    EXPECT_FALSE(console.transport.IsConnected());
    console.transport.Close();

    // A connection made after the Close goes quiet a second after its
    // command, later than anything the closed one had pending but its 5 s
    // question deadline.
    TestServer witnessServer;
    Console witness(NetportDialect());
    ASSERT_NO_FATAL_FAILURE(LogInToNetport(witness, witnessServer));
    witness.transport.Send("echo witness");
    ASSERT_TRUE(witness.listener.WaitFor("quiet"));
    EXPECT_EQ(console.listener.events.size(), reportedAtClose);
    EXPECT_EQ(console.listener.Reported(), c.reported);
}

INSTANTIATE_TEST_SUITE_P(Reports, TextConsoleCloseTest, testing::ValuesIn(CLOSE_CASES), CaseName);

namespace
{
// Runs the toolkit's socket and timer dispatch, which queues the socket's
// events, without handling any queued event, until `done` holds.
bool QueueEventsUntil(const std::function<bool()>& done)
{
    const std::unique_ptr<wxEventLoopBase> loop(
        wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
    return PollUntil(
        [&]
        {
            loop->DispatchTimeout(10);
            return done();
        },
        5000, 0);
}

struct StaleLossCase
{
    const char* name;
    bool closesFirst;
};

void PrintTo(const StaleLossCase& c, std::ostream* out)
{
    *out << c.name;
}

const StaleLossCase STALE_LOSS_CASES[] = {
    {.name = "CloseThenOpen", .closesFirst = true},
    {.name = "OpenAgain", .closesFirst = false},
};

class TextConsoleStaleLossTest : public testing::TestWithParam<StaleLossCase>
{
};
} // namespace

// The loss of a connection, queued before the owner closed it or opened the
// next, is no news of the connection there is now.
TEST_P(TextConsoleStaleLossTest, LossQueuedBeforeTheNextOpenIsNotReported)
{
    TestServer server;
    Console console(NetportDialect());
    ASSERT_NO_FATAL_FAILURE(LogInToNetport(console, server));
    EXPECT_EQ(console.transport.Send("test_close"), SendOutcome::Written);
    ASSERT_TRUE(QueueEventsUntil([&] { return !console.transport.Socket().IsConnected(); }));

    if (GetParam().closesFirst)
        console.transport.Close();
    console.listener.events.clear();
    TestServer next;
    console.Open(next.NetportPort());
    ASSERT_TRUE(console.listener.WaitFor("password wanted"));
    console.transport.LogIn(wxString::FromUTF8(next.Password()));
    ASSERT_TRUE(next.WaitForLogLine(LOG_NETPORT_LOGIN, 3000));
    ASSERT_TRUE(console.listener.WaitFor("accepted"));
    EXPECT_EQ(console.listener.Reported(), (Events{"connected", "password wanted", "accepted"}));
    EXPECT_TRUE(console.transport.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Losses, TextConsoleStaleLossTest, testing::ValuesIn(STALE_LOSS_CASES),
                         CaseName);

namespace
{
class TextConsoleRealServerTest : public testing::TestWithParam<GameServerKind>
{
};
} // namespace

// The real Teeworlds and DDNet consoles, through the dialect the games name:
// their own words decide the login, the question comes well within the time a
// console is given to ask (an empty DDNet looks at its console about once a
// second), and a server that stops is a loss.
TEST_P(TextConsoleRealServerTest, LogsInWithTheGamesDialect)
{
    const GameServerKind kind = GetParam();
    if (!RealGameServer::Available(kind))
        GTEST_SKIP() << RealGameServer::Name(kind) << " is not installed";
    RealGameServer server(kind);
    ASSERT_TRUE(server.Listening());
    // A slow server's answer, not a lost one.
    const int waitMs = 10000;

    Console refused(TeeworldsDialect());
    refused.LogInWhenAsked(TestPassword("wrong"));
    refused.Open(server.EconPort());
    ASSERT_TRUE(refused.listener.WaitFor("refused", waitMs));
    const std::string refusal = Before(refused.listener.Reported(), "refused");
    EXPECT_NE(refusal.find("Wrong password 1/3."), std::string::npos) << refusal;
    refused.transport.Close();

    Console console(TeeworldsDialect());
    console.LogInWhenAsked(server.Password());
    console.Open(server.EconPort());
    ASSERT_TRUE(console.listener.WaitFor("accepted", waitMs));
    const std::string verdict = Before(console.listener.Reported(), "accepted");
    EXPECT_NE(verdict.find("Authentication successful."), std::string::npos) << verdict;
    EXPECT_EQ(console.listener.Count("password not asked"), 0);

    EXPECT_EQ(console.transport.Send("echo hello-transport"), SendOutcome::Written);
    EXPECT_TRUE(PumpUntil(
        [&] { return console.listener.Text().find(": hello-transport\n") != std::string::npos; },
        waitMs))
        << console.listener.Text();
    server.Stop();
    EXPECT_TRUE(console.listener.WaitFor("lost", waitMs));
    EXPECT_EQ(server.OutputText().find(server.Password()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(RealGameServer, TextConsoleRealServerTest,
                         testing::Values(GameServerKind::Teeworlds, GameServerKind::DDNet),
                         [](const testing::TestParamInfo<GameServerKind>& info)
                         { return RealGameServer::Name(info.param); });
