/*
 * Test server answers. Answer tries RunOwnHook, then the shared test_ hooks, and otherwise sends
 * the game's console answer. StreamText cuts a text into frames of at most RCON_MAX_BODY_BYTES,
 * asking `slice` for each piece as it is sent, so big and flood answers are never held whole. The
 * hooks act on m_peer directly to produce silence, delays, byte-by-byte delivery, raw or cut
 * frames, closes and resets.
 */
#include "AnswerChannel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "BigAnswer.h"
#include "Console.h"
#include "Hex.h"
#include "net/RConPacket.h"

namespace
{
constexpr size_t MAX_BIG_ANSWER = size_t(64) << 20;
constexpr size_t MAX_FLOOD = size_t(256) << 20;
constexpr int BURST_GAP_MS = 1500;
constexpr int BYTEWISE_GAP_MS = 5;
constexpr int RESET_DELAY_MS = 200;

} // namespace

size_t HookByteCount(const std::string& argument, size_t limit)
{
    // Text that is not a number reads as 0, and zero or negative counts give 0. For example,
    // "999999999999" for test_big is held to 64 MiB.
    const long long count = std::atoll(argument.c_str());
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), limit);
}

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool AnswerChannel::SendText(const std::string& text)
{
    return StreamText(text.size(),
                      [&](size_t offset, size_t length) { return text.substr(offset, length); });
}

bool AnswerChannel::StreamText(size_t total,
                               const std::function<std::string(size_t, size_t)>& slice)
{
    const size_t step = RCON_MAX_BODY_BYTES;
    // An empty answer is still one (empty) packet: RCON clients wait for it.
    size_t offset = 0;
    do
    {
        // For example, a total of one more than step sends a full frame, then a one-byte frame.
        const size_t length = std::min(step, total - offset);
        // A failed write stops the stream, and the remaining slices are never asked for.
        if (!m_peer.Write(Frame(slice(offset, length))))
            return false;
        offset += length;
    } while (offset < total);
    return true;
}

void AnswerChannel::Answer(const CommandLine& command, GameState& game)
{
    if (RunOwnHook(command) || RunSharedHook(command))
        return;
    SendText(AnswerConsoleCommand(command, game));
}

bool AnswerChannel::RunSharedHook(const CommandLine& command)
{
    const std::string& word = command.word;
    const std::string& arguments = command.arguments;
    // Handled with nothing written, so the client gets no answer at all.
    if (word == "test_silence")
        return true;
    if (word == "test_bursts")
    {
        std::string second;
        // The second word goes only if the first frame was written, after the gap.
        if (SendText(FirstWord(arguments, &second)))
        {
            SleepMs(BURST_GAP_MS);
            SendText(FirstWord(second));
        }
    }
    else if (word == "test_bytewise")
        m_peer.WriteBytewise(Frame(arguments), BYTEWISE_GAP_MS);
    else if (word == "test_big")
        StreamText(HookByteCount(arguments, MAX_BIG_ANSWER), BigAnswerSlice);
    else if (word == "test_flood")
        StreamText(MAX_FLOOD, BigAnswerSlice);
    else if (word == "test_close")
        m_peer.Close();
    else if (word == "test_raw")
    {
        std::string bytes;
        if (BytesFromHex(arguments, bytes))
            m_peer.Write(bytes);
        else
            SendText("test_raw: not hex digits\n");
    }
    else if (word == "test_cut")
    {
        m_peer.Write(Frame("cut short").substr(0, 7));
        m_peer.Close();
    }
    else if (word == "test_reset")
    {
        const std::string frame = Frame("reset halfway");
        m_peer.Write(frame.substr(0, frame.size() / 2));
        // Give the half a moment to be read before the reset discards it.
        SleepMs(RESET_DELAY_MS);
        m_peer.Abort();
    }
    else
        return false;
    // Every handled hook returns true, so Answer sends no console answer after it.
    return true;
}
