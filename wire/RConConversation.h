#pragma once
// What the packets of one logged-in RCON connection mean: which belong to the
// answer of the command under way, which end it, which are replies to the
// client's own end markers (never shown), and which arrived unasked (a game's
// chat and log copies, or the late part of an earlier answer: shown as they
// come, never inside another command's answer). Pure: the client feeds it the
// bytes its socket reads, the tests and the fuzzers feed it any bytes.
//
// The end marker is an empty RESPONSE_VALUE with an id of the client's own.
// Servers answer packets in order, so its reply comes after the command's
// whole answer: Source answers it with an empty packet and then one holding
// 00 01 00 00, Minecraft with "Unknown request 0", Squad with an empty packet
// and then a malformed one (size field 10, 17 bytes after it), Project
// Zomboid with two empty packets, Rust with one. The first packet carrying
// the marker's id ends the answer, and an empty second one is the rest of the
// reply; after that the id is the client's no more, and a packet carrying it
// is read as any other.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "wire/RConDialect.h"
#include "wire/RConPacket.h"

// Markers take their ids from the top of the id range, counting down, so the
// ids of commands and logins stay the ones they have always been.
constexpr int32_t FIRST_MARKER_ID = 0x7FFFFFFF;

// The login ends at the first AUTH_RESPONSE, or at a refusal of any type.
bool EndsRConLogin(const RConRawPacket& packet);

enum class RConPacketRole
{
    Answer,         // a part of the answer under way
    LastAnswerPart, // a part of the answer under way that makes it whole
    AnswerEnd,      // the answer under way is whole
    Unasked,        // text to show as it comes
    Dropped,        // a reply to a marker
    Refused         // id -1: the server takes no more commands on this connection
};

class RConConversation
{
public:
    explicit RConConversation(const RConDialect& dialect = RConDialect()) : m_dialect(dialect) {}

    // A command packet with `commandId` went out; its answer is under way.
    void BeginExchange(int32_t commandId);
    // The answer under way is over, whole or not; what comes for it later is
    // shown as unasked text.
    void EndExchange();
    bool InExchange() const { return m_commandId != NO_ID; }

    // Whether the exchange under way should send its marker now: its first
    // answer packet has arrived, so the server has read the command, and a
    // marker written now reaches it in a read of its own (Minecraft drops a
    // connection whose read holds two packets).
    bool WantsMarker() const;
    // The id of a new marker, counted as outstanding; the exchange under way
    // ends at its reply.
    int32_t NewMarker();
    // An id of the client's own for a packet that is no marker (Rust's
    // switch to UTF-8), from the same range.
    int32_t NewOwnId();
    // A marker went out and its reply has not come.
    bool MarkerOutstanding() const { return m_outstanding > 0; }
    // The exchange under way has sent its marker.
    bool MarkerSent() const { return m_markerId != NO_ID; }
    // This connection's server has answered a marker: it will answer every
    // one, so an answer that pauses is waited for.
    bool AnswersMarkers() const { return m_answersMarkers; }

    // The next packet from `buffer` and its role. Bytes of a marker's
    // malformed reply (Squad) are dropped on the way.
    RConPacketBuffer::Next Take(RConPacketBuffer& buffer, int32_t maxBody, RConRawPacket& packet,
                                RConPacketRole& role);

private:
    static constexpr int32_t NO_ID = 0;

    struct Marker
    {
        int32_t id;
        int replies; // packets seen carrying its id
    };

    RConPacketRole RoleOf(const RConRawPacket& packet);
    // The role of a packet carrying the id of a marker whose reply is still
    // owed, in whole or in part; false when the reply has come whole.
    bool TakeAsMarkerReply(std::deque<Marker>::iterator marker, const RConRawPacket& packet,
                           RConPacketRole& role);
    RConPacketRole RoleOfEndPacket();
    std::deque<Marker>::iterator FindMarker(int32_t id);
    // True while the bytes that may follow Squad's malformed reply have not
    // arrived far enough to tell whether they are there.
    bool DropMalformedTail(RConPacketBuffer& buffer);

    RConDialect m_dialect;
    int32_t m_commandId = NO_ID;
    int32_t m_markerId = NO_ID; // of the exchange under way
    bool m_answerStarted = false;
    int32_t m_nextMarker = FIRST_MARKER_ID;
    int m_outstanding = 0;
    bool m_answersMarkers = false;
    bool m_tailCheck = false;
    // Commands whose own end packet has not come (Rust): one that went
    // unanswered for a second still gets it later.
    int m_endsOwed = 0;
    std::deque<Marker> m_markers; // the latest few, for their late replies
};
