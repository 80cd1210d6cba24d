// Servers the admin does not control: broken sizes, torn and endless answers,
// odd bytes, hang-ups and addresses that never answer. Whatever comes, the
// window shows what the protocol says, keeps its memory in proportion to what
// arrived, and is still usable afterwards.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <arpa/inet.h>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/desktop/TestPasswords.h"
#include "tests/gui/ControllerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/TestTables.h"
#include "text/PaneText.h"
#include "tools/testserver/core/HookTexts.h"
#include "wire/RConPacket.h"

namespace
{
constexpr long long MIB = 1 << 20;
// A line of megabytes that never ends. The sanitizers make every character
// shown several times dearer, and the plain build already shows that the cost
// grows with the length and no faster, so there a shorter line does.
#ifdef __SANITIZE_ADDRESS__
constexpr long long NO_LINE_FEED_BYTES = 2 * MIB;
#else
constexpr long long NO_LINE_FEED_BYTES = 6 * MIB;
#endif

// Resident memory of this process, in bytes.
long long ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long long kib = 0;
    while (status >> key)
    {
        if (key == "VmRSS:")
        {
            status >> kib;
            break;
        }
        status.ignore(1 << 10, '\n');
    }
    return kib * 1024;
}

// What stays after an answer is the text view's own UTF-8 copy and its per-line
// bookkeeping (2.8 times the bytes measured for 40 MiB of 64-byte lines); the
// 4-byte wide text of the answer is gone by then. Keeping a wide copy, or the
// packets, would go past four times.
constexpr long long GROWTH_PER_BYTE_SENT = 4;
constexpr long long GROWTH_SLACK = 32 * MIB;

std::string Packet(const std::string& body)
{
    // The id is the one the command after the authentication carries.
    return EncodeRConPacket(2, SERVERDATA_RESPONSE_VALUE, body);
}

std::string SizeField(int32_t size)
{
    std::string field;
    AppendInt32LE(field, size);
    return field;
}

wxString Latin1(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

wxString BigAnswerText(size_t bytes)
{
    return wxString::FromAscii(BigAnswerSlice(0, bytes).c_str());
}

wxString LettersWithoutLineFeed(size_t bytes)
{
    return wxString::FromAscii(LetterSlice(0, bytes).c_str());
}

void Type(FrameProbe& frame, const std::string& line)
{
    frame.m_commandCombo->SetValue(wxString::FromUTF8(line));
    frame.m_argumentText->ChangeValue(wxEmptyString);
}

// Server Info as every Connect starts it.
void ServerInfoUnknown(FrameProbe& frame)
{
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: ?");
    EXPECT_EQ(frame.m_mapLabel->GetLabel(), "map: ?");
    EXPECT_EQ(frame.m_playersLabel->GetLabel(), "players: ?");
    EXPECT_EQ(frame.m_playerChoice->GetCount(), 0u);
}

// An answer without "#end" is read once a second has passed without data:
// all of it, the last of 3000 players included, and nothing else.
void StatusReadAfterSilence(FrameProbe& frame)
{
    EXPECT_EQ(frame.m_hostnameLabel->GetLabel(), "hostname: Veltrane Test Server");
    EXPECT_TRUE(frame.m_playersLabel->GetLabel().StartsWith("players : 3000 "))
        << frame.m_playersLabel->GetLabel();
    // Every player but the bot.
    ASSERT_EQ(frame.m_playerChoice->GetCount(), 2999u);
    EXPECT_EQ(frame.m_playerChoice->GetString(2998), "STEAM_0:0:43000 \"Player 3000\"");
    EXPECT_FALSE(frame.m_answerText->GetValue().Contains("#end"));
}

// The server's hang-up inside an exchange: the answer, then the lost connection.
void ConnectionLostShown(FrameProbe& frame)
{
    frame.DrainEvents();
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    EXPECT_EQ(frame.Status(), "Connection lost.");
}

struct Behaviour
{
    std::string name;
    bool rcon;
    std::string command;             // sent as the whole command line; empty: none
    std::function<wxString()> shown; // the pane afterwards; null: checked by `more`
    bool connectionEnds;             // the client closed it, or the server hung up
    long long bytesSent;             // what the server writes, for the memory bound
    std::vector<std::string> serverArgs = {};
    // Right after the command, before any of its answer is read.
    std::function<void(FrameProbe&)> then = nullptr;
    std::function<void(FrameProbe&)> during = nullptr; // from a timer, 500 ms into the wait
    std::function<void(FrameProbe&)> more = nullptr;   // further checks afterwards
    // Netport: true once the whole answer has been handled. By default the
    // lost connection when it ends, else the length of what is shown.
    std::function<bool(FrameProbe&)> arrived = nullptr;
};

bool NetportAnswerArrived(const Behaviour& c, FrameProbe& frame, long shownLength)
{
    if (c.arrived)
        return c.arrived(frame);
    if (c.connectionEnds)
        return frame.Status() == "Connection lost.";
    return frame.m_answerText->GetLastPosition() >= shownLength;
}

void PrintTo(const Behaviour& behaviour, std::ostream* out)
{
    *out << behaviour.name;
}

// The pane shows a line without line feeds broken every MAX_SHOWN_LINE
// characters: one line of 10 MiB laid out again for every chunk would take
// hours (measured: 1.2 s per chunk once the line holds 32 KiB).
wxString BrokenEvery(const wxString& text, size_t width)
{
    wxString shown;
    for (size_t start = 0; start < text.length(); start += width)
        shown += (start ? "\n" : "") + text.Mid(start, width);
    return shown;
}

// The pane keeps the newest 4 Mi characters: beyond that, earlier lines
// make way for a note on its first line.
constexpr size_t PANE_MOST = 4 * MIB;
const wxString EARLIER_LINES_NOTE = wxString::FromUTF8("\xE2\x80\xA6 earlier lines removed\n");

// What the pane shows of `text`, all of it added at its end: the whole text
// within the bound, else the note and the newest whole lines.
void ExpectNewestShown(FrameProbe& frame, const wxString& text)
{
    const wxString shown = frame.m_answerText->GetValue();
    if (text.length() <= PANE_MOST)
    {
        EXPECT_EQ(shown.length(), text.length());
        EXPECT_TRUE(shown == text);
        return;
    }
    ASSERT_TRUE(shown.StartsWith(EARLIER_LINES_NOTE)) << shown.Left(80);
    const wxString kept = shown.Mid(EARLIER_LINES_NOTE.length());
    ASSERT_LT(kept.length(), text.length());
    EXPECT_TRUE(text.EndsWith(kept));
    EXPECT_EQ(text[text.length() - kept.length() - 1], '\n'); // whole lines only
    // Trimmed down to three quarters of the bound, less a line at most, and
    // trimmed again whenever text added went past the bound.
    EXPECT_GE(kept.length(), PANE_MOST / 4 * 3 - MAX_SHOWN_LINE - 1);
    EXPECT_LE(shown.length(), PANE_MOST);
}

// Whether the pane's text ends with `line` and a line feed. Only its last
// two lines are read: the whole text of a pane of megabytes costs too much
// to be read each time the events have been dispatched.
bool PaneEndsWithLine(FrameProbe& frame, const wxString& line)
{
    const long last = frame.m_answerText->GetNumberOfLines() - 1;
    return last >= 1 && frame.m_answerText->GetLineText(last).empty() &&
           frame.m_answerText->GetLineText(last - 1) == line;
}

// Returns once a second started now has passed, and with it every one the
// program started before: timers fire in the order of their ends.
void AfterTheQuietSecond()
{
    wxTimer second;
    bool passed = false;
    second.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { passed = true; });
    second.StartOnce(1000);
    EXPECT_TRUE(PumpUntil([&] { return passed; }));
}

void GetStatus(FrameProbe& frame)
{
    frame.GetStatus();
}

std::function<wxString()> Shows(const wxString& text)
{
    return [text] { return text; };
}

std::vector<Behaviour> Behaviours()
{
    const std::string invalidUtf8 = "caf\xe9 \xff\xfe\x80 \xc3 end\n";
    const size_t fortyMiB = 40 * MIB;
    // The error record's text, as the program shows it.
    const wxString cutShort = "Recieved invalid packet size 0.\n";
    std::vector<Behaviour> cases = {
        {.name = "Size4106ThenClose",
         .rcon = true,
         .command = "test_rawclose " + HexOf(SizeField(4106)),
         .shown = Shows(cutShort),
         .connectionEnds = true,
         .bytesSent = 4,
         .more = ConnectionLostShown},
        {.name = "Bytewise",
         .rcon = true,
         .command = "test_bytewise one byte at a time\n",
         .shown = Shows("one byte at a time\n"),
         .connectionEnds = false,
         .bytesSent = 33},
        {.name = "ResetMidPacket",
         .rcon = true,
         .command = "test_reset",
         .shown = Shows(cutShort),
         .connectionEnds = true,
         .bytesSent = 18,
         .more = ConnectionLostShown},
        {.name = "InvalidUtf8Body",
         .rcon = true,
         .command = "test_raw " + HexOf(Packet(invalidUtf8)),
         .shown = Shows(Latin1(invalidUtf8)),
         .connectionEnds = false,
         .bytesSent = 40},
        {.name = "NulInBody",
         .rcon = true,
         .command = "test_nulbody",
         .shown = Shows("abef"),
         .connectionEnds = false,
         .bytesSent = 35},
        {.name = "FloodDisconnected",
         .rcon = true,
         // Far more than half a second of reading takes in.
         .command = "test_flood 65536",
         .shown = Shows(""),
         .connectionEnds = true,
         .bytesSent = 256 * MIB,
         .during = [](FrameProbe& frame) { frame.Disconnect(); }},
        // An echo sent behind it marks the end of the stream.
        {.name = "NoLineFeedMegabytes",
         .rcon = false,
         .command = "test_nolf " + std::to_string(NO_LINE_FEED_BYTES),
         .shown = nullptr,
         .connectionEnds = false,
         .bytesSent = NO_LINE_FEED_BYTES,
         .then = [](FrameProbe& frame) { frame.SendLine("echo ", "end"); },
         .more =
             [](FrameProbe& frame)
         {
             ExpectNewestShown(
                 frame,
                 BrokenEvery(LettersWithoutLineFeed(NO_LINE_FEED_BYTES) + "end", MAX_SHOWN_LINE) +
                     "\n");
         },
         .arrived = [](FrameProbe& frame) { return PaneEndsWithLine(frame, "end"); }},
        // The text after the NUL of the last write is kept.
        {.name = "NulAnd85",
         .rcon = false,
         .command = "test_nul_85",
         .shown = Shows(wxString::FromUTF8("onetwo\nÅsa хакер\nthree\nlost\n")),
         .connectionEnds = false,
         .bytesSent = 51},
        // GetStatus's list command follows a command that makes the server
        // hang up: the lost connection ends the wait, and nothing is read
        // into Server Info, not even once the second of silence has passed.
        {.name = "CloseDuringStatusWait",
         .rcon = false,
         .command = "test_close",
         .shown = Shows(""),
         .connectionEnds = true,
         .bytesSent = 0,
         .then = GetStatus,
         .more =
             [](FrameProbe& frame)
         {
             // A wait still armed would read its answer when the connection's
             // second of quiet ends; a second counted from now ends after it.
             AfterTheQuietSecond();
             ServerInfoUnknown(frame);
         }},
        // A game whose status answer has no "#end" (Garry's Mod).
        {.name = "StatusWithoutEnd",
         .rcon = false,
         .command = "",
         .shown = nullptr,
         .connectionEnds = false,
         .bytesSent = 3000 * 100,
         .serverArgs = {"--game", "gmod", "--players", "3000"},
         .then = GetStatus,
         .more = StatusReadAfterSilence,
         .arrived = [](FrameProbe& frame)
         { return frame.m_playersLabel->GetLabel() != "players: ?"; }},
        // Of an answer longer than the client keeps, the first mebibyte shows,
        // and a line saying how much more came.
        {.name = "FortyMiB",
         .rcon = true,
         .command = "test_big " + std::to_string(fortyMiB),
         .shown =
             [=]
         {
             return BigAnswerText(MIB) +
                    wxString::Format("\n[%llu more bytes of this answer "
                                     "were not kept]\n",
                                     static_cast<unsigned long long>(fortyMiB - MIB));
         },
         .connectionEnds = false,
         .bytesSent = static_cast<long long>(fortyMiB / 4096 * 4110)},
    };
    const struct
    {
        const char* name;
        int32_t size;
        const char* shown;
    } sizes[] = {
        {"SizeMinus1", -1, "Recieved invalid packet size -1.\n"},
        {"Size0", 0, "Recieved invalid packet size 0.\n"},
        {"Size9", 9, "Recieved invalid packet size 9.\n"},
        {"Size4107", 4107, "Recieved invalid packet size 4107.\n"},
        {"SizeMax", INT32_MAX, "Recieved invalid packet size 2147483647.\n"},
    };
    for (const auto& [name, size, shown] : sizes)
        cases.push_back({.name = name,
                         .rcon = true,
                         .command = "test_size " + std::to_string(size),
                         .shown = Shows(shown),
                         .connectionEnds = true,
                         .bytesSent = 16});
    return cases;
}

class HostileServerTest : public ControllerTest, public testing::WithParamInterface<Behaviour>
{
};
} // namespace

TEST_P(HostileServerTest, ShownAsSpecifiedAndWindowStaysUsable)
{
    const Behaviour& c = GetParam();
    TestServer server(c.serverArgs);
    FrameProbe& frame = c.rcon ? ConnectedRConFrame(server) : ConnectedNetportFrame(server);
    if (!c.rcon)
        frame.SettleConsole();
    frame.Menu(ID_MENU_CLEAR);
    // A netport answer comes in socket events, and the wait for it needs its length.
    const wxString netportShown = !c.rcon && c.shown ? c.shown() : wxString();

    wxTimer interrupt;
    interrupt.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { c.during(frame); });
    if (c.during)
        interrupt.StartOnce(500);
    const long long before = ResidentBytes();
    wxStopWatch watch;
    if (!c.command.empty())
    {
        Type(frame, c.command);
        frame.Send();
    }
    if (c.then)
        c.then(frame);
    if (!c.rcon)
    {
        EXPECT_TRUE(PumpUntil(
            [&]
            { return NetportAnswerArrived(c, frame, static_cast<long>(netportShown.length())); },
            240000));
    }
    const long elapsed = watch.Time();
    const long long growth = ResidentBytes() - before;
    RecordProperty("exchange_ms", std::to_string(elapsed));
    RecordProperty("resident_growth_kib", std::to_string(growth / 1024));
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer keeps freed memory in quarantine and adds its shadow
    // memory, so the resident size says nothing about the program there.
    EXPECT_LE(growth, GROWTH_PER_BYTE_SENT * c.bytesSent + GROWTH_SLACK);
#endif

    if (c.shown)
    {
        const wxString shown = frame.m_answerText->GetValue();
        const wxString expected = c.rcon ? c.shown() : netportShown;
        EXPECT_EQ(shown.length(), expected.length());
        EXPECT_TRUE(shown == expected);
    }
    if (c.more)
        c.more(frame);
    if (c.during)
    {
        // Without events dispatched between packets the Disconnect waited for
        // the server to pause, which a flood never does: it ran to the hook's
        // cap. Here the server saw the client go in mid-flood.
        EXPECT_TRUE(server.WaitForLogLine(LOG_FLOOD_PEER_GONE, 30000));
        EXPECT_FALSE(server.HasLogLine(LOG_FLOOD_CAP_REACHED));
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 0));
        EXPECT_FALSE(frame.m_sendButton->IsEnabled());
        EXPECT_EQ(frame.Status(), "RCON disconnected.");
    }
    else if (c.rcon && c.connectionEnds)
    {
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 0));
        // Unless the server hung up (checked by `more`), the client closed
        // the connection itself, and Send says so next time.
        if (!c.more)
        {
            frame.Send();
            EXPECT_EQ(frame.Status(), "Can't execute RCON command: Not connected.");
        }
    }
    else if (c.rcon)
    {
        EXPECT_TRUE(ServerHolds(server, LOG_RCON_ACCEPT, LOG_RCON_CLOSED, 1));
        EXPECT_EQ(frame.Status(), "");
    }
    else
    {
        EXPECT_EQ(frame.m_sendButton->IsEnabled(), !c.connectionEnds);
        EXPECT_EQ(frame.Status(), c.connectionEnds ? "Connection lost." : "Connected.");
    }

    // Still usable: a fresh connection answers an echo.
    frame.Disconnect();
    m_dialogs.AnswerPassword(wxString::FromUTF8(server.Password()));
    frame.Connect();
    frame.Menu(ID_MENU_CLEAR);
    Type(frame, "echo still here");
    frame.Send();
    ASSERT_TRUE(PumpUntil([&] { return frame.m_answerText->GetValue() == "still here\n"; }, 5000))
        << frame.m_answerText->GetValue();
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileServerTest, testing::ValuesIn(Behaviours()), CaseName);

namespace
{
// A loopback listener whose accept queue is full: it never accepts, and the
// kernel drops every further SYN, so a connect to it neither succeeds nor fails.
class BlackHole
{
public:
    BlackHole()
    {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_listener.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Backlog 0 still queues one connection; two make sure the queue is full.
        // They connect without blocking: a connect to a full queue waits minutes.
        for (int i = 0; i < 2; ++i)
        {
            const int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_queued.push_back(client);
        }
        // The queue is full once a handshake has finished: that connect is writable.
        std::vector<pollfd> connects;
        for (int fd : m_queued)
            connects.push_back({fd, POLLOUT, 0});
        if (poll(connects.data(), connects.size(), 5000) <= 0)
            ADD_FAILURE() << "no queued connection on the loopback listener";
    }
    ~BlackHole()
    {
        for (int fd : m_queued)
            close(fd);
    }
    int Port() const { return m_listener.Port(); }

private:
    LoopbackListener m_listener{0};
    std::vector<int> m_queued;
};

struct Unreachable
{
    const char* name;
    bool rcon;
    const char* host; // nullptr: the black hole on loopback
};

class UnreachableServerTest : public ControllerTest, public testing::WithParamInterface<Unreachable>
{
};
} // namespace

// Netport's connect waits the toolkit's default 600 s for an address that never
// answers, as the program is meant to; only rcon's one-second bound is tried here.
TEST_P(UnreachableServerTest, UnableToConnectWithinTheSocketTimeout)
{
    const Unreachable& c = GetParam();
    TestServer server; // a host that does not resolve must not end up here
    BlackHole blackHole;
    const int port =
        c.host ? (c.rcon ? server.RConPort() : server.NetportPort()) : blackHole.Port();
    FrameProbe& frame =
        MakeFrame(ConfigText(c.host ? c.host : "127.0.0.1", port, c.rcon ? "rcon" : "netport"));
    m_dialogs.AnswerPassword(TestPassword("wrong"));
    // A connect that waited the toolkit's 600 s would not come back before
    // the test's own time runs out.
    frame.Connect();
    EXPECT_EQ(frame.Status(), "Unable to connect.");
    // config.txt was read: nothing but a password was asked.
    for (const ScriptedDialogs::Question& question : m_dialogs.asked)
        EXPECT_EQ(question.kind, "password");
    EXPECT_FALSE(frame.m_sendButton->IsEnabled());
    EXPECT_FALSE(server.HasLogLine(LOG_RCON_ACCEPT));
    EXPECT_FALSE(server.HasLogLine(LOG_NETPORT_ACCEPT));
}

// A label longer than 63 characters fails inside the resolver, before any
// query would leave this machine.
const std::string UNRESOLVABLE_HOST = std::string(64, 'x') + ".invalid";

INSTANTIATE_TEST_SUITE_P(
    Hostile, UnreachableServerTest,
    testing::Values(Unreachable{.name = "UnresolvableHostRCon",
                                .rcon = true,
                                .host = UNRESOLVABLE_HOST.c_str()},
                    Unreachable{.name = "UnresolvableHostNetport",
                                .rcon = false,
                                .host = UNRESOLVABLE_HOST.c_str()},
                    Unreachable{.name = "NeverAnswersRCon", .rcon = true, .host = nullptr}),
    CaseName);
