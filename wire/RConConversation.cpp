#include "wire/RConConversation.h"

#include <algorithm>
#include <cstring>

#include "wire/RConGameFacts.h"

namespace
{
// Markers whose replies may still arrive. Replies come within a round trip;
// only a server that ignores markers leaves many, and those never reply.
constexpr size_t REMEMBERED_MARKERS = 16;

bool IsAnswerType(int32_t type)
{
    return type == SERVERDATA_RESPONSE_VALUE || type == SERVERDATA_AUTH_RESPONSE;
}
} // namespace

bool EndsRConLogin(const RConRawPacket& packet)
{
    return packet.type == SERVERDATA_AUTH_RESPONSE || packet.id == RCON_REFUSED_ID;
}

void RConConversation::BeginExchange(int32_t commandId)
{
    m_commandId = commandId;
    m_markerId = NO_ID;
    m_answerStarted = false;
    if (m_dialect.refusedIdEndsAnswer)
        ++m_endsOwed;
}

void RConConversation::EndExchange()
{
    m_commandId = NO_ID;
    m_markerId = NO_ID;
}

bool RConConversation::WantsMarker() const
{
    return m_dialect.endMarker && InExchange() && m_answerStarted && m_markerId == NO_ID;
}

int32_t RConConversation::NewOwnId()
{
    const int32_t id = m_nextMarker;
    // Half the range down no reply of an early marker is still in flight,
    // and the ids of commands never get there.
    m_nextMarker = m_nextMarker == FIRST_MARKER_ID / 2 ? FIRST_MARKER_ID : m_nextMarker - 1;
    return id;
}

int32_t RConConversation::NewMarker()
{
    const int32_t id = NewOwnId();
    if (m_markers.size() == REMEMBERED_MARKERS)
    {
        if (m_markers.front().replies == 0 && m_outstanding > 0)
            --m_outstanding;
        m_markers.pop_front();
    }
    m_markers.push_back({id, 0});
    ++m_outstanding;
    if (InExchange())
        m_markerId = id;
    return id;
}

std::deque<RConConversation::Marker>::iterator RConConversation::FindMarker(int32_t id)
{
    return std::find_if(m_markers.begin(), m_markers.end(),
                        [id](const Marker& marker) { return marker.id == id; });
}

bool RConConversation::DropMalformedTail(RConPacketBuffer& buffer)
{
    const size_t length = SQUAD_MALFORMED_TAIL_BYTES;
    const size_t available = buffer.Size() < length ? buffer.Size() : length;
    if (std::memcmp(buffer.Data(), SQUAD_MALFORMED_TAIL, available) != 0)
    {
        m_tailCheck = false;
        return false;
    }
    if (available < length)
        return true;
    buffer.Drop(length);
    m_tailCheck = false;
    return false;
}

RConPacketBuffer::Next RConConversation::Take(RConPacketBuffer& buffer, int32_t maxBody,
                                              RConRawPacket& packet, RConPacketRole& role)
{
    if (m_tailCheck && DropMalformedTail(buffer))
        return RConPacketBuffer::Next::NeedMore;
    const RConPacketBuffer::Next next = buffer.Take(packet, maxBody);
    if (next == RConPacketBuffer::Next::Packet)
        role = RoleOf(packet);
    return next;
}

// A reply is one packet, or an empty one and a second, empty by its first
// string: Source's 00 01 00 00, Squad's malformed one, Zomboid's second
// empty packet. A packet with text that comes after the first reply is no
// part of it: the server numbered it so for reasons of its own.
bool RConConversation::TakeAsMarkerReply(std::deque<Marker>::iterator marker,
                                         const RConRawPacket& packet, RConPacketRole& role)
{
    if (marker->replies == 1 && !packet.body.empty())
        return false;
    const bool ends = marker->id == m_markerId && marker->replies == 0;
    if (++marker->replies == 1)
        --m_outstanding;
    m_answersMarkers = true;
    role = ends ? RConPacketRole::AnswerEnd : RConPacketRole::Dropped;
    if (marker->replies < 2)
        return true;
    // An empty packet then a second one of the bare minimum size is Squad's
    // malformed reply, whose last seven bytes follow unframed. Project
    // Zomboid's second empty packet looks the same, and nothing follows it.
    m_tailCheck = packet.size == RCON_MIN_PACKET_SIZE && m_dialect.markerTailAfterEmptyReply;
    m_markers.erase(marker);
    return true;
}

// Rust ends every answer with an empty packet of id -1, and sends them in
// order: one that comes while an earlier command's is owed is that one's.
RConPacketRole RConConversation::RoleOfEndPacket()
{
    if (m_endsOwed == 0)
        return RConPacketRole::Dropped;
    --m_endsOwed;
    return InExchange() && m_endsOwed == 0 ? RConPacketRole::AnswerEnd : RConPacketRole::Dropped;
}

RConPacketRole RConConversation::RoleOf(const RConRawPacket& packet)
{
    const auto marker = FindMarker(packet.id);
    RConPacketRole role = RConPacketRole::Dropped;
    if (marker != m_markers.end() && TakeAsMarkerReply(marker, packet, role))
        return role;
    if (packet.id == RCON_REFUSED_ID)
        return m_dialect.refusedIdEndsAnswer ? RoleOfEndPacket() : RConPacketRole::Refused;
    if (InExchange() && packet.id == m_commandId && IsAnswerType(packet.type))
    {
        // Servers answer in order: once this answer has begun, no end of an
        // earlier one is still to come.
        if (m_dialect.refusedIdEndsAnswer)
            m_endsOwed = 1;
        if (m_dialect.answerIsOnePacket)
            return RConPacketRole::LastAnswerPart;
        m_answerStarted = true;
        return RConPacketRole::Answer;
    }
    return RConPacketRole::Unasked;
}
