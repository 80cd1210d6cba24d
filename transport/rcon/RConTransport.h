#pragma once
// The client side of the RCON packet format over one TCP connection, behind
// the transport face: the login, then one command at a time, each answer
// reported whole as one event. What a packet means is decided by
// RConConversation; this is where it meets the socket.
//
// Everything after a call happens in this object's own socket and timer
// events: no call waits for the server, and none runs an event loop. The
// listener is called last in each step, and the step looks at its stage again
// after every call, so the listener may close, send or run a modal dialog
// from any report.

#include <wx/event.h>
#include <wx/sckaddr.h>
#include <wx/socket.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "transport/Transport.h"
#include "wire/RConConversation.h"
#include "wire/RConDialect.h"
#include "wire/RConPacket.h"

class RConTransport : public wxEvtHandler, public Transport
{
public:
    // The most of one answer that is kept; the rest is read and counted in
    // Answer::droppedBytes. A bound on memory, and on the time the window
    // takes to show an answer.
    static constexpr size_t MAX_KEPT_ANSWER_BYTES = 1 << 20;

    RConTransport(const RConDialect& dialect, TransportListener& listener);
    ~RConTransport() override;
    // Request ids go on from the last one the RCON transport before sent, as
    // one client's would across its connections.
    void CarryOnFrom(const Transport& previous) override;
    RConTransport(const RConTransport&) = delete;
    RConTransport& operator=(const RConTransport&) = delete;

    // The login travels with the connection, so Open only keeps the address
    // and asks for the password; LogIn connects.
    void Open(const wxSockAddress& address) override;
    void LogIn(const wxString& password) override;
    size_t ExcessBytes(const wxString& line) const override;
    SendOutcome Send(const wxString& line) override;
    void Close() override;
    bool IsConnected() const override { return m_socket->IsConnected(); }

private:
    enum class Stage
    {
        Closed,
        PasswordWanted, // opened: the address waits for the password
        Connecting,     // the TCP connection is under way
        LoggingIn,      // the password went out; its answer is read
        Ready,          // logged in, no exchange under way
        MarkerWait,     // a command waits for the reply to a marker sent just before
        Answering       // a command went out; its answer is read
    };

    // What a read found.
    enum class Arrival
    {
        Data,
        Nothing,
        End // the connection ended
    };

    // The bodies of one answer as they come, up to the bound.
    class KeptBytes
    {
    public:
        void Add(const std::string& body);
        bool AnyPacket() const { return m_anyPacket; }
        // Gives the text and the count of bytes not kept to `answer`.
        void MoveInto(Answer& answer);

    private:
        std::string m_bytes;
        unsigned long long m_dropped = 0;
        bool m_anyPacket = false;
    };

    void OnSocketEvent(wxSocketEvent& event);
    void OnDeadline(wxTimerEvent& event);
    // Runs `step` from the event loop, unless the connection has ended by then.
    void Later(void (RConTransport::*step)());

    void ReportPasswordWanted();
    void OnConnectionMade();
    void OnConnectFailed();
    void OnInput();
    void OnConnectionEnded();
    Arrival ReadAvailable();
    void RestartSilence();

    void TakeBuffered();
    bool TakeLoginPacket();
    bool TakeUnaskedPacket();
    bool TakePacketBeforeCommand();
    bool TakeAnswerPacket();

    void FinishLogin(bool closed);
    LoginOutcome JudgeLogin(bool closed) const;
    void SendCommand();
    void KeepAnswerPart(const std::string& body);
    int AnswerBound() const;
    void EndInSilence();
    void FinishAnswer(AnswerEnd end, int32_t badSize = 0);
    void GiveUp(GaveUp why, int32_t badSize);
    void Shut();

    int32_t NextRequestId();
    void WritePacket(int32_t id, int32_t type, const std::string& body);
    void WriteMarker();
    void Write(const std::string& bytes);
    void FlushOutgoing();
    void DisableNagle();
    void AcknowledgeAtOnce();

    wxSocketClient* m_socket;
    TransportListener& m_listener;
    const RConDialect m_dialect;
    wxTimer m_deadline; // the one bound of the stage under way
    Stage m_stage = Stage::Closed;
    unsigned m_connection = 0; // counts the ends, so that stale events are known
    std::unique_ptr<wxSockAddress> m_address;
    int32_t m_maxAnswerBody = RCON_MAX_BODY_BYTES; // of this connection's server
    RConConversation m_conversation;
    RConPacketBuffer m_buffer;
    std::vector<RConRawPacket> m_loginPackets;
    KeptBytes m_kept;
    std::string m_password; // until it is written
    std::string m_command;  // until its marker wait is over
    std::string m_outgoing; // what the kernel did not take yet
    int32_t m_requestId = 0;
    wxLongLong m_lastMarkerAt = 0; // when the latest marker went out
};
