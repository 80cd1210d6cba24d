/*
 * Builds RCON authentication answers as encoded packet bytes. TwoPacketAnswer pairs a
 * RESPONSE_VALUE with an AUTH_RESPONSE, and RConAuthAnswer picks that pair, a single packet or
 * nothing for each mode. RConAuthGranted decides apart from the bytes whether the connection
 * counts as logged in, so a mode can send a plausible answer without granting.
 */
#include "tools/testserver/dialects/RConAnswers.h"

#include "wire/RConPacket.h"

const char BANNED_TEXT[] = "You have been banned from this server.\n";

namespace
{

// Real servers answer with an empty RESPONSE_VALUE, then the AUTH_RESPONSE
// whose id says yes (the request's) or no (-1); the bodies vary with the mode.
std::string TwoPacketAnswer(int32_t id, const std::string& firstBody, bool granted,
                            const std::string& secondBody = "")
{
    return EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, firstBody) +
           EncodeRConPacket(granted ? id : RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, secondBody);
}

} // namespace

std::string SizedRConPacket(int32_t id, int32_t type, int32_t size)
{
    // In range, the body is size - RCON_MIN_PACKET_SIZE letters, so body length plus
    // RCON_MIN_PACKET_SIZE equals the requested size.
    if (IsRConSizeInRange(size))
        return EncodeRConPacket(id, type, std::string(size - RCON_MIN_PACKET_SIZE, 'x'));
    // Out of range: size, id, type and a zero word, each as a little-endian int32, 16 bytes with
    // no body to match the size.
    std::string bytes;
    AppendInt32LE(bytes, size);
    AppendInt32LE(bytes, id);
    AppendInt32LE(bytes, type);
    AppendInt32LE(bytes, 0);
    return bytes;
}

bool RConAuthGranted(AuthMode mode, const RConAuthRequest& request)
{
    // Only these three modes can grant, and a ban or a wrong password refuses in every one of
    // them.
    return !request.addressBanned && request.passwordMatches &&
           (mode == AuthMode::Normal || mode == AuthMode::Slow || mode == AuthMode::Size);
}

std::string RConAuthAnswer(AuthMode mode, int32_t size, const RConAuthRequest& request,
                           bool emptyPacketFirst)
{
    const int32_t id = request.id;
    // A ban overrides every mode, Silent and Close included.
    if (request.addressBanned)
        return TwoPacketAnswer(id, BANNED_TEXT, false);
    const auto plainAnswer = [&](bool granted)
    {
        // Without the leading empty packet, a refusal still carries RCON_REFUSED_ID as the
        // AUTH_RESPONSE id.
        return emptyPacketFirst
                   ? TwoPacketAnswer(id, "", granted)
                   : EncodeRConPacket(granted ? id : RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, "");
    };
    switch (mode)
    {
    case AuthMode::Normal:
    case AuthMode::Slow:
        return plainAnswer(request.passwordMatches);
    case AuthMode::Refuse:
        return plainAnswer(false);
    case AuthMode::BanFirst:
        return TwoPacketAnswer(id, BANNED_TEXT, false);
    case AuthMode::BanSecond:
        return TwoPacketAnswer(id, "", false, BANNED_TEXT);
    case AuthMode::BanCapital:
        return TwoPacketAnswer(id, "Banned IP address.\n", false);
    case AuthMode::SingleBan:
        return EncodeRConPacket(RCON_REFUSED_ID, SERVERDATA_AUTH_RESPONSE, BANNED_TEXT);
    // The size field is sent as asked, whether or not the password matched.
    case AuthMode::Size:
        return SizedRConPacket(id, SERVERDATA_AUTH_RESPONSE, size);
    case AuthMode::Silent:
    case AuthMode::Close:
        break;
    }
    return "";
}
