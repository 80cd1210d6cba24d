#include "net/RConSocketClient.h"

#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/thread.h>

#include <functional>
#include <limits>

#ifdef __WINDOWS__
#include <winsock2.h>
#else
#include <netinet/in.h>
#include <netinet/tcp.h>
#endif

#include "net/TextCodec.h"

namespace
{
const char NO_AUTHENTICATION_TEXT[] = "ERROR: No authentication.";

// The packet reader's view of the socket. With wxSOCKET_WAITALL a Read moves
// everything asked for unless the peer closed, the one-second timeout passed or
// the socket failed; any of those leaves the field short, and a short field is
// never handed on as data.
class SocketByteSource : public RConByteSource
{
public:
    SocketByteSource(wxSocketBase& socket, std::function<void()> onFailure)
        : m_socket(socket), m_onFailure(std::move(onFailure))
    {
    }

    RConRead ReadExact(void* buffer, size_t length) override
    {
        // A client that never had a socket has nothing to read from.
        if (!m_socket.IsOk())
            return RConRead::Broken;
        m_socket.Read(buffer, static_cast<wxUint32>(length));
        if (m_socket.LastCount() == length && !m_socket.Error())
            return RConRead::Whole;
        // The timeout alone leaves the connection up; a close, by either side,
        // takes it down.
        const bool silent = m_socket.LastCount() == 0 &&
                            m_socket.LastError() == wxSOCKET_TIMEDOUT && m_socket.IsConnected();
        if (silent)
            return RConRead::Silence;
        // The toolkit takes the connection down when the server closes it; a
        // reset leaves it up with an error, which is the same loss.
        if (m_socket.LastError() == wxSOCKET_IOERR && m_socket.IsConnected())
            m_onFailure();
        return RConRead::Broken;
    }

    // Silence is the only end-of-answer sign the protocol gives. A lost
    // connection also counts as readable; the next ReadExact then fails.
    bool MoreDataWithin() override
    {
        LetTheWindowRespond();
        return m_socket.IsOk() && m_socket.WaitForRead(1, 0);
    }

    void Close() override { m_socket.Close(); }

private:
    // The toolkit dispatches events only while a read has to wait. A server
    // that never stops sending never makes it wait, so the window would not see
    // a Disconnect (or anything else) until the server paused.
    void LetTheWindowRespond()
    {
        if (m_sinceDispatch.Time() < DISPATCH_INTERVAL_MS)
            return;
        wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
        if (loop && wxIsMainThread() && !(m_socket.GetFlags() & wxSOCKET_BLOCK))
            loop->DispatchTimeout(0);
        m_sinceDispatch.Start();
    }

    static constexpr long DISPATCH_INTERVAL_MS = 50;

    wxSocketBase& m_socket;
    std::function<void()> m_onFailure;
    wxStopWatch m_sinceDispatch;
};
} // namespace

wxRConSocketClient::wxRConSocketClient(wxSocketFlags flags) : wxSocketClient(flags)
{
    // No wxSOCKET_BLOCK: the waits inside Read, Write and WaitForRead keep the
    // window responsive while an answer trickles in.
    SetFlags(wxSOCKET_WAITALL);
    SetTimeout(1);
}

wxRConSocketClient::~wxRConSocketClient() = default;

bool wxRConSocketClient::Close()
{
    return wxSocketClient::Close();
}

void wxRConSocketClient::ReportLostConnectionTo(wxEvtHandler& handler, int id)
{
    m_lossHandler = &handler;
    m_lossId = id;
    SetEventHandler(handler, id);
    SetNotify(wxSOCKET_LOST_FLAG);
}

int wxRConSocketClient::ConnectRCon(const wxSockAddress& address, const wxString& password)
{
    // A server that hangs up on the password refused the login; only a
    // connection that was up can be lost.
    ReportsLoss(false);
    if (!wxSocketClient::Connect(address, true))
        // Without a socket object there is no LastError() to ask.
        return IsOk() ? static_cast<int>(LastError()) : static_cast<int>(wxRCON_NO_SOCKET);

    DisableNagle();
    const int result = Authenticate(password);
    if (result != wxRCON_CONNECTED)
        Close();
    else
        ReportsLoss(m_lossHandler != nullptr);
    return result;
}

void wxRConSocketClient::ReportsLoss(bool reports)
{
    m_reportsLoss = reports;
    Notify(reports);
}

void wxRConSocketClient::ReportLoss()
{
    if (!m_reportsLoss)
        return;
    wxSocketEvent lost(m_lossId);
    lost.m_event = wxSOCKET_LOST;
    lost.SetEventObject(this);
    m_lossHandler->AddPendingEvent(lost);
}

void wxRConSocketClient::DisableNagle()
{
    // A packet goes out as five small writes; with Nagle's algorithm each one
    // after the first would wait for the server's (delayed) acknowledgement.
    int noDelay = 1;
    SetOption(IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
}

int32_t wxRConSocketClient::SendPacket(int32_t type, const wxString& body)
{
    // Ids only need to differ from the refusal id -1, so after the largest one
    // the counter starts again at 1 instead of overflowing into negatives.
    m_requestId = m_requestId == std::numeric_limits<int32_t>::max() ? 1 : m_requestId + 1;

    const std::string packet = EncodeRConPacket(m_requestId, type, ToWireBytes(body));
    if (!IsOk())
        return m_requestId;

    // Size, id, type, body with its terminator, the empty second string: one
    // write each. A write that fails is found out by the read that follows.
    const size_t bodyEnd = packet.size() - 1;
    const size_t cuts[] = {0, 4, 8, 12, bodyEnd, packet.size()};
    for (size_t i = 0; i + 1 < sizeof cuts / sizeof cuts[0]; ++i)
        Write(packet.data() + cuts[i], static_cast<wxUint32>(cuts[i + 1] - cuts[i]));
    return m_requestId;
}

std::vector<RConRawPacket> wxRConSocketClient::ReadRawPackets()
{
    SocketByteSource source(*this, [this] { ReportLoss(); });
    return ReadRConPackets(source, m_maxBodyBytes);
}

RConPacket DecodeRConPacket(const RConRawPacket& raw)
{
    RConPacket packet;
    packet.size = raw.size;
    packet.id = raw.id;
    packet.type = raw.type;
    packet.body = FromWireBytes(raw.body);
    return packet;
}

RConPacketArray wxRConSocketClient::ReadPackets()
{
    RConPacketArray packets;
    for (const RConRawPacket& raw : ReadRawPackets())
        packets.push_back(DecodeRConPacket(raw));
    return packets;
}

int wxRConSocketClient::Authenticate(const wxString& password)
{
    SendPacket(SERVERDATA_AUTH, password);
    m_maxBodyBytes = RCON_MAX_BODY_BYTES;
    const RConPacketArray answer = ReadPackets();
    // A server that says nothing to a password has not let the client in.
    if (answer.empty())
    {
        Close();
        return wxRCON_NO_ANSWER;
    }
    if (answer.back().id == RCON_REFUSED_ID)
    {
        Close();
        // Servers that ban an address say so in the text of their first packet.
        return answer.front().body.Find("ban") != wxNOT_FOUND ? wxRCON_BANNED : wxRCON_AUTH_FAILED;
    }
    // A read that had to close the connection (a bad size, a server hanging
    // up) leaves nothing to send commands over.
    if (!IsConnected())
        return wxRCON_NO_ANSWER;
    // A login answered by the AUTH_RESPONSE alone comes from a server that
    // sends each answer whole, however long.
    if (answer.size() == 1)
        m_maxBodyBytes = RCON_MAX_UNSPLIT_BODY_BYTES;
    return wxRCON_CONNECTED;
}

wxString wxRConSocketClient::Execute(const wxString& command)
{
    SendPacket(SERVERDATA_EXECCOMMAND, command);
    std::string answer;
    {
        const std::vector<RConRawPacket> packets = ReadRawPackets();
        size_t length = 0;
        for (const RConRawPacket& packet : packets)
        {
            if (packet.id == RCON_REFUSED_ID)
            {
                Close();
                return NO_AUTHENTICATION_TEXT;
            }
            length += packet.body.size();
        }
        answer.reserve(length);
        for (const RConRawPacket& packet : packets)
            answer += packet.body;
    } // the packets go before the wide copy of the answer is made
    // Servers split long answers every 4096 bytes regardless of characters, so
    // the bytes are joined first and decoded once.
    return FromWireBytes(answer);
}
