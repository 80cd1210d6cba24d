#pragma once
// What a server that speaks the RCON packet format does beyond the packet
// itself: how an answer ends, how long a request may be, how a refused login
// looks. Source servers are the default; other games (games/) change
// what differs for them.

#include <cstdint>

#include "wire/RConPacket.h"

struct RConDialect
{
    // The client follows each command with an end marker, an empty
    // RESPONSE_VALUE of its own id: servers answer packets in order, so the
    // marker's reply comes right after the command's whole answer. Off for a
    // server that cannot take one.
    bool endMarker = true;
    // An empty packet with id -1 ends each answer (Rust) instead of refusing
    // the connection. Every command is owed one: the server sends them in
    // order, however late.
    bool refusedIdEndsAnswer = false;
    // Each answer is one packet, however long (Factorio): the packet is the
    // whole answer, and nothing after it is waited for.
    bool answerIsOnePacket = false;
    // Each packet of an answer is one line, sent without its line end (Rust):
    // the packets are joined as lines.
    bool linePerPacket = false;
    // The longest command body the server reads: Source takes 4096 bytes.
    int32_t maxRequestBody = RCON_MAX_BODY_BYTES;
    // The longest answer packet body: 4096 where the server splits answers.
    // A server that logs in with its AUTH_RESPONSE alone sends whole answers
    // (CS2), and may send up to RCON_MAX_UNSPLIT_BODY_BYTES then.
    int32_t maxAnswerBody = RCON_MAX_BODY_BYTES;
    // A packet of this type, sent right after the login, switches the
    // connection's text to UTF-8 (Rust); 0 for none.
    int32_t utf8SwitchType = 0;
    // A wrong password is answered by closing the connection without a packet
    // (Squad): a close during the login is a refusal, not a lost connection.
    bool closeRefusesLogin = false;
    // A second reply to a marker of the bare minimum size may be Squad's
    // malformed one, whose last seven bytes follow unframed: they are looked
    // for and dropped. Off for a server whose second reply is a plain empty
    // packet (Project Zomboid), where those seven bytes could begin a packet.
    bool markerTailAfterEmptyReply = true;
    // What arrives after a silence inside a packet is kept, and the rest of
    // the packet given up (Palworld overstates its size fields).
    bool keepsCutPacket = false;
};
