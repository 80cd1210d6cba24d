#pragma once
// The bytes the substitute server answers RCON authentication with, in every
// --auth mode; pure, so tests can state what a mode sends.

#include "tools/testserver/core/Options.h"

#include <cstdint>
#include <string>

// Both protocols refuse a banned address with it. Contains lower-case "ban", as clients that tell a
// ban from a refusal expect.
extern const char BANNED_TEXT[];

// A packet whose size field is `size`. A size a client accepts gets a whole
// well-formed packet of that size (a body of size - 10 letters); any other
// gets the size field and 12 filler bytes, since no honest packet fits it.
std::string SizedRConPacket(int32_t id, int32_t type, int32_t size);

struct RConAuthRequest
{
    int32_t id = 0;
    bool passwordMatches = false;
    bool addressBanned = false;
};

// What the server writes, in one write, for a SERVERDATA_AUTH. Empty for the
// silent mode and for close, which the caller tells apart by the mode. Without
// `emptyPacketFirst` (CS2 and the games that answer as it does) the normal,
// slow and refuse modes send the AUTH_RESPONSE alone.
std::string RConAuthAnswer(AuthMode mode, int32_t size, const RConAuthRequest& request,
                           bool emptyPacketFirst = true);

// Whether the connection counts as logged in after that answer.
bool RConAuthGranted(AuthMode mode, const RConAuthRequest& request);
