#pragma once
// The misbehaviour hooks: console commands named test_* that make the server
// answer the way broken, slow or hostile servers do, so that clients can be
// tested against them. Each protocol frames answers its own way through an
// AnswerChannel; the hooks that make sense for both are written once here.

#include "tools/testserver/core/Connection.h"
#include "tools/testserver/core/Game.h"
#include "wire/RConPacket.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// RCON's largest body; netport writes alike.
constexpr size_t ANSWER_PART_BYTES = RCON_MAX_BODY_BYTES;

// Where one command's answer goes.
class AnswerChannel
{
public:
    AnswerChannel(Connection& connection, Game& game) : connection(connection), game(game) {}
    virtual ~AnswerChannel() = default;

    // The bytes of one answer message carrying `text`.
    virtual std::string Frame(const std::string& text) const = 0;
    // The bytes of a whole answer and of the console messages it caused: by
    // default the text in parts of at most ANSWER_PART_BYTES, and no messages.
    virtual std::string AnswerBytes(const std::string& text,
                                    const std::vector<std::string>& messages) const;
    // The bytes of the first part of an answer that goes on.
    virtual std::string PartBytes(const std::string& text) const { return AnswerBytes(text, {}); }
    bool SendAnswer(const std::string& text, const std::vector<std::string>& messages = {})
    {
        return connection.Send(AnswerBytes(text, messages));
    }

    Connection& connection;
    Game& game;
};

template <class Channel>
using HookTable = std::map<std::string, std::function<void(const std::string&, Channel&)>>;

// Runs the hook named by the line's first word; false when there is none.
template <class Channel>
bool RunHook(const HookTable<Channel>& hooks, const std::string& line, Channel& channel)
{
    std::string word, arguments;
    SplitCommand(line, word, arguments);
    const auto hook = hooks.find(word);
    if (hook == hooks.end())
        return false;
    hook->second(arguments, channel);
    return true;
}

// A shared hook when the line names one, the game's answer otherwise.
void AnswerCommand(const std::string& line, AnswerChannel& channel);

// A decimal count from 0 to `most`; false for anything else.
bool ParseCount(const std::string& text, long long most, long long& count);

// Streams `total` bytes made by `slice(offset, length)` in parts of
// ANSWER_PART_BYTES, stopping when the peer is gone.
void StreamAnswer(AnswerChannel& channel, long long total,
                  const std::function<std::string(size_t, size_t)>& slice);
