#include "transport/textconsole/ConsoleConnection.h"

#include "text/TextCodec.h"

namespace
{
// A character start cut off by the end of a chunk waits this long for the
// rest of it, the silence that also ends an rcon answer. A continuation can
// come late on a slow link, so not much less.
const int QUIET_MS = 1000;
} // namespace

ConsoleConnection::ConsoleConnection(wxEvtHandler& eventTarget, int eventId, ConsoleEvents& events)
    : m_socket(new wxSocketClient(wxSOCKET_NONE)), m_events(events), m_quietTimer(*this)
{
    // Routed once for the socket's whole life: a server may greet, refuse or
    // hang up the moment it accepts, and input that arrives while the socket
    // is not notifying is never reported afterwards.
    m_socket->SetEventHandler(eventTarget, eventId);
    m_socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
}

ConsoleConnection::~ConsoleConnection()
{
    // Destroy() closes an open connection and defers the deletion until no
    // socket operation can still be in progress.
    m_socket->Destroy();
}

bool ConsoleConnection::Open(const wxSockAddress& address)
{
    m_cleaner = ConsoleChunkCleaner(m_style.dropsControls);
    m_login = ConsoleLoginWatch(m_style);
    m_password.clear();
    m_passwordDue = false;
    m_asked = false;
    m_open = m_socket->Connect(address, true);
    return m_open;
}

void ConsoleConnection::LogIn(const wxString& password)
{
    if (m_style.login == ConsoleLoginShape::PassLine)
    {
        WriteLine(BuildNetportLoginLine(ToWireBytes(password)));
        return;
    }
    m_password = ToWireBytes(password);
    m_passwordDue = true;
    if (m_asked)
        SendPassword();
}

// Once only: each line the server reads before its verdict counts as a try.
void ConsoleConnection::SendPassword()
{
    WriteLine(BuildConsoleLine(m_password, m_style.lineEnd));
    m_password.assign(m_password.size(), '\0');
    m_password.clear();
    m_passwordDue = false;
}

void ConsoleConnection::WriteCommand(const wxString& command, const wxString& argument)
{
    // The answer's silence is counted from the command on.
    m_quietTimer.StartOnce(QUIET_MS);
    if (m_style.login == ConsoleLoginShape::PassLine)
        WriteLine(BuildNetportCommandLine(ToWireBytes(command), ToWireBytes(argument)));
    else
        WriteLine(BuildConsoleLine(ToWireBytes(command + argument), m_style.lineEnd));
}

void ConsoleConnection::WriteLine(const std::string& line)
{
    m_socket->Write(line.data(), static_cast<wxUint32>(line.size()));
}

void ConsoleConnection::Close()
{
    m_open = false;
    m_passwordDue = false;
    m_password.clear();
    m_socket->Close();
    ReportHeldBack();
}

bool ConsoleConnection::OnSocketEvent(wxSocketNotify kind)
{
    switch (kind)
    {
    case wxSOCKET_INPUT:
        ReadChunk();
        return true;
    case wxSOCKET_LOST:
        // A loss queued before a Disconnect, or before the next Connect, is
        // no news about the connection there is now.
        if (m_open && !m_socket->IsConnected())
        {
            m_open = false;
            ReportHeldBack();
            m_events.OnConsoleLost();
        }
        return true;
    default:
        return false;
    }
}

void ConsoleConnection::ReadChunk()
{
    // An input event can find nothing waiting (its data went with an earlier
    // read), and a read then would block the window.
    if (!m_socket->WaitForRead(0, 0))
        return;
    char buffer[CONSOLE_CHUNK_BYTES];
    m_socket->Read(buffer, sizeof buffer);
    const std::string clean = m_cleaner.Clean(buffer, m_socket->LastCount());
    m_quietTimer.StartOnce(QUIET_MS);
    ReportText(clean);
}

// The text is shown first, so that the server's own words stand in the pane
// before the login's outcome is reported.
void ConsoleConnection::ReportText(const std::string& clean)
{
    if (!clean.empty())
        m_events.OnConsoleText(FromWireBytes(clean));
    if (!m_open)
        return;
    switch (m_login.Feed(clean))
    {
    case ConsoleLoginWatch::Step::PromptSeen:
        m_asked = true;
        if (m_passwordDue)
            SendPassword();
        break;
    case ConsoleLoginWatch::Step::Accepted:
        m_events.OnConsoleLogin(true);
        break;
    case ConsoleLoginWatch::Step::Refused:
        m_events.OnConsoleLogin(false);
        break;
    case ConsoleLoginWatch::Step::Waiting:
        break;
    }
}

void ConsoleConnection::OnQuiet()
{
    // No continuation comes for a character start held back so long.
    ReportHeldBack();
    m_events.OnConsoleQuiet();
}

// The quiet timer keeps running: whoever waits for the end of an answer hears
// of it a second after the last data, whether or not the connection stayed.
void ConsoleConnection::ReportHeldBack()
{
    const std::string held = m_cleaner.Flush();
    if (!held.empty())
        m_events.OnConsoleText(FromWireBytes(held));
}
