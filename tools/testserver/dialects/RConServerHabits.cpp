/*
 * Turns answer text into the bytes a given game's RCON server would send. RConServerHabitsAsAsked
 * overlays the command line's choices on a game's habits. AnswerPackets splits text by the game's
 * framing, encodes each piece through GamePacket, then appends unasked messages and, for line
 * framing, a closing packet. GamePacket applies the game's distortions: single-byte characters
 * unless the client asked for unicode, and an overstated size field for non-ASCII bodies.
 * EndMarkerReply gives the reply to a client's empty end marker.
 */
#include "tools/testserver/dialects/RConServerHabits.h"

#include "tools/testserver/core/Characters.h"
#include "wire/RConGameFacts.h"
#include "wire/RConPacket.h"

#include <algorithm>

namespace
{

// SplitCharacters counts characters, not bytes, so a piece of 4096 two-byte letters holds 8192
// bytes.
constexpr size_t MINECRAFT_PIECE_CHARACTERS = 4096;
// Each multi-byte character counts as this many bytes in an overstated size field, whatever its
// real length.
constexpr size_t OVERSTATED_CHARACTER_BYTES = 4;

// Each character as one byte: its code point where that fits, "?" where not.
// Bytes that are no UTF-8 pass as they are.
std::string BytePerCharacter(const std::string& utf8)
{
    std::string bytes;
    for (size_t i = 0; i < utf8.size();)
    {
        const size_t length = CharacterBytes(utf8, i);
        if (length == 1)
            bytes.push_back(utf8[i]);
        else
        {
            // Example: "Å" becomes its code point as one byte, while "х", above 0xFF, becomes "?".
            const uint32_t codePoint = DecodeUtf8Character(utf8.data() + i, length);
            bytes.push_back(codePoint <= 0xFF ? static_cast<char>(codePoint) : '?');
        }
        i += length;
    }
    return bytes;
}

bool IsAscii(const std::string& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Pieces of at most `characters` characters; a piece may hold more bytes.
std::vector<std::string> CharacterPieces(const std::string& text, size_t characters)
{
    // Starting with one empty piece makes empty text yield one piece, hence one empty packet.
    std::vector<std::string> pieces(1);
    size_t count = 0;
    for (size_t i = 0; i < text.size();)
    {
        // A new piece opens only when another character follows, so text of exactly `characters`
        // characters stays one piece.
        if (count == characters)
        {
            pieces.emplace_back();
            count = 0;
        }
        const size_t length = CharacterBytes(text, i);
        pieces.back().append(text, i, length);
        i += length;
        ++count;
    }
    return pieces;
}

std::vector<std::string> BytePieces(const std::string& text, size_t bytes)
{
    // Empty text still gives one empty piece; with a size of 4, ten bytes give pieces of 4, 4 and
    // 2.
    std::vector<std::string> pieces = {text.substr(0, bytes)};
    for (size_t offset = bytes; offset < text.size(); offset += bytes)
        pieces.push_back(text.substr(offset, bytes));
    return pieces;
}

std::vector<std::string> LinePieces(const std::string& text)
{
    // Unlike the other splitters, empty text gives no pieces; each "\n" is dropped, so "a\nb\n"
    // gives "a" and "b", and "a\n\nb" gives "a", "" and "b".
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

RConServerHabits RConServerHabitsAsAsked(RConServerHabits habits, const ServerOptions& options)
{
    // Only a marker other than GameDefault replaces the game's own.
    if (options.endMarker != EndMarker::GameDefault)
        habits.endMarker = options.endMarker;
    // A server that answers markers as Minecraft does reads as Minecraft does.
    if (habits.endMarker == EndMarker::Minecraft)
        habits.readsOnePacketPerRead = true;
    // The default of -1 leaves the game's own refusal time.
    if (options.refusalSeconds >= 0)
        habits.refusalSeconds = options.refusalSeconds;
    return habits;
}

std::string EndMarkerReply(EndMarker marker, int32_t id)
{
    const std::string empty = EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, "");
    switch (marker)
    {
    case EndMarker::Source:
        return empty + EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, std::string("\0\1\0\0", 4));
    case EndMarker::Minecraft:
        return EncodeRConPacket(id, SERVERDATA_RESPONSE_VALUE, "Unknown request 0");
    case EndMarker::Squad:
        // The empty echo, then the malformed packet: empty by its size
        // field, yet with seven more bytes behind it that no size counts.
        return empty + empty + std::string(SQUAD_MALFORMED_TAIL, SQUAD_MALFORMED_TAIL_BYTES);
    case EndMarker::Zomboid:
        return empty + empty;
    case EndMarker::Echo:
        return empty;
    // GameDefault and None both send nothing here.
    default:
        return "";
    }
}

std::string GamePacket(const RConServerHabits& habits, bool unicode, int32_t id, int32_t type,
                       const std::string& body)
{
    // A unicode request keeps the UTF-8 body even for games that narrow characters.
    const bool narrow = habits.bytePerCharacter && !unicode;
    std::string packet = EncodeRConPacket(id, type, narrow ? BytePerCharacter(body) : body);
    // The test looks at the body before narrowing, and the new size field overwrites the first
    // four bytes of the encoded packet.
    if (habits.overstatesNonAscii && !IsAscii(body))
    {
        size_t counted = 0;
        // Counts one per character plus three more per multi-byte one: "Åsa" gives 3 + 3 = 6, so
        // the size field says 6 + RCON_MIN_PACKET_SIZE while the UTF-8 body holds 4 bytes.
        for (size_t i = 0; i < body.size(); ++counted)
        {
            const size_t length = CharacterBytes(body, i);
            counted += length > 1 ? OVERSTATED_CHARACTER_BYTES - 1 : 0;
            i += length;
        }
        std::string size;
        AppendInt32LE(size, static_cast<int32_t>(counted) + RCON_MIN_PACKET_SIZE);
        packet.replace(0, 4, size);
    }
    return packet;
}

std::string AnswerPackets(const RConServerHabits& habits, bool unicode, int32_t id,
                          const std::string& text, const std::vector<std::string>& messages,
                          bool ended)
{
    // Such a game sends nothing for non-ASCII text, not even the closing packet.
    if (habits.silentOnNonAscii && !IsAscii(text))
        return "";
    std::vector<std::string> pieces;
    switch (habits.framing)
    {
    case AnswerFraming::SplitBytes:
        pieces = BytePieces(text, RCON_MAX_BODY_BYTES);
        break;
    case AnswerFraming::SplitCharacters:
        pieces = CharacterPieces(text, MINECRAFT_PIECE_CHARACTERS);
        break;
    case AnswerFraming::Whole:
        pieces = {text};
        break;
    case AnswerFraming::LinePerPacket:
        pieces = LinePieces(text);
        break;
    }
    std::string bytes;
    for (const std::string& piece : pieces)
        bytes += GamePacket(habits, unicode, id, SERVERDATA_RESPONSE_VALUE, piece);
    // Unasked messages follow the answer with id 0 and the game's unasked type; a type of 0 means
    // the game sends none.
    if (habits.unaskedType != 0)
        for (const std::string& message : messages)
            bytes += GamePacket(habits, unicode, 0, habits.unaskedType, message);
    // Rust ends every answer with an empty packet whose id is -1.
    if (ended && habits.framing == AnswerFraming::LinePerPacket)
        bytes += GamePacket(habits, unicode, RCON_REFUSED_ID, SERVERDATA_RESPONSE_VALUE, "");
    return bytes;
}
