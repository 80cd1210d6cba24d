#pragma once
// One client connection as the answering code sees it: how a text becomes bytes
// on this protocol, the hooks only this protocol has, and the socket underneath.
// The misbehaviour hooks both protocols share live here too.

#include <cstddef>
#include <functional>
#include <string>

#include "Console.h"
#include "PeerSocket.h"

class GameState;

class AnswerChannel
{
public:
    explicit AnswerChannel(PeerSocket& peer) : m_peer(peer) {}
    virtual ~AnswerChannel() = default;

    // The bytes of one answer packet: an RCON packet, or the bare text on the netport.
    virtual std::string Frame(const std::string& text) const = 0;

    // Answers one command: a hook of this protocol, a shared hook, or the console.
    void Answer(const CommandLine& command, GameState& game);

    // Sends an answer of any length, at most 4096 bytes per frame; false once
    // the peer is gone.
    bool SendText(const std::string& text);

    // Sends `total` bytes made by `slice(offset, length)`, frame by frame, so
    // that answers of many megabytes are never held whole.
    bool StreamText(size_t total, const std::function<std::string(size_t, size_t)>& slice);

    PeerSocket& Peer() { return m_peer; }

protected:
    virtual bool RunOwnHook(const CommandLine& command) = 0;

private:
    bool RunSharedHook(const CommandLine& command);

    PeerSocket& m_peer;
};

// A byte count argument of a hook, at most `limit`.
size_t HookByteCount(const std::string& argument, size_t limit);

// Pauses between the parts of an answer that a hook sends late.
void SleepMs(int ms);
