#include "tools/testserver/core/Hooks.h"

#include "tools/testserver/core/Hex.h"
#include "tools/testserver/core/HookTexts.h"
#include "tools/testserver/core/OpenConnections.h"

#include <cerrno>
#include <cstdlib>

namespace
{

constexpr long long BIG_ANSWER_MOST = 64ll << 20;
constexpr long long FLOOD_MIB = 256;          // sent unless asked for otherwise
constexpr long long FLOOD_MOST_MIB = 1 << 16; // 64 GiB: more than any test outlasts
constexpr int BYTEWISE_GAP_MS = 5;
constexpr long long PAUSE_MOST_MS = 60000;
constexpr long long LINES_MOST = 10000;

// The second burst waits for the client's next request, however long that takes:
// always longer than the client's one second of silence after the first. It is
// the rest of the answer, with the end the game writes behind one (Rust's -1).
void Bursts(const std::string& arguments, AnswerChannel& channel)
{
    std::string first, second;
    SplitCommand(arguments, first, second);
    if (channel.connection.Send(channel.PartBytes(first)))
        channel.connection.HoldBack(channel.AnswerBytes(second, {}));
}

void Big(const std::string& arguments, AnswerChannel& channel)
{
    long long total = 0;
    if (!ParseCount(arguments, BIG_ANSWER_MOST, total))
    {
        channel.SendAnswer("Usage:  test_big <bytes, at most 67108864>\n");
        return;
    }
    StreamAnswer(channel, total, BigAnswerSlice);
}

void Flood(const std::string& arguments, AnswerChannel& channel)
{
    long long mebibytes = FLOOD_MIB;
    if (!arguments.empty() && !ParseCount(arguments, FLOOD_MOST_MIB, mebibytes))
    {
        channel.SendAnswer("Usage:  test_flood [MiB, at most 65536]\n");
        return;
    }
    const std::string part = channel.Frame(BigAnswerSlice(0, ANSWER_PART_BYTES));
    for (long long sent = 0; sent < (mebibytes << 20); sent += ANSWER_PART_BYTES)
        if (!channel.connection.Send(part))
        {
            channel.game.Report(LOG_FLOOD_PEER_GONE);
            return;
        }
    channel.game.Report(LOG_FLOOD_CAP_REACHED);
}

void Raw(const std::string& arguments, AnswerChannel& channel)
{
    std::string bytes;
    if (BytesFromHex(arguments, bytes))
        channel.connection.Send(bytes);
    else
        channel.SendAnswer("Usage:  test_raw <pairs of hex digits>\n");
}

// A peer that announces more than it sends and hangs up: the reader must not
// wait for, or take as data, the bytes that never come.
void RawThenClose(const std::string& arguments, AnswerChannel& channel)
{
    Raw(arguments, channel);
    channel.connection.Close();
}

// A count of milliseconds, at most PAUSE_MOST_MS, first in `arguments`; the
// rest of them in `rest`.
bool ParsePause(const std::string& arguments, long long& ms, std::string& rest)
{
    std::string count;
    SplitCommand(arguments, count, rest);
    return ParseCount(count, PAUSE_MOST_MS, ms);
}

// An answer that stops halfway for `MS` milliseconds: a client's end marker,
// sent behind the command, is read and answered only after the second part.
// Two words after the pause are the two parts, as they are, without a line
// end: whether a client joins them shows.
void Pause(const std::string& arguments, AnswerChannel& channel)
{
    long long ms = 0;
    std::string parts, first, second;
    if (!ParsePause(arguments, ms, parts))
    {
        channel.SendAnswer("Usage:  test_pause <milliseconds, at most 60000> [FIRST SECOND]\n");
        return;
    }
    SplitCommand(parts, first, second);
    if (parts.empty())
    {
        first = PAUSE_FIRST_PART;
        second = PAUSE_SECOND_PART;
    }
    if (!channel.connection.Send(channel.PartBytes(first)))
        return;
    SleepMs(static_cast<int>(ms));
    channel.SendAnswer(second);
}

// One answer message that stops inside itself: its first bytes, the pause,
// the rest. A client that reads the size field knows the rest is coming.
void PacketPause(const std::string& arguments, AnswerChannel& channel)
{
    long long ms = 0;
    std::string rest;
    if (!ParsePause(arguments, ms, rest) || !rest.empty())
    {
        channel.SendAnswer("Usage:  test_packet_pause <milliseconds, at most 60000>\n");
        return;
    }
    const std::string bytes = channel.AnswerBytes(PACKET_PAUSE_TEXT, {});
    if (!channel.connection.Send(bytes.substr(0, PACKET_PAUSE_AT)))
        return;
    SleepMs(static_cast<int>(ms));
    channel.connection.Send(bytes.substr(PACKET_PAUSE_AT));
}

// Output the client did not ask for while it waits: N lines, MS milliseconds
// apart, until all are sent or the client has gone.
void StreamLines(const std::string& arguments, AnswerChannel& channel)
{
    long long count = 0, ms = 0;
    std::string first, rest;
    SplitCommand(arguments, first, rest);
    if (!ParseCount(first, LINES_MOST, count) || !ParsePause(rest, ms, first) || !first.empty())
    {
        channel.SendAnswer("Usage:  test_lines <count, at most 10000> <milliseconds apart>\n");
        return;
    }
    for (long long number = 1; number <= count; ++number)
    {
        if (number > 1)
            SleepMs(static_cast<int>(ms));
        if (!channel.connection.Send(channel.Frame(StreamedLine(number, count))))
            return;
    }
}

void Reset(const std::string&, AnswerChannel& channel)
{
    const std::string message = channel.Frame("reset halfway through\n");
    channel.connection.Send(message.substr(0, message.size() / 2));
    channel.connection.Reset();
}

const HookTable<AnswerChannel>& SharedHooks()
{
    static const HookTable<AnswerChannel> hooks = {
        {"test_silence", [](const std::string&, AnswerChannel&) {}},
        {"test_bursts", Bursts},
        {"test_bytewise", [](const std::string& text, AnswerChannel& channel)
         { channel.connection.SendSlowly(channel.Frame(text), BYTEWISE_GAP_MS); }},
        {"test_cut",
         [](const std::string&, AnswerChannel& channel)
         {
             channel.connection.Send(channel.Frame("cut short\n").substr(0, 7));
             channel.connection.Close();
         }},
        {"test_reset", Reset},
        {"test_pause", Pause},
        {"test_packet_pause", PacketPause},
        {"test_lines", StreamLines},
        {"test_big", Big},
        {"test_flood", Flood},
        {"test_close",
         [](const std::string&, AnswerChannel& channel) { channel.connection.Close(); }},
        {"test_drop_rcon", [](const std::string&, AnswerChannel&) { DropAllRConConnections(); }},
        {"test_raw", Raw},
        {"test_rawclose", RawThenClose},
        {"test_nulbody",
         [](const std::string&, AnswerChannel& channel) {
             channel.connection.Send(channel.Frame(std::string("ab\0cd", 5)) + channel.Frame("ef"));
         }},
    };
    return hooks;
}

} // namespace

std::string AnswerChannel::AnswerBytes(const std::string& text,
                                       const std::vector<std::string>&) const
{
    std::string bytes = Frame(text.substr(0, ANSWER_PART_BYTES));
    for (size_t offset = ANSWER_PART_BYTES; offset < text.size(); offset += ANSWER_PART_BYTES)
        bytes += Frame(text.substr(offset, ANSWER_PART_BYTES));
    return bytes;
}

void AnswerCommand(const std::string& line, AnswerChannel& channel)
{
    if (RunHook(SharedHooks(), line, channel))
        return;
    const GameAnswer answer = channel.game.Run(line);
    if (answer.lineGapMs == 0)
    {
        channel.SendAnswer(answer.text, answer.messages);
        return;
    }
    // A server that prints as it goes: each line a write of its own, so that
    // a client reads them apart.
    const std::vector<std::string> lines = Lines(answer.text);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            SleepMs(answer.lineGapMs);
        if (!channel.connection.Send(channel.Frame(lines[i] + "\n")))
            return;
    }
    if (!answer.messages.empty())
        channel.connection.Send(channel.AnswerBytes("", answer.messages));
}

bool ParseCount(const std::string& text, long long most, long long& count)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    count = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && count <= most;
}

void StreamAnswer(AnswerChannel& channel, long long total,
                  const std::function<std::string(size_t, size_t)>& slice)
{
    if (total == 0)
    {
        channel.SendAnswer("");
        return;
    }
    for (long long offset = 0; offset < total; offset += ANSWER_PART_BYTES)
    {
        const auto length =
            static_cast<size_t>(std::min<long long>(ANSWER_PART_BYTES, total - offset));
        if (!channel.SendAnswer(slice(static_cast<size_t>(offset), length)))
            return;
    }
}
