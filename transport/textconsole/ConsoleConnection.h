#pragma once
// A plain-text console over one socket: the netport console port, or the
// consoles of game servers that ask for the password first (ConsoleLogin.h).
// Connecting, the login and command lines (each in one write), and incoming
// data read a chunk per input event, cleaned and decoded. What the server
// sends, the login's outcome and the end of the connection are reported to
// the owner as they come. The bytes themselves are made by the pure functions
// of NetportLine.h; this is where they meet the socket.

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "wire/ConsoleLogin.h"
#include "wire/TextConsoleLine.h"

// What the connection reports, always from the toolkit's event loop.
class ConsoleEvents
{
public:
    virtual ~ConsoleEvents() = default;
    // Text from the server, in the order it came; never empty.
    virtual void OnConsoleText(const wxString& text) = 0;
    // A console that answers its login has accepted or refused the password.
    virtual void OnConsoleLogin(bool accepted) = 0;
    // The server closed the connection, or it failed.
    virtual void OnConsoleLost() = 0;
    // A second has passed without data since the last chunk or command line,
    // also when the connection ended meanwhile.
    virtual void OnConsoleQuiet() = 0;
};

class ConsoleConnection
{
public:
    // The socket's events go to `eventTarget` with `eventId` from its first
    // connection on; the target hands them to OnSocketEvent.
    ConsoleConnection(wxEvtHandler& eventTarget, int eventId, ConsoleEvents& events);
    ~ConsoleConnection();
    ConsoleConnection(const ConsoleConnection&) = delete;
    ConsoleConnection& operator=(const ConsoleConnection&) = delete;

    // For the connections opened from now on.
    void UseStyle(const TextConsoleDialect& style) { m_style = style; }

    // Connects, waiting for the outcome. Whatever the server writes from then
    // on is reported, a greeting before the login included.
    bool Open(const wxSockAddress& address);
    bool IsConnected() const { return m_socket->IsConnected(); }
    // The password goes out at once (netport), or as soon as the server has
    // asked for it. The outcome of a write is not examined: a broken
    // connection is reported as lost.
    void LogIn(const wxString& password);
    void WriteCommand(const wxString& command, const wxString& argument);
    // Closes the connection; what the server sent before is reported first.
    void Close();

    // One socket event of this connection; false for a kind it does not handle.
    bool OnSocketEvent(wxSocketNotify kind);

    // The socket, for tests that count the bytes waiting in it.
    wxSocketClient& Socket() { return *m_socket; }

private:
    class QuietTimer : public wxTimer
    {
    public:
        explicit QuietTimer(ConsoleConnection& connection) : m_connection(connection) {}
        void Notify() override { m_connection.OnQuiet(); }

    private:
        ConsoleConnection& m_connection;
    };

    void ReadChunk();
    void ReportText(const std::string& clean);
    void ReportHeldBack();
    void OnQuiet();
    void WriteLine(const std::string& line);
    void SendPassword();

    wxSocketClient* m_socket;
    ConsoleEvents& m_events;
    TextConsoleDialect m_style;
    ConsoleChunkCleaner m_cleaner;
    ConsoleLoginWatch m_login{TextConsoleDialect()};
    QuietTimer m_quietTimer;
    std::string m_password;     // until the server asks for it
    bool m_passwordDue = false; // the user has given it, the server has not asked yet
    bool m_asked = false;       // the server has asked for it
    bool m_open = false;        // opened, and neither closed nor lost since
};
