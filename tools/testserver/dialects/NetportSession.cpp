#include "wire/TextConsoleLine.h"

#include <algorithm>

#include "tools/testserver/core/HookTexts.h"
#include "tools/testserver/core/Hooks.h"
#include "tools/testserver/dialects/RConAnswers.h"
#include "tools/testserver/dialects/Sessions.h"

namespace
{

constexpr size_t RECORD_MOST_BYTES = 1 << 20; // a peer that never sends NUL is dropped
constexpr int NUL_85_GAP_MS = 100;
const char STATUS_END[] = "#end\n";
const char BAD_PASSWORD_TEXT[] = "Bad password.\n";

// The console port streams plain text: an answer is its own bytes.
class NetportChannel : public AnswerChannel
{
public:
    using AnswerChannel::AnswerChannel;
    std::string Frame(const std::string& text) const override { return text; }
};

bool EndsWithStatusEnd(const std::string& status)
{
    const size_t length = sizeof STATUS_END - 1;
    return status.size() >= length &&
           status.compare(status.size() - length, length, STATUS_END) == 0;
}

// Games whose status has no "#end" give it whole.
std::string StatusWithoutEnd(Game& game)
{
    const std::string status = game.Status();
    return EndsWithStatusEnd(status) ? status.substr(0, status.size() - (sizeof STATUS_END - 1))
                                     : status;
}

void StatusSplit(const std::string&, NetportChannel& channel)
{
    // The end marker torn in two, "#e" | "nd\n", as a slow link may deliver it;
    // the client's next line brings the rest. Without a marker, the last two bytes.
    const std::string status = channel.game.Status();
    const size_t cut = EndsWithStatusEnd(status)
                           ? status.size() - (sizeof STATUS_END - 1) + 2
                           : status.size() - std::min<size_t>(2, status.size());
    if (channel.connection.Send(status.substr(0, cut)))
        channel.connection.HoldBack(status.substr(cut));
}

void Nul85(const std::string&, NetportChannel& channel)
{
    // Lone 0x85 bytes (a console's stray NEL), UTF-8 letters whose second byte
    // is 0x85 ("Å", "х"), and a NUL that ends a chunk early, each write on its
    // own. The NUL comes last, so writes that reach the client together in
    // one chunk lose nothing but what follows it.
    const std::string writes[] = {
        "one\x85two\n",
        "\xc3\x85sa \xd1\x85\xd0\xb0\xd0\xba\xd0\xb5\xd1\x80\n",
        std::string("thr\x85\x85"
                    "ee\n\0lost\n",
                    14),
    };
    for (const std::string& bytes : writes)
    {
        if (!channel.connection.Send(bytes))
            return;
        SleepMs(NUL_85_GAP_MS);
    }
}

void NoLineFeed(const std::string& arguments, NetportChannel& channel)
{
    long long total = 0;
    if (!ParseCount(arguments, 64ll << 20, total))
    {
        channel.SendAnswer("Usage:  test_nolf <bytes>\n");
        return;
    }
    StreamAnswer(channel, total, LetterSlice);
}

const HookTable<NetportChannel>& NetportHooks()
{
    static const HookTable<NetportChannel> hooks = {
        {"test_status_split", StatusSplit},
        {"test_nul_85", Nul85},
        {"test_nolf", NoLineFeed},
        {"test_status_noend", [](const std::string&, NetportChannel& channel)
         { channel.SendAnswer(StatusWithoutEnd(channel.game)); }},
    };
    return hooks;
}

enum class Login
{
    Pending, // no record yet
    Accepted,
    Refused // wrong password or no login: commands are ignored
};

const char LOGIN_PREFIX[] = "PASS ";

bool IsLoginRecord(const std::string& record)
{
    return record.compare(0, sizeof LOGIN_PREFIX - 1, LOGIN_PREFIX) == 0;
}

Login OnLogin(const std::string& record, ServerContext& context, Connection& connection)
{
    const size_t start = sizeof LOGIN_PREFIX - 1;
    const size_t end = record.find_first_of(std::string("\n\0", 2), start);
    const std::string& password = context.options.password;
    const bool matches = record.substr(start, end - start) == password;
    const bool exact = record == BuildNetportLoginLine(password);
    context.log.Write(NetportLoginLogLine(exact, matches));
    if (matches)
        return Login::Accepted;
    connection.Send(BAD_PASSWORD_TEXT);
    return Login::Refused;
}

// A record holds "\n" command "\n\0"; any line of it that is not empty runs.
void RunRecord(const std::string& record, NetportChannel& channel)
{
    size_t start = 0;
    while (start < record.size() && channel.connection.IsOpen())
    {
        size_t end = record.find_first_of(std::string("\r\n\0", 3), start);
        if (end == std::string::npos)
            end = record.size();
        const std::string line = record.substr(start, end - start);
        if (!line.empty() && !RunHook(NetportHooks(), line, channel))
            AnswerCommand(line, channel);
        start = end + 1;
    }
}

} // namespace

void ServeNetport(Connection& connection, ServerContext& context)
{
    context.log.Write(LOG_NETPORT_ACCEPT);
    if (context.IsBanned(connection.PeerAddress()))
    {
        connection.Send(BANNED_TEXT);
        connection.Close();
    }
    else if (!context.options.netportGreeting.empty())
        // Consoles that speak first: the client has not even sent its login.
        connection.Send(context.options.netportGreeting);
    NetportChannel channel(connection, context.game);
    Login login = Login::Pending;
    std::string pending;
    char buffer[4096];
    while (connection.IsOpen() && pending.size() <= RECORD_MOST_BYTES)
    {
        const size_t got = connection.ReadSome(buffer, sizeof buffer);
        if (got == 0)
            break;
        pending.append(buffer, got);
        for (size_t nul = pending.find('\0'); nul != std::string::npos && connection.IsOpen();
             nul = pending.find('\0'))
        {
            const std::string record = pending.substr(0, nul + 1);
            pending.erase(0, nul + 1);
            if (!connection.SendHeldBack())
                break;
            if (login == Login::Pending && IsLoginRecord(record))
            {
                login = OnLogin(record, context, connection);
                continue;
            }
            if (login == Login::Pending)
                login = Login::Refused;
            context.log.Write(NetportLineLogLine(record));
            if (login == Login::Accepted)
                RunRecord(record, channel);
        }
    }
    connection.Close();
    context.log.Write(LOG_NETPORT_CLOSED);
}
