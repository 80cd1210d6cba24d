#pragma once
// The plain-text consoles behind the transport face: the netport console
// port, and the consoles of game servers that ask for the password first
// (Teeworlds' and DDNet's external console, 7 Days to Die's telnet). One
// socket, connected without blocking; what the server sends is read a chunk
// per input event, cleaned and decoded, and streamed to the listener as it
// comes. The bytes themselves are made and read by the pure functions of
// wire/TextConsoleLine.h and wire/ConsoleLogin.h; this is where they meet the
// socket and the timers.

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <string>

#include "transport/Transport.h"
#include "wire/ConsoleLogin.h"
#include "wire/TextConsoleLine.h"

class TextConsoleTransport : public wxEvtHandler, public Transport
{
public:
    TextConsoleTransport(const TextConsoleDialect& dialect, TransportListener& listener);
    ~TextConsoleTransport() override;
    TextConsoleTransport(const TextConsoleTransport&) = delete;
    TextConsoleTransport& operator=(const TextConsoleTransport&) = delete;

    void Open(const wxSockAddress& address) override;
    // The netport console takes its "PASS " line at once and never answers
    // it; the others get the password once they ask, and say yes or no.
    void LogIn(const wxString& password) override;
    // These consoles take lines of any length.
    size_t ExcessBytes(const wxString& /*line*/) const override { return 0; }
    SendOutcome Send(const wxString& line) override;
    void Close() override;
    bool IsConnected() const override;

    // The socket, for tests that count the bytes waiting in it.
    const wxSocketBase& Socket() const { return *m_socket; }

private:
    enum class State
    {
        Closed,     // never opened, or closed by the owner
        Connecting, // Open has started a connection that is not up yet
        Up,         // connected, logged in or not
        Lost        // the server ended the connection, or it failed
    };

    void OnSocketEvent(wxSocketEvent& event);
    void OnConnectionMade();
    void OnInput();
    void OnSocketLost();
    void OnConnectDeadline(wxTimerEvent& event);
    void OnPasswordQuestionDeadline(wxTimerEvent& event);
    void OnQuietTimer(wxTimerEvent& event);

    void ReadChunk();
    void ReportPasswordWanted();
    void ReportNetportLogin();
    void ReportUnreachable();
    bool ReportHeldBack();
    void SendPassword();
    void WriteLine(const std::string& line);
    void WipePassword();
    void StopConnection();
    // Runs `step` from the event loop later, unless the connection it was
    // meant for has been closed or replaced by then.
    void Later(void (TextConsoleTransport::*step)());

    TextConsoleDialect m_dialect;
    TransportListener& m_listener;
    wxSocketClient* m_socket; // deleted by the toolkit once its events are done
    wxTimer m_connectDeadline;
    wxTimer m_questionDeadline;
    wxTimer m_quietTimer;
    ConsoleChunkCleaner m_cleaner;
    ConsoleLoginWatch m_login;
    State m_state = State::Closed;
    // Counts Open and Close calls: a step queued for, or a callback made on,
    // a connection that has since been closed or replaced sees it change.
    unsigned m_session = 0;
    // Each connection's socket events carry an id of their own, so that one
    // queued before a Close or a new Open is known as stale.
    int m_socketId = 0;
    // Input came before the toolkit knew the connection was up; it is read
    // once it does.
    bool m_inputBeforeConnection = false;
    std::string m_password;     // until the server asks for it
    bool m_passwordDue = false; // given, but the server has not asked yet
    bool m_asked = false;       // the server has asked for the password
    bool m_passwordSent = false;
};
