#include "transport/rcon/RConClient.h"

#include <wx/evtloop.h>
#include <wx/thread.h>
#include <wx/time.h>

#ifdef __WINDOWS__
#include <winsock2.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#endif

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace
{
const char NO_AUTHENTICATION_TEXT[] = "ERROR: No authentication.";

// Where a server gives no end sign, a second without data ends an answer.
constexpr long SILENCE_MS = 1000;
// How long a command waits for the reply to a marker sent just before it.
constexpr long MARKER_REPLY_MS = 250;
// A server that answers end markers is waited for this long through a pause
// inside an answer, since its marker's reply is sure to come.
constexpr long MARKER_PATIENCE_MS = 5000;
// The toolkit dispatches events only while a read waits; a server that never
// pauses would keep a Disconnect from being seen.
constexpr long DISPATCH_INTERVAL_MS = 50;
constexpr size_t READ_BLOCK_BYTES = 64 * 1024;

bool ContainsBan(const std::string& bytes)
{
    return bytes.find("ban") != std::string::npos;
}
} // namespace

wxString AnswerCutText(unsigned long long droppedBytes)
{
    return wxString::Format("\n[%llu more bytes of this answer were not kept]\n", droppedBytes);
}

void KeptAnswer::Add(const std::string& body)
{
    m_anyPacket = true;
    const size_t room = MAX_KEPT_ANSWER_BYTES - m_bytes.size();
    if (body.size() <= room)
    {
        m_bytes += body;
        return;
    }
    m_bytes.append(body, 0, room);
    m_dropped += body.size() - room;
}

wxString KeptAnswer::Text()
{
    // Servers split long answers every 4096 bytes regardless of characters,
    // so the bytes are joined first and decoded once; a cut keeps whole
    // characters.
    if (m_dropped > 0)
    {
        const size_t tail = IncompleteUtf8Tail(m_bytes.data(), m_bytes.size());
        m_dropped += tail;
        m_bytes.resize(m_bytes.size() - tail);
    }
    wxString text = FromWireBytes(m_bytes);
    if (m_dropped > 0)
        text += AnswerCutText(m_dropped);
    return text;
}

RConClient::RConClient(wxEvtHandler& eventTarget, int eventId, RConEvents& events)
    : m_socket(new wxSocketClient(wxSOCKET_NOWAIT)), m_events(events),
      m_eventTarget(eventTarget), m_eventId(eventId)
{
    // Waits are made with WaitForRead, which keeps the window responsive;
    // reads then take what has arrived. The timeout bounds the TCP connect.
    m_socket->SetTimeout(1);
    m_socket->SetEventHandler(eventTarget, eventId);
    m_socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
}

RConClient::~RConClient()
{
    // Destroy() closes an open connection and defers the deletion until no
    // socket operation can still be in progress.
    m_socket->Destroy();
}

int32_t RConClient::NextRequestId()
{
    // Ids only need to differ from the refusal id -1, so after the largest one
    // the counter starts again at 1 instead of overflowing into negatives.
    // Markers count down from the top; they would meet only after a billion
    // commands.
    m_requestId = m_requestId == FIRST_MARKER_ID / 2 ? 1 : m_requestId + 1;
    return m_requestId;
}

void RConClient::WritePacket(int32_t id, int32_t type, const std::string& body)
{
    // One write a packet: Minecraft drops a connection whose read holds part
    // of a packet, and it costs one system call instead of five.
    const std::string packet = EncodeRConPacket(id, type, body);
    m_socket->SetFlags(wxSOCKET_WAITALL);
    m_socket->Write(packet.data(), static_cast<wxUint32>(packet.size()));
    m_socket->SetFlags(wxSOCKET_NOWAIT);
}

void RConClient::DisableNagle()
{
    // A marker follows its command within a round trip; Nagle's algorithm
    // would hold it for the server's delayed acknowledgement.
    int noDelay = 1;
    m_socket->SetOption(IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
}

void RConClient::AcknowledgeAtOnce()
{
#ifdef TCP_QUICKACK
    // A server that writes with Nagle's algorithm holds the last small packet
    // of an answer (the marker's reply) until what it sent before is
    // acknowledged, and Linux delays acknowledgements by up to 40 ms. Quick
    // acknowledgement lasts only until the stack decides otherwise, so it is
    // asked for after every read.
    int quick = 1;
    m_socket->SetOption(IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof quick);
#endif
}

void RConClient::LetTheWindowRespond()
{
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now - m_lastDispatch < DISPATCH_INTERVAL_MS)
        return;
    m_lastDispatch = now;
    wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
    if (loop && wxIsMainThread())
        loop->DispatchTimeout(0);
}

RConClient::Wait RConClient::ReadWithin(long milliseconds)
{
    LetTheWindowRespond();
    if (m_closing || !m_socket->IsOk() || !m_socket->IsConnected())
        return Wait::Closed;
    if (!m_socket->WaitForRead(milliseconds / 1000, milliseconds % 1000))
        return m_socket->IsConnected() && !m_closing ? Wait::Silence : Wait::Closed;
    char block[READ_BLOCK_BYTES];
    m_socket->Read(block, sizeof block);
    AcknowledgeAtOnce();
    const size_t count = m_socket->LastCount();
    if (count == 0)
    {
        if (m_socket->LastError() == wxSOCKET_WOULDBLOCK && m_socket->IsConnected())
            return Wait::Data;
        // Readable with nothing to read is a connection that ended. A reset
        // leaves the socket up with an error: the same end.
        m_socket->Close();
        return Wait::Closed;
    }
    m_buffer.Append(block, count);
    return Wait::Data;
}

// --- The login ---------------------------------------------------------------

RConLogin RConClient::Connect(const wxSockAddress& address, const wxString& password)
{
    m_loggedIn = false;
    m_closing = false;
    m_socket->Notify(false);
    m_buffer.Clear();
    m_conversation = RConConversation(m_dialect);
    m_maxAnswerBody = m_dialect.maxAnswerBody;
    m_socket->SetFlags(wxSOCKET_NOWAIT);
    if (!m_socket->Connect(address, true))
        return RConLogin::Unreachable;
    DisableNagle();
    WritePacket(NextRequestId(), SERVERDATA_AUTH, ToWireBytes(password));

    bool closed = false;
    const std::vector<RConRawPacket> packets = ReadLogin(closed);
    const RConLogin outcome = LoginOutcome(packets, closed);
    if (outcome != RConLogin::Connected)
    {
        m_socket->Close();
        return outcome;
    }
    // A login answered by the AUTH_RESPONSE alone comes from a server that
    // sends each answer whole, however long (CS2; Minecraft's pieces of 4096
    // characters may hold more bytes).
    if (packets.size() == 1 && m_maxAnswerBody < RCON_MAX_UNSPLIT_BODY_BYTES)
        m_maxAnswerBody = RCON_MAX_UNSPLIT_BODY_BYTES;
    if (m_dialect.utf8SwitchType != 0)
        WritePacket(m_conversation.NewOwnId(), m_dialect.utf8SwitchType, "");
    // The first marker goes out at once: its reply tells before the first
    // command whether this server answers markers.
    if (m_dialect.endMarker)
    {
        WritePacket(m_conversation.NewMarker(), SERVERDATA_RESPONSE_VALUE, "");
        m_lastMarkerAt = wxGetLocalTimeMillis();
    }
    m_loggedIn = true;
    m_socket->Notify(true);
    return RConLogin::Connected;
}

// Packets until the AUTH_RESPONSE (or a refusal), a second without data, or
// the end of the connection.
std::vector<RConRawPacket> RConClient::ReadLogin(bool& closed)
{
    std::vector<RConRawPacket> packets;
    for (;;)
    {
        RConRawPacket packet;
        const RConPacketBuffer::Next next = m_buffer.Take(packet, RCON_MAX_BODY_BYTES);
        if (next == RConPacketBuffer::Next::Packet)
        {
            packets.push_back(packet);
            if (EndsRConLogin(packet))
                return packets;
            continue;
        }
        if (next == RConPacketBuffer::Next::BadSize)
        {
            closed = true;
            return packets;
        }
        const Wait wait = ReadWithin(SILENCE_MS);
        if (wait == Wait::Silence)
            return packets;
        if (wait == Wait::Closed)
        {
            closed = true;
            return packets;
        }
    }
}

RConLogin RConClient::LoginOutcome(const std::vector<RConRawPacket>& packets, bool closed)
{
    if (!packets.empty() && packets.back().id == RCON_REFUSED_ID)
        // Servers that ban an address say so in the text of their first packet.
        return ContainsBan(packets.front().body) ? RConLogin::Banned : RConLogin::Refused;
    // Squad answers a wrong password by hanging up without a word.
    if (closed && packets.empty() && m_dialect.closeRefusesLogin && !m_closing)
        return RConLogin::Refused;
    // A server that says nothing, or hangs up, has not let the client in.
    if (packets.empty() || closed)
        return RConLogin::NoAnswer;
    return RConLogin::Connected;
}

// --- Commands ----------------------------------------------------------------

size_t RConClient::ExcessBytes(const wxString& command) const
{
    const size_t length = ToWireBytes(command).size();
    const auto most = static_cast<size_t>(m_dialect.maxRequestBody);
    return length > most ? length - most : 0;
}

// A marker that went out a moment before is answered before a command goes:
// the two could otherwise reach the server in one read. A server that
// answers markers does so within a round trip; one that ignores them costs
// no more than this.
void RConClient::AwaitMarkerReplies()
{
    while (m_conversation.MarkerOutstanding())
    {
        const long left = MARKER_REPLY_MS - (wxGetLocalTimeMillis() - m_lastMarkerAt).ToLong();
        if (left <= 0 || ReadWithin(left) != Wait::Data)
            return;
        RConRawPacket packet;
        RConPacketRole role;
        while (m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role) ==
               RConPacketBuffer::Next::Packet)
            if (role == RConPacketRole::Unasked)
                m_events.OnRConText(FromWireBytes(packet.body));
    }
}

long RConClient::AnswerBound() const
{
    return m_conversation.MarkerSent() && m_conversation.AnswersMarkers() ? MARKER_PATIENCE_MS
                                                                          : SILENCE_MS;
}

RConAnswer RConClient::Execute(const wxString& command)
{
    // With nothing to write to, nothing can be read: the size never comes.
    if (!m_socket->IsConnected())
        return {FromWireBytes(InvalidRConSizeText(0)), RConEnd::BadSize};
    m_exchangeRunning = true;
    m_closing = false;
    AwaitMarkerReplies();
    const int32_t id = NextRequestId();
    WritePacket(id, SERVERDATA_EXECCOMMAND, ToWireBytes(command));
    m_conversation.BeginExchange(id);
    KeptAnswer kept;
    RConAnswer answer;
    answer.end = ReadAnswer(kept, answer.text);
    m_conversation.EndExchange();
    m_exchangeRunning = false;
    // A swap: the toolkit's string has no move, and a copy of a long answer
    // would double what it holds.
    if (answer.text.empty())
        kept.Text().swap(answer.text);
    // Packets that came with the end sign (a chat line written right behind
    // the marker's reply) are shown after the answer, as if they came later:
    // no socket event will tell of bytes already read.
    if (m_buffer.Size() > 0)
    {
        wxSocketEvent pending(m_eventId);
        pending.m_event = wxSOCKET_INPUT;
        m_eventTarget.AddPendingEvent(pending);
    }
    return answer;
}

// Packets until the answer's end sign, a silence past the bound, or the end
// of the connection. `error` is set where the client's own text replaces the
// answer.
RConEnd RConClient::ReadAnswer(KeptAnswer& kept, wxString& error)
{
    for (;;)
    {
        RConRawPacket packet;
        RConPacketRole role = RConPacketRole::Dropped;
        const RConPacketBuffer::Next next =
            m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role);
        if (next == RConPacketBuffer::Next::Packet)
        {
            if (role == RConPacketRole::AnswerEnd)
                return RConEnd::Whole;
            if (role == RConPacketRole::Refused)
            {
                m_socket->Close();
                error = NO_AUTHENTICATION_TEXT;
                return RConEnd::Refused;
            }
            TakeAnswerPacket(role, packet, kept);
            continue;
        }
        if (next == RConPacketBuffer::Next::BadSize)
        {
            m_socket->Close();
            error = FromWireBytes(InvalidRConSizeText(packet.size));
            return RConEnd::BadSize;
        }
        const Wait wait = ReadWithin(AnswerBound());
        if (wait == Wait::Silence)
            return EndInSilence(kept, error);
        if (wait == Wait::Closed)
        {
            if (m_closing)
                return RConEnd::Interrupted;
            m_loggedIn = false;
            // A connection that ended before the first packet came whole
            // gave no size at all.
            if (!kept.AnyPacket())
                error = FromWireBytes(InvalidRConSizeText(0));
            return RConEnd::Lost;
        }
    }
}

void RConClient::TakeAnswerPacket(RConPacketRole role, const RConRawPacket& packet,
                                  KeptAnswer& kept)
{
    if (role == RConPacketRole::Unasked)
        m_events.OnRConText(FromWireBytes(packet.body));
    if (role != RConPacketRole::Answer)
        return;
    kept.Add(packet.body);
    if (m_dialect.linePerPacket && (packet.body.empty() || packet.body.back() != '\n'))
        kept.Add("\n");
    if (m_conversation.WantsMarker())
    {
        WritePacket(m_conversation.NewMarker(), SERVERDATA_RESPONSE_VALUE, "");
        m_lastMarkerAt = wxGetLocalTimeMillis();
    }
}

// Where no end sign comes, a silence ends the answer. Part of a packet and
// then nothing is never taken as a packet, except from a server known to
// overstate its sizes; nothing after it can be framed.
RConEnd RConClient::EndInSilence(KeptAnswer& kept, wxString& error)
{
    if (m_buffer.Size() == 0)
        return RConEnd::Whole;
    if (m_dialect.keepsCutPacket)
    {
        if (m_buffer.Size() > RCON_HEADER_BYTES)
            kept.Add(CutRConBody(m_buffer.Data() + RCON_HEADER_BYTES,
                                 m_buffer.Size() - RCON_HEADER_BYTES));
        m_buffer.Clear();
        return RConEnd::Whole;
    }
    m_buffer.Clear();
    m_socket->Close();
    if (!kept.AnyPacket())
    {
        error = FromWireBytes(InvalidRConSizeText(0));
        return RConEnd::BadSize;
    }
    return RConEnd::Whole;
}

void RConClient::Close()
{
    m_closing = true;
    m_loggedIn = false;
    m_socket->Close();
}

// --- Between commands ----------------------------------------------------------

void RConClient::OnSocketEvent(wxSocketNotify kind)
{
    // While a command runs, its own reads take everything.
    if (m_exchangeRunning)
        return;
    if (kind == wxSOCKET_INPUT)
        ReadBetweenExchanges();
    else if (kind == wxSOCKET_LOST)
        ReportLoss();
}

void RConClient::ReportLoss()
{
    if (!m_loggedIn || m_socket->IsConnected())
        return;
    m_loggedIn = false;
    m_events.OnRConLost();
}

void RConClient::ReadBetweenExchanges()
{
    if (!m_loggedIn)
        return;
    // An input event can find nothing waiting (an exchange took its data),
    // and a read then would only report nothing; what an exchange left in
    // the buffer is taken all the same.
    const Wait wait = m_socket->WaitForRead(0, 0) ? ReadWithin(0) : Wait::Data;
    RConRawPacket packet;
    RConPacketRole role = RConPacketRole::Dropped;
    RConPacketBuffer::Next next;
    while ((next = m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role)) ==
           RConPacketBuffer::Next::Packet)
    {
        if (role == RConPacketRole::Unasked)
            m_events.OnRConText(FromWireBytes(packet.body));
        else if (role == RConPacketRole::Refused)
        {
            m_events.OnRConText(NO_AUTHENTICATION_TEXT);
            m_socket->Close();
            break;
        }
    }
    if (next == RConPacketBuffer::Next::BadSize)
    {
        m_events.OnRConText(FromWireBytes(InvalidRConSizeText(packet.size)));
        m_socket->Close();
    }
    if (wait == Wait::Closed || !m_socket->IsConnected())
        ReportLoss();
}
