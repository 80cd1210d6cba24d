#include "transport/textconsole/TextConsoleTransport.h"

#include <climits>

#include "text/TextCodec.h"

namespace
{
// A character start cut off by the end of a chunk waits this long for the
// rest of it, the silence that also ends an answer. A continuation can come
// late on a slow link, so not much less.
constexpr int QUIET_MS = 1000;

// Consoles that ask for the password do so as they accept (an empty DDNet
// looks at its console about once a second). One that has not asked by now
// will not: a 7 Days to Die server without a telnet password shows its
// banner and waits for commands, a netport server reached with another
// console's word waits for a "PASS " line.
constexpr int PASSWORD_QUESTION_MS = 5000;

enum
{
    ID_CONNECT_DEADLINE = 1,
    ID_QUESTION_DEADLINE,
    ID_QUIET
};

// Overwritten before it goes: a password must not linger in freed memory.
void Wipe(std::string& bytes)
{
    bytes.assign(bytes.size(), '\0');
    bytes.clear();
}
} // namespace

TextConsoleTransport::TextConsoleTransport(const TextConsoleDialect& dialect,
                                           TransportListener& listener)
    : m_dialect(dialect), m_listener(listener),
      // A read takes what has arrived and never waits for more: an input
      // event can find its data gone with an earlier read.
      m_socket(new wxSocketClient(wxSOCKET_NOWAIT_READ)),
      m_connectDeadline(this, ID_CONNECT_DEADLINE), m_questionDeadline(this, ID_QUESTION_DEADLINE),
      m_quietTimer(this, ID_QUIET), m_cleaner(dialect.dropsControls), m_login(dialect)
{
    // Notifying from before the first connect on: a server may greet, refuse
    // or hang up the moment it accepts, and input that arrives while the
    // socket is not notifying is never reported afterwards.
    m_socket->SetNotify(wxSOCKET_CONNECTION_FLAG | wxSOCKET_INPUT_FLAG | wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
    Bind(wxEVT_SOCKET, &TextConsoleTransport::OnSocketEvent, this);
    Bind(wxEVT_TIMER, &TextConsoleTransport::OnConnectDeadline, this, ID_CONNECT_DEADLINE);
    Bind(wxEVT_TIMER, &TextConsoleTransport::OnPasswordQuestionDeadline, this,
         ID_QUESTION_DEADLINE);
    Bind(wxEVT_TIMER, &TextConsoleTransport::OnQuietTimer, this, ID_QUIET);
}

TextConsoleTransport::~TextConsoleTransport()
{
    WipePassword();
    // Destroy() closes an open connection, stops its events and defers the
    // deletion until no socket operation can still be in progress.
    m_socket->Destroy();
}

void TextConsoleTransport::Open(const wxSockAddress& address)
{
    StopConnection();
    ++m_session;
    m_socketId = m_socketId < INT_MAX ? m_socketId + 1 : 1;
    m_socket->SetEventHandler(*this, m_socketId);
    m_cleaner = ConsoleChunkCleaner(m_dialect.dropsControls);
    m_login = ConsoleLoginWatch(m_dialect);
    m_inputBeforeConnection = false;
    m_asked = false;
    m_passwordSent = false;
    m_state = State::Connecting;
    // As long as a blocking connect would wait: the socket's own timeout.
    m_connectDeadline.StartOnce(static_cast<int>(m_socket->GetTimeout() * 1000));
    if (m_socket->Connect(address, false))
        Later(&TextConsoleTransport::OnConnectionMade);
    else if (!m_socket->IsOk() || m_socket->LastError() != wxSOCKET_WOULDBLOCK)
        Later(&TextConsoleTransport::ReportUnreachable);
}

void TextConsoleTransport::LogIn(const wxString& password)
{
    if (m_state != State::Up)
        return;
    if (m_dialect.login == ConsoleLoginShape::PassLine)
    {
        std::string bytes = ToWireBytes(password);
        std::string line = BuildNetportLoginLine(bytes);
        WriteLine(line);
        Wipe(line);
        Wipe(bytes);
        // The netport console never answers the line: it is taken as accepted.
        Later(&TextConsoleTransport::ReportNetportLogin);
        return;
    }
    if (m_passwordSent)
        return;
    m_password = ToWireBytes(password);
    m_passwordDue = true;
    if (m_asked)
        SendPassword();
}

SendOutcome TextConsoleTransport::Send(const wxString& line)
{
    if (!IsConnected())
        return SendOutcome::NotConnected;
    // The answer's silence is counted from the command on.
    m_quietTimer.StartOnce(QUIET_MS);
    const std::string bytes = ToWireBytes(line);
    if (m_dialect.login == ConsoleLoginShape::PassLine)
        WriteLine(BuildNetportCommandLine(bytes, std::string()));
    else
        WriteLine(BuildConsoleLine(bytes, m_dialect.lineEnd));
    return SendOutcome::Written;
}

void TextConsoleTransport::Close()
{
    if (m_state == State::Closed)
        return;
    ++m_session;
    StopConnection();
    // What the server sent before stays the user's to read.
    ReportHeldBack();
}

bool TextConsoleTransport::IsConnected() const
{
    return m_state == State::Up && m_socket->IsConnected();
}

void TextConsoleTransport::OnSocketEvent(wxSocketEvent& event)
{
    // An event queued before a Close or a new Open is no news of the
    // connection there is now.
    if (event.GetId() != m_socketId || m_state == State::Closed)
        return;
    switch (event.GetSocketEvent())
    {
    case wxSOCKET_CONNECTION:
        OnConnectionMade();
        break;
    case wxSOCKET_INPUT:
        OnInput();
        break;
    case wxSOCKET_LOST:
        OnSocketLost();
        break;
    case wxSOCKET_OUTPUT:
        break;
    }
}

void TextConsoleTransport::OnConnectionMade()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Up;
    m_connectDeadline.Stop();
    if (m_dialect.login == ConsoleLoginShape::AfterPrompt)
        m_questionDeadline.StartOnce(PASSWORD_QUESTION_MS);
    Later(&TextConsoleTransport::ReportPasswordWanted);
    // The toolkit sends no further input event until a read: what came before
    // it knew of the connection is read now.
    if (m_inputBeforeConnection)
        Later(&TextConsoleTransport::ReadChunk);
    m_listener.OnConnected();
}

// A server that writes the moment it accepts may be heard before the toolkit
// reports the connection, and the toolkit reads nothing from a socket it does
// not know to be connected.
void TextConsoleTransport::OnInput()
{
    if (m_state == State::Connecting)
        m_inputBeforeConnection = true;
    else if (m_state == State::Up)
        ReadChunk();
}

void TextConsoleTransport::OnSocketLost()
{
    // Before the toolkit saw the connection up, it cannot tell a refused
    // connect from a server that accepted and hung up at once.
    if (m_state == State::Connecting)
    {
        ReportUnreachable();
        return;
    }
    if (m_state != State::Up)
        return;
    m_state = State::Lost;
    m_questionDeadline.Stop();
    WipePassword();
    // The quiet timer keeps running: whoever waits for the end of an answer
    // hears of it a second after the last data, whether or not the
    // connection stayed.
    if (ReportHeldBack())
        m_listener.OnLost();
}

void TextConsoleTransport::OnConnectDeadline(wxTimerEvent& WXUNUSED(event))
{
    ReportUnreachable();
}

void TextConsoleTransport::OnPasswordQuestionDeadline(wxTimerEvent& WXUNUSED(event))
{
    // The password is still never sent unasked: the server would read it as
    // a command, and show it.
    if (m_state == State::Up && !m_asked)
        m_listener.OnNotice(TransportNotice::PasswordNotAsked);
}

void TextConsoleTransport::OnQuietTimer(wxTimerEvent& WXUNUSED(event))
{
    // No continuation comes for a character start held back so long.
    if (ReportHeldBack())
        m_listener.OnQuiet();
}

void TextConsoleTransport::ReadChunk()
{
    if (m_state != State::Up)
        return;
    char buffer[CONSOLE_CHUNK_BYTES];
    m_socket->Read(buffer, sizeof buffer);
    const size_t count = m_socket->LastCount();
    if (count == 0)
        return;
    const std::string clean = m_cleaner.Clean(buffer, count);
    m_quietTimer.StartOnce(QUIET_MS);
    const ConsoleLoginWatch::Step step = m_login.Feed(clean);
    if (step == ConsoleLoginWatch::Step::PromptSeen)
    {
        m_asked = true;
        m_questionDeadline.Stop();
    }
    // The server's own words stand first, then what they decided, unless the
    // listener has closed the connection on reading them.
    if (!clean.empty())
    {
        const unsigned session = m_session;
        m_listener.OnConsoleText(FromWireBytes(clean));
        if (session != m_session || m_state != State::Up)
            return;
    }
    switch (step)
    {
    case ConsoleLoginWatch::Step::PromptSeen:
        if (m_passwordDue)
            SendPassword();
        break;
    case ConsoleLoginWatch::Step::Accepted:
        m_listener.OnLogin(LoginOutcome::Accepted);
        break;
    case ConsoleLoginWatch::Step::Refused:
        m_listener.OnLogin(LoginOutcome::Refused);
        break;
    case ConsoleLoginWatch::Step::Waiting:
        break;
    }
}

void TextConsoleTransport::ReportPasswordWanted()
{
    if (m_state == State::Up)
        m_listener.OnPasswordWanted();
}

void TextConsoleTransport::ReportNetportLogin()
{
    if (m_state == State::Up)
        m_listener.OnLogin(LoginOutcome::Accepted);
}

void TextConsoleTransport::ReportUnreachable()
{
    if (m_state != State::Connecting)
        return;
    StopConnection();
    m_listener.OnLogin(LoginOutcome::Unreachable);
}

// Hands out a character start that no continuation can complete any more;
// whether the connection is still the one it came on, once the listener has
// read it.
bool TextConsoleTransport::ReportHeldBack()
{
    const std::string held = m_cleaner.Flush();
    if (held.empty())
        return true;
    const unsigned session = m_session;
    m_listener.OnConsoleText(FromWireBytes(held));
    return session == m_session;
}

// Once only: each line the server reads before its verdict counts as a try.
void TextConsoleTransport::SendPassword()
{
    std::string line = BuildConsoleLine(m_password, m_dialect.lineEnd);
    WriteLine(line);
    Wipe(line);
    WipePassword();
    m_passwordSent = true;
}

// The outcome of a write is not examined: a broken connection is reported as
// lost by the socket's own event.
void TextConsoleTransport::WriteLine(const std::string& line)
{
    m_socket->Write(line.data(), static_cast<wxUint32>(line.size()));
}

void TextConsoleTransport::WipePassword()
{
    Wipe(m_password);
    m_passwordDue = false;
}

// Ends whatever connection there is without a word.
void TextConsoleTransport::StopConnection()
{
    m_connectDeadline.Stop();
    m_questionDeadline.Stop();
    m_quietTimer.Stop();
    WipePassword();
    m_socket->Close();
    m_state = State::Closed;
}

void TextConsoleTransport::Later(void (TextConsoleTransport::*step)())
{
    const unsigned session = m_session;
    CallAfter(
        [this, session, step]
        {
            if (session == m_session)
                (this->*step)();
        });
}
