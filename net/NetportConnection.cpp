#include "net/NetportConnection.h"

#include "net/TextCodec.h"

namespace
{
// A character start cut off by the end of a chunk waits this long for the
// rest of it, the silence that also ends an rcon answer. A continuation can
// come late on a slow link, so not much less.
const int QUIET_MS = 1000;
} // namespace

NetportConnection::NetportConnection(wxSocketClient& socket, wxEvtHandler& eventTarget, int eventId,
                                     NetportEvents& events)
    : m_socket(socket), m_events(events), m_quietTimer(*this)
{
    // Routed once for the socket's whole life: a server may greet, refuse or
    // hang up the moment it accepts, and input that arrives while the socket
    // is not notifying is never reported afterwards.
    m_socket.SetEventHandler(eventTarget, eventId);
    m_socket.SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    m_socket.Notify(true);
}

bool NetportConnection::Open(const wxSockAddress& address)
{
    m_cleaner.Reset();
    m_open = m_socket.Connect(address, true);
    return m_open;
}

void NetportConnection::WriteLogin(const wxString& password)
{
    WriteLine(BuildNetportLoginLine(ToWireBytes(password)));
}

void NetportConnection::WriteCommand(const wxString& command, const wxString& argument)
{
    // The answer's silence is counted from the command on.
    m_quietTimer.StartOnce(QUIET_MS);
    WriteLine(BuildNetportCommandLine(ToWireBytes(command), ToWireBytes(argument)));
}

void NetportConnection::WriteLine(const std::string& line)
{
    m_socket.Write(line.data(), static_cast<wxUint32>(line.size()));
}

void NetportConnection::Close()
{
    m_open = false;
    m_socket.Close();
    ReportHeldBack();
}

bool NetportConnection::OnSocketEvent(wxSocketNotify kind)
{
    switch (kind)
    {
    case wxSOCKET_INPUT:
        ReadChunk();
        return true;
    case wxSOCKET_LOST:
        // A loss queued before a Disconnect, or before the next Connect, is
        // no news about the connection there is now.
        if (m_open && !m_socket.IsConnected())
        {
            m_open = false;
            ReportHeldBack();
            m_events.OnNetportLost();
        }
        return true;
    default:
        return false;
    }
}

void NetportConnection::ReadChunk()
{
    // An input event can find nothing waiting (its data went with an earlier
    // read), and a read then would block the window.
    if (!m_socket.WaitForRead(0, 0))
        return;
    char buffer[NETPORT_CHUNK_BYTES];
    m_socket.Read(buffer, sizeof buffer);
    const wxString text = FromWireBytes(m_cleaner.Clean(buffer, m_socket.LastCount()));
    m_quietTimer.StartOnce(QUIET_MS);
    if (!text.empty())
        m_events.OnNetportText(text);
}

void NetportConnection::OnQuiet()
{
    // No continuation comes for a character start held back so long.
    ReportHeldBack();
    m_events.OnNetportQuiet();
}

// The quiet timer keeps running: whoever waits for the end of an answer hears
// of it a second after the last data, whether or not the connection stayed.
void NetportConnection::ReportHeldBack()
{
    const wxString held = FromWireBytes(m_cleaner.Flush());
    if (!held.empty())
        m_events.OnNetportText(held);
}
