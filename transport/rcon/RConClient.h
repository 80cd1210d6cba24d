#pragma once
// The client side of the RCON packet format over one TCP connection: the
// login, then one command at a time, each answer read whole. What a packet
// means is decided by RConConversation; this is where it meets the socket.
//
// Every call waits inside itself while the toolkit keeps dispatching events,
// so the window stays responsive and handlers may run meanwhile; Close()
// from such a handler ends the wait under way.

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wire/RConConversation.h"
#include "wire/RConDialect.h"
#include "wire/RConPacket.h"

enum class RConLogin
{
    Connected,
    Refused,    // the server refused the password
    Banned,     // ... and said "ban" in its first packet
    NoAnswer,   // the server said nothing, or hung up, or sent what no packet is
    Unreachable // no TCP connection could be made
};

// How an exchange ended.
enum class RConEnd
{
    Whole,      // the end sign came, or a second without data where none comes
    Refused,    // id -1: the client closed the connection
    BadSize,    // a size no packet has: the client closed the connection
    Lost,       // the server closed or reset the connection
    Interrupted // Close() was called during the wait
};

struct RConAnswer
{
    wxString text; // the bodies joined, or the client's own error text
    RConEnd end = RConEnd::Whole;
};

// What the connection reports between commands, from the toolkit's event loop.
class RConEvents
{
public:
    virtual ~RConEvents() = default;
    // Text the server sent unasked (chat, log copies), or the late part of an
    // earlier answer. Also called during an exchange, before its answer.
    virtual void OnRConText(const wxString& text) = 0;
    // The server closed a logged-in connection while no command ran.
    virtual void OnRConLost() = 0;
};

// The most of one answer that is kept; the rest is read and dropped, and a
// line says how much. A bound on memory, and on the time the window takes to
// show an answer.
constexpr size_t MAX_KEPT_ANSWER_BYTES = 1 << 20;

// The line that ends an answer cut at MAX_KEPT_ANSWER_BYTES.
wxString AnswerCutText(unsigned long long droppedBytes);

// The bodies of one answer as they come, up to the bound.
class KeptAnswer
{
public:
    void Add(const std::string& body);
    bool AnyPacket() const { return m_anyPacket; }
    // The text, and the line telling what was not kept.
    wxString Text();

private:
    std::string m_bytes;
    unsigned long long m_dropped = 0;
    bool m_anyPacket = false;
};

class RConClient
{
public:
    // Socket events go to `eventTarget` with `eventId`; it hands them to
    // OnSocketEvent.
    RConClient(wxEvtHandler& eventTarget, int eventId, RConEvents& events);
    ~RConClient();
    RConClient(const RConClient&) = delete;
    RConClient& operator=(const RConClient&) = delete;

    // For the connections made from now on.
    void UseDialect(const RConDialect& dialect) { m_dialect = dialect; }

    RConLogin Connect(const wxSockAddress& address, const wxString& password);
    // How many bytes `command` has beyond what the server reads; 0 when it fits.
    size_t ExcessBytes(const wxString& command) const;
    RConAnswer Execute(const wxString& command);
    void Close();
    bool IsConnected() const { return m_socket->IsConnected(); }

    void OnSocketEvent(wxSocketNotify kind);

private:
    enum class Wait
    {
        Data,    // bytes arrived
        Silence, // none within the bound
        Closed   // the connection ended
    };

    int32_t NextRequestId();
    void WritePacket(int32_t id, int32_t type, const std::string& body);
    Wait ReadWithin(long milliseconds);
    long AnswerBound() const;
    RConEnd ReadAnswer(KeptAnswer& kept, wxString& error);
    void TakeAnswerPacket(RConPacketRole role, const RConRawPacket& packet, KeptAnswer& kept);
    RConEnd EndInSilence(KeptAnswer& kept, wxString& error);
    void AwaitMarkerReplies();
    std::vector<RConRawPacket> ReadLogin(bool& closed);
    RConLogin LoginOutcome(const std::vector<RConRawPacket>& packets, bool closed);
    void ReadBetweenExchanges();
    void ReportLoss();
    void DisableNagle();
    void AcknowledgeAtOnce();
    void LetTheWindowRespond();

    wxSocketClient* m_socket;
    RConEvents& m_events;
    wxEvtHandler& m_eventTarget;
    const int m_eventId;
    RConDialect m_dialect;
    int32_t m_maxAnswerBody = RCON_MAX_BODY_BYTES; // of this connection's server
    RConConversation m_conversation;
    RConPacketBuffer m_buffer;
    int32_t m_requestId = 0;
    bool m_loggedIn = false;       // and no loss reported since
    bool m_closing = false;        // Close() came during a wait
    bool m_exchangeRunning = false; // reads belong to Execute
    wxLongLong m_lastMarkerAt = 0;  // when the latest marker went out
    wxLongLong m_lastDispatch = 0;
};
