#pragma once
// What the games that reuse the RCON packet format do differently, as bytes
// and numbers. One home for each fact: the client's game descriptions and the
// substitute server's games both include this file, and each writes its own
// behaviour from it.

#include <cstddef>
#include <cstdint>

// Minecraft reads a request with one socket read of at most this many bytes,
// and drops the connection when that read does not hold exactly one packet.
constexpr int MINECRAFT_READ_BYTES = 1460;
// ... which leaves this much room for a request's body.
constexpr int32_t MINECRAFT_MAX_REQUEST_BODY = 1446;

// Rust takes text one byte a character until the client sends a packet of
// this type; UTF-8 from then on.
constexpr int32_t RUST_UTF8_SWITCH_TYPE = 5;

// Squad answers an end marker with an empty RESPONSE_VALUE and then a
// malformed packet: its size field says 10 (an empty body), but 17 bytes
// follow it. Framed by its size, these seven bytes are left over.
constexpr char SQUAD_MALFORMED_TAIL[] = {'\x00', '\x01', '\x00', '\x00', '\x00', '\x00', '\x00'};
constexpr size_t SQUAD_MALFORMED_TAIL_BYTES = sizeof SQUAD_MALFORMED_TAIL;
