#pragma once
// The netport console over one plain socket: connecting, the login and command
// lines (each in one write), and incoming data read a chunk per input event,
// cleaned and decoded. What the server sends, and the end of the connection,
// are reported to the owner as they come. The bytes themselves are made by the
// pure functions of NetportLine.h; this is where they meet the socket.

#include <wx/event.h>
#include <wx/socket.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "net/NetportLine.h"

// What the connection reports, always from the toolkit's event loop.
class NetportEvents
{
public:
    virtual ~NetportEvents() = default;
    // Text from the server, in the order it came; never empty.
    virtual void OnNetportText(const wxString& text) = 0;
    // The server closed the connection, or it failed.
    virtual void OnNetportLost() = 0;
    // A second has passed without data since the last chunk or command line,
    // also when the connection ended meanwhile.
    virtual void OnNetportQuiet() = 0;
};

class NetportConnection
{
public:
    // The socket's events go to `eventTarget` with `eventId` from its first
    // connection on; the target hands them to OnSocketEvent.
    NetportConnection(wxSocketClient& socket, wxEvtHandler& eventTarget, int eventId,
                      NetportEvents& events);

    // Connects, waiting for the outcome. Whatever the server writes from then
    // on is reported, a greeting before the login included.
    bool Open(const wxSockAddress& address);
    // The outcome of a write is not examined: the protocol has no answer to a
    // line, and a broken connection is reported as lost.
    void WriteLogin(const wxString& password);
    void WriteCommand(const wxString& command, const wxString& argument);
    // Closes the connection; what the server sent before is reported first.
    void Close();

    // One socket event of this connection; false for a kind it does not handle.
    bool OnSocketEvent(wxSocketNotify kind);

private:
    class QuietTimer : public wxTimer
    {
    public:
        explicit QuietTimer(NetportConnection& connection) : m_connection(connection) {}
        void Notify() override { m_connection.OnQuiet(); }

    private:
        NetportConnection& m_connection;
    };

    void ReadChunk();
    void ReportHeldBack();
    void OnQuiet();
    void WriteLine(const std::string& line);

    wxSocketClient& m_socket;
    NetportEvents& m_events;
    NetportChunkCleaner m_cleaner;
    QuietTimer m_quietTimer;
    bool m_open = false; // opened, and neither closed nor lost since
};
