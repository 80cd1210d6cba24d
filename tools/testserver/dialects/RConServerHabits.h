#pragma once
// How a game speaks the RCON packet format: its login, how it frames an
// answer, how it answers a client's end marker, and the faults it is known
// for. Each game's file says which habits it has; see tools/README.md.

#include "tools/testserver/core/Options.h"
#include "tools/testserver/core/Player.h"

#include <cstdint>
#include <string>
#include <vector>

enum class LoginAnswer
{
    EmptyThenResponse, // an empty RESPONSE_VALUE, then the AUTH_RESPONSE (Source 1)
    ResponseAlone      // the AUTH_RESPONSE alone
};

// What follows the answer to a wrong password.
enum class WrongPassword
{
    StaysOpen,
    Closes,
    ClosesAndRefusesAddress, // for refusalSeconds (Rust)
    NoAnswerThenCloses       // nothing at all, the close about 250 ms later (Squad)
};

enum class AnswerFraming
{
    SplitBytes,      // parts of at most 4096 bytes (Source 1, Squad)
    SplitCharacters, // parts of at most 4096 characters, each whole UTF-8 (Minecraft)
    Whole,           // one packet of any length
    LinePerPacket    // a packet per line, then an empty one with id -1 (Rust)
};

struct RConServerHabits
{
    LoginAnswer login = LoginAnswer::EmptyThenResponse;
    WrongPassword wrongPassword = WrongPassword::StaysOpen;
    AnswerFraming framing = AnswerFraming::SplitBytes;
    EndMarker endMarker = EndMarker::Source;
    // One read of at most MINECRAFT_READ_BYTES must hold exactly one packet
    // (Minecraft).
    bool readsOnePacketPerRead = false;
    // Other packet types than command, login and end marker: answered
    // "Unknown request <type in hex>" (Minecraft).
    bool answersUnknownTypes = false;
    // Any packet before the login, or of a type it does not know, closes the
    // connection and refuses the address (Rust).
    bool strictPackets = false;
    // One byte per character until the client sends a packet of type
    // RUST_UTF8_SWITCH_TYPE (Rust).
    bool bytePerCharacter = false;
    // The size field counts each non-ASCII character as 4 bytes (Palworld).
    bool overstatesNonAscii = false;
    // Output with non-ASCII text makes the server send nothing (Zomboid).
    bool silentOnNonAscii = false;
    // The most requests an address may send within REQUEST_WINDOW_SECONDS;
    // the next is answered "42" and refused (Conan). 0: no limit.
    int requestLimit = 0;
    int refusalSeconds = 0; // how long a refused address stays refused
    // The type of packets that arrive unasked (console copies, chat), with id
    // 0; 0 when the game sends none.
    int32_t unaskedType = 0;
    // A player's chat line as the game sends it unasked; nullptr for a game
    // that sends no chat.
    std::string (*chatLine)(const Player& speaker, const std::string& text) = nullptr;
};

constexpr int REQUEST_WINDOW_SECONDS = 30;

// The game's habits with the command line's --end-marker and
// --refusal-seconds applied.
RConServerHabits RConServerHabitsAsAsked(RConServerHabits habits, const ServerOptions& options);

// The bytes that answer an end marker (an empty RESPONSE_VALUE with `id`);
// empty for EndMarker::None.
std::string EndMarkerReply(EndMarker marker, int32_t id);

// One packet as the game writes it: the body one byte per character where the
// game does that and the client has not asked for UTF-8 (`unicode`), the size
// field overstated where the game does that.
std::string GamePacket(const RConServerHabits& habits, bool unicode, int32_t id, int32_t type,
                       const std::string& body);

// A whole answer to the command with `id`, framed as the game frames it, with
// the console messages the command caused as unasked packets. Without
// `ended`, the first part of an answer that goes on.
std::string AnswerPackets(const RConServerHabits& habits, bool unicode, int32_t id,
                          const std::string& text, const std::vector<std::string>& messages,
                          bool ended = true);
