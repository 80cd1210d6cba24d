#include "transport/rcon/RConTransport.h"

#include <wx/time.h>

#include <cassert>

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
// The TCP connection is given up after this long.
constexpr int CONNECT_MS = 1000;
// Where a server gives no end sign, a second without data ends an answer; it
// ends a login that gets no AUTH_RESPONSE too.
constexpr int SILENCE_MS = 1000;
// How long a command waits for the reply to a marker sent just before it.
constexpr long MARKER_REPLY_MS = 250;
// A server that answers end markers is waited for this long through a pause
// inside an answer or inside one of its packets, since its marker's reply is
// sure to come.
constexpr int MARKER_PATIENCE_MS = 5000;
constexpr size_t READ_BLOCK_BYTES = 64 * 1024;

// The connection's events that are always wanted: output only while the
// kernel holds back part of a packet.
constexpr wxSocketEventFlags NOTIFY_FLAGS =
    wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG | wxSOCKET_CONNECTION_FLAG;

bool ContainsBan(const std::string& bytes)
{
    return bytes.find("ban") != std::string::npos;
}

// Each socket event carries the tag of the connection it is about.
void* ConnectionTag(unsigned connection)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(connection));
}

void Wipe(std::string& bytes)
{
    bytes.assign(bytes.size(), '\0');
    bytes.clear();
}
} // namespace

void RConTransport::KeptBytes::Add(const std::string& body)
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

void RConTransport::KeptBytes::MoveInto(Answer& answer)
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
    // A swap: the toolkit's string has no move, and a copy of a long answer
    // would double what it holds.
    FromWireBytes(m_bytes).swap(answer.text);
    answer.droppedBytes = m_dropped;
    *this = KeptBytes();
}

RConTransport::RConTransport(const RConDialect& dialect, TransportListener& listener)
    : m_socket(new wxSocketClient(wxSOCKET_NOWAIT)), m_listener(listener), m_dialect(dialect),
      m_deadline(this), m_conversation(dialect)
{
    // Routed here once for the socket's whole life: every connection made on
    // it reports to this object.
    m_socket->SetEventHandler(*this);
    m_socket->SetNotify(NOTIFY_FLAGS);
    m_socket->Notify(true);
    Bind(wxEVT_SOCKET, &RConTransport::OnSocketEvent, this);
    Bind(wxEVT_TIMER, &RConTransport::OnDeadline, this);
}

RConTransport::~RConTransport()
{
    m_deadline.Stop();
    Wipe(m_password);
    Wipe(m_outgoing);
    // Destroy() closes an open connection and defers the deletion until no
    // socket operation can still be in progress.
    m_socket->Destroy();
}

// --- The login ---------------------------------------------------------------

void RConTransport::Open(const wxSockAddress& address)
{
    Shut();
    m_address.reset(address.Clone());
    m_stage = Stage::PasswordWanted;
    Later(&RConTransport::ReportPasswordWanted);
}

void RConTransport::ReportPasswordWanted()
{
    if (m_stage == Stage::PasswordWanted)
        m_listener.OnPasswordWanted();
}

void RConTransport::LogIn(const wxString& password)
{
    if (m_stage != Stage::PasswordWanted)
        return;
    m_password = ToWireBytes(password);
    m_buffer.Clear();
    m_conversation = RConConversation(m_dialect);
    m_maxAnswerBody = m_dialect.maxAnswerBody;
    m_stage = Stage::Connecting;
    m_deadline.StartOnce(CONNECT_MS);
    if (m_socket->Connect(*m_address, false))
        OnConnectionMade();
    else if (m_socket->LastError() != wxSOCKET_WOULDBLOCK)
        // Refused before the call returned: no socket event will tell.
        Later(&RConTransport::OnConnectFailed);
}

void RConTransport::OnConnectionMade()
{
    DisableNagle();
    WritePacket(NextRequestId(), SERVERDATA_AUTH, m_password);
    Wipe(m_password);
    m_stage = Stage::LoggingIn;
    m_deadline.StartOnce(SILENCE_MS);
}

void RConTransport::OnConnectFailed()
{
    if (m_stage != Stage::Connecting)
        return;
    Shut();
    m_listener.OnLogin(LoginOutcome::Unreachable);
}

// Packets until the AUTH_RESPONSE (or a refusal), a second without data, or
// the end of the connection.
bool RConTransport::TakeLoginPacket()
{
    RConRawPacket packet;
    switch (m_buffer.Take(packet, RCON_MAX_BODY_BYTES))
    {
    case RConPacketBuffer::Next::NeedMore:
        return false;
    case RConPacketBuffer::Next::BadSize:
        FinishLogin(true);
        return true;
    case RConPacketBuffer::Next::Packet:
        break;
    }
    m_loginPackets.push_back(packet);
    if (EndsRConLogin(packet))
        FinishLogin(false);
    return true;
}

void RConTransport::FinishLogin(bool closed)
{
    const LoginOutcome outcome = JudgeLogin(closed);
    if (outcome != LoginOutcome::Accepted)
    {
        Shut();
        m_listener.OnLogin(outcome);
        return;
    }
    // A login answered by the AUTH_RESPONSE alone comes from a server that
    // sends each answer whole, however long (CS2; Minecraft's pieces of 4096
    // characters may hold more bytes).
    if (m_loginPackets.size() == 1 && m_maxAnswerBody < RCON_MAX_UNSPLIT_BODY_BYTES)
        m_maxAnswerBody = RCON_MAX_UNSPLIT_BODY_BYTES;
    m_loginPackets.clear();
    m_deadline.Stop();
    if (m_dialect.utf8SwitchType != 0)
        WritePacket(m_conversation.NewOwnId(), m_dialect.utf8SwitchType, "");
    // The first marker goes out at once: its reply tells before the first
    // command whether this server answers markers.
    if (m_dialect.endMarker)
        WriteMarker();
    m_stage = Stage::Ready;
    m_listener.OnLogin(LoginOutcome::Accepted);
}

LoginOutcome RConTransport::JudgeLogin(bool closed) const
{
    const std::vector<RConRawPacket>& packets = m_loginPackets;
    if (!packets.empty() && packets.back().id == RCON_REFUSED_ID)
        // Servers that ban an address say so in the text of their first packet.
        return ContainsBan(packets.front().body) ? LoginOutcome::Banned : LoginOutcome::Refused;
    // Squad answers a wrong password by hanging up without a word.
    if (closed && packets.empty() && m_dialect.closeRefusesLogin)
        return LoginOutcome::Refused;
    // A server that says nothing, or hangs up, has not let the client in.
    if (packets.empty() || closed)
        return LoginOutcome::NoAnswer;
    return LoginOutcome::Accepted;
}

// --- Commands ----------------------------------------------------------------

size_t RConTransport::ExcessBytes(const wxString& line) const
{
    const size_t length = ToWireBytes(line).size();
    const auto most = static_cast<size_t>(m_dialect.maxRequestBody);
    return length > most ? length - most : 0;
}

SendOutcome RConTransport::Send(const wxString& line)
{
    assert(m_stage != Stage::MarkerWait && m_stage != Stage::Answering);
    if (m_stage != Stage::Ready || !m_socket->IsConnected())
        return SendOutcome::NotConnected;
    if (ExcessBytes(line) > 0)
        return SendOutcome::TooLong;
    m_command = ToWireBytes(line);
    // A marker that went out a moment before is answered before a command
    // goes: the two could otherwise reach the server in one read. A server
    // that answers markers does so within a round trip; one that ignores them
    // costs no more than this.
    const long sinceMarker = (wxGetLocalTimeMillis() - m_lastMarkerAt).ToLong();
    if (m_conversation.MarkerOutstanding() && sinceMarker < MARKER_REPLY_MS)
    {
        m_stage = Stage::MarkerWait;
        m_deadline.StartOnce(static_cast<int>(MARKER_REPLY_MS - sinceMarker));
    }
    else
        SendCommand();
    return SendOutcome::AnswerComing;
}

bool RConTransport::TakePacketBeforeCommand()
{
    if (!m_conversation.MarkerOutstanding())
    {
        SendCommand();
        return true;
    }
    RConRawPacket packet;
    RConPacketRole role = RConPacketRole::Dropped;
    if (m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role) !=
        RConPacketBuffer::Next::Packet)
        return false;
    if (role == RConPacketRole::Unasked)
        m_listener.OnUnaskedText(FromWireBytes(packet.body));
    return true;
}

void RConTransport::SendCommand()
{
    m_deadline.Stop();
    const int32_t id = NextRequestId();
    WritePacket(id, SERVERDATA_EXECCOMMAND, m_command);
    m_command.clear();
    m_conversation.BeginExchange(id);
    m_stage = Stage::Answering;
    m_deadline.StartOnce(AnswerBound());
}

// A server seen answering markers is sure to go on with what it has begun: an
// answer whose marker is out, or a packet whose first bytes have come. One
// that answers none may have nothing more to send.
int RConTransport::AnswerBound() const
{
    const bool begun = m_conversation.MarkerSent() || m_buffer.Size() > 0;
    return begun && m_conversation.AnswersMarkers() ? MARKER_PATIENCE_MS : SILENCE_MS;
}

// Packets until the answer's end sign, a silence past the bound, or the end
// of the connection.
bool RConTransport::TakeAnswerPacket()
{
    RConRawPacket packet;
    RConPacketRole role = RConPacketRole::Dropped;
    switch (m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role))
    {
    case RConPacketBuffer::Next::NeedMore:
        return false;
    case RConPacketBuffer::Next::BadSize:
        FinishAnswer(AnswerEnd::BadSize, packet.size);
        return true;
    case RConPacketBuffer::Next::Packet:
        break;
    }
    switch (role)
    {
    case RConPacketRole::AnswerEnd:
        FinishAnswer(AnswerEnd::EndSign);
        break;
    case RConPacketRole::Refused:
        FinishAnswer(AnswerEnd::Refused);
        break;
    case RConPacketRole::Unasked:
        m_listener.OnUnaskedText(FromWireBytes(packet.body));
        break;
    case RConPacketRole::Answer:
        KeepAnswerPart(packet.body);
        break;
    case RConPacketRole::LastAnswerPart:
        KeepAnswerPart(packet.body);
        FinishAnswer(AnswerEnd::EndSign);
        break;
    case RConPacketRole::Dropped:
        break;
    }
    return true;
}

void RConTransport::KeepAnswerPart(const std::string& body)
{
    m_kept.Add(body);
    if (m_dialect.linePerPacket && (body.empty() || body.back() != '\n'))
        m_kept.Add("\n");
    if (m_conversation.WantsMarker())
        WriteMarker();
}

// Where no end sign comes, a silence ends the answer. Part of a packet and
// then nothing is never taken as a packet, except from a server known to
// overstate its sizes; nothing after it can be framed.
void RConTransport::EndInSilence()
{
    if (m_buffer.Size() == 0)
    {
        FinishAnswer(AnswerEnd::Silence);
        return;
    }
    if (m_dialect.keepsCutPacket)
    {
        if (m_buffer.Size() > RCON_HEADER_BYTES)
            m_kept.Add(CutRConBody(m_buffer.Data() + RCON_HEADER_BYTES,
                                   m_buffer.Size() - RCON_HEADER_BYTES));
        m_buffer.Clear();
        FinishAnswer(AnswerEnd::Silence);
        return;
    }
    m_buffer.Clear();
    m_socket->Close();
    // A first packet that never came whole gave no size at all.
    if (m_kept.AnyPacket())
        FinishAnswer(AnswerEnd::Silence);
    else
        FinishAnswer(AnswerEnd::BadSize, 0);
}

void RConTransport::FinishAnswer(AnswerEnd end, int32_t badSize)
{
    Answer answer;
    answer.end = end;
    answer.badSize = badSize;
    answer.nothingFramed = end == AnswerEnd::Lost && !m_kept.AnyPacket();
    // A refusal or a size no packet has stands for the whole answer.
    if (end != AnswerEnd::Refused && end != AnswerEnd::BadSize)
        m_kept.MoveInto(answer);
    m_kept = KeptBytes();
    m_conversation.EndExchange();
    const bool stays =
        (end == AnswerEnd::EndSign || end == AnswerEnd::Silence) && m_socket->IsConnected();
    if (stays)
    {
        m_deadline.Stop();
        m_stage = Stage::Ready;
    }
    else
        Shut();
    m_listener.OnAnswer(answer);
}

// --- Between exchanges ---------------------------------------------------------

bool RConTransport::TakeUnaskedPacket()
{
    RConRawPacket packet;
    RConPacketRole role = RConPacketRole::Dropped;
    switch (m_conversation.Take(m_buffer, m_maxAnswerBody, packet, role))
    {
    case RConPacketBuffer::Next::NeedMore:
        return false;
    case RConPacketBuffer::Next::BadSize:
        GiveUp(GaveUp::BadSize, packet.size);
        return true;
    case RConPacketBuffer::Next::Packet:
        break;
    }
    if (role == RConPacketRole::Unasked)
        m_listener.OnUnaskedText(FromWireBytes(packet.body));
    else if (role == RConPacketRole::Refused)
        GiveUp(GaveUp::Refused, 0);
    return true;
}

void RConTransport::GiveUp(GaveUp why, int32_t badSize)
{
    Shut();
    m_listener.OnGaveUp(why, badSize);
}

void RConTransport::Close()
{
    Shut();
}

// Ends whatever is under way without a word.
void RConTransport::Shut()
{
    m_stage = Stage::Closed;
    m_deadline.Stop();
    m_socket->Close();
    // Events of this connection already queued (its input, its loss, a report
    // put off) are no news about the next one.
    ++m_connection;
    m_socket->SetClientData(ConnectionTag(m_connection));
    m_buffer.Clear();
    m_loginPackets.clear();
    m_kept = KeptBytes();
    m_conversation.EndExchange();
    Wipe(m_password);
    Wipe(m_outgoing);
    m_command.clear();
    m_socket->SetNotify(NOTIFY_FLAGS);
}

// --- Events ----------------------------------------------------------------------

void RConTransport::Later(void (RConTransport::*step)())
{
    CallAfter(
        [this, step, connection = m_connection]
        {
            if (connection == m_connection)
                (this->*step)();
        });
}

void RConTransport::OnSocketEvent(wxSocketEvent& event)
{
    if (event.GetClientData() != ConnectionTag(m_connection))
        return;
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_CONNECTION:
        if (m_stage == Stage::Connecting)
            OnConnectionMade();
        break;
    case wxSOCKET_INPUT:
        OnInput();
        break;
    case wxSOCKET_OUTPUT:
        FlushOutgoing();
        break;
    case wxSOCKET_LOST:
        OnConnectionEnded();
        break;
    }
}

void RConTransport::OnInput()
{
    if (m_stage == Stage::Closed || m_stage == Stage::PasswordWanted)
        return;
    switch (ReadAvailable())
    {
    case Arrival::Nothing:
        return;
    case Arrival::End:
        OnConnectionEnded();
        return;
    case Arrival::Data:
        break;
    }
    TakeBuffered();
    RestartSilence();
}

RConTransport::Arrival RConTransport::ReadAvailable()
{
    char block[READ_BLOCK_BYTES];
    m_socket->Read(block, sizeof block);
    AcknowledgeAtOnce();
    const size_t count = m_socket->LastCount();
    if (count > 0)
    {
        m_buffer.Append(block, count);
        return Arrival::Data;
    }
    if (m_socket->LastError() == wxSOCKET_WOULDBLOCK && m_socket->IsConnected())
        return Arrival::Nothing;
    // Readable with nothing to read is a connection that ended. A reset
    // leaves the socket up with an error: the same end.
    return Arrival::End;
}

// A wait for data is counted from the last data that came, with the bound the
// answer has by then.
void RConTransport::RestartSilence()
{
    if (m_stage == Stage::LoggingIn)
        m_deadline.StartOnce(SILENCE_MS);
    else if (m_stage == Stage::Answering)
        m_deadline.StartOnce(AnswerBound());
}

// Whole packets are taken a packet at a time by what is under way. The
// listener may close, send or run the event loop from any report, so the
// stage is looked at again after each packet.
void RConTransport::TakeBuffered()
{
    for (bool more = true; more;)
    {
        switch (m_stage)
        {
        case Stage::LoggingIn:
            more = TakeLoginPacket();
            break;
        case Stage::Ready:
            more = TakeUnaskedPacket();
            break;
        case Stage::MarkerWait:
            more = TakePacketBeforeCommand();
            break;
        case Stage::Answering:
            more = TakeAnswerPacket();
            break;
        case Stage::Closed:
        case Stage::PasswordWanted:
        case Stage::Connecting:
            more = false;
            break;
        }
    }
}

void RConTransport::OnConnectionEnded()
{
    switch (m_stage)
    {
    case Stage::Closed:
    case Stage::PasswordWanted:
        return;
    case Stage::Connecting:
        Shut();
        m_listener.OnLogin(LoginOutcome::Unreachable);
        return;
    case Stage::LoggingIn:
        FinishLogin(true);
        return;
    case Stage::Ready:
        Shut();
        m_listener.OnLost();
        return;
    case Stage::MarkerWait:
    case Stage::Answering:
        FinishAnswer(AnswerEnd::Lost);
        return;
    }
}

void RConTransport::OnDeadline(wxTimerEvent& WXUNUSED(event))
{
    switch (m_stage)
    {
    case Stage::Connecting:
        Shut();
        m_listener.OnLogin(LoginOutcome::Unreachable);
        return;
    case Stage::LoggingIn:
        FinishLogin(false);
        return;
    case Stage::MarkerWait:
        // The command goes now; what arrived meanwhile may begin its answer.
        SendCommand();
        TakeBuffered();
        return;
    case Stage::Answering:
        EndInSilence();
        return;
    case Stage::Closed:
    case Stage::PasswordWanted:
    case Stage::Ready:
        return;
    }
}

// --- Writing -------------------------------------------------------------------

void RConTransport::CarryOnFrom(const Transport& previous)
{
    if (const auto* rcon = dynamic_cast<const RConTransport*>(&previous))
        m_requestId = rcon->m_requestId;
}

int32_t RConTransport::NextRequestId()
{
    // Ids only need to differ from the refusal id -1, so after the largest one
    // the counter starts again at 1 instead of overflowing into negatives.
    // Markers count down from the top; they would meet only after a billion
    // commands.
    m_requestId = m_requestId == FIRST_MARKER_ID / 2 ? 1 : m_requestId + 1;
    return m_requestId;
}

void RConTransport::WritePacket(int32_t id, int32_t type, const std::string& body)
{
    std::string packet = EncodeRConPacket(id, type, body);
    Write(packet);
    // The login's packet holds the password: no copy of it outlives the write.
    Wipe(packet);
}

void RConTransport::WriteMarker()
{
    WritePacket(m_conversation.NewMarker(), SERVERDATA_RESPONSE_VALUE, "");
    m_lastMarkerAt = wxGetLocalTimeMillis();
}

// One write a packet: Minecraft drops a connection whose read holds part of a
// packet, and it costs one system call instead of five. Nothing waits for
// room: what the kernel does not take goes out with the next output event.
void RConTransport::Write(const std::string& bytes)
{
    if (!m_outgoing.empty())
    {
        m_outgoing += bytes;
        return;
    }
    m_socket->Write(bytes.data(), static_cast<wxUint32>(bytes.size()));
    const size_t sent = m_socket->LastCount();
    if (sent == bytes.size())
        return;
    m_outgoing.assign(bytes, sent, std::string::npos);
    m_socket->SetNotify(NOTIFY_FLAGS | wxSOCKET_OUTPUT_FLAG);
}

void RConTransport::FlushOutgoing()
{
    if (m_outgoing.empty())
        return;
    m_socket->Write(m_outgoing.data(), static_cast<wxUint32>(m_outgoing.size()));
    std::string rest = m_outgoing.substr(m_socket->LastCount());
    Wipe(m_outgoing);
    m_outgoing.swap(rest);
    if (m_outgoing.empty())
        m_socket->SetNotify(NOTIFY_FLAGS);
}

void RConTransport::DisableNagle()
{
    // A marker follows its command within a round trip; Nagle's algorithm
    // would hold it for the server's delayed acknowledgement.
    int noDelay = 1;
    m_socket->SetOption(IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
}

void RConTransport::AcknowledgeAtOnce()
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
