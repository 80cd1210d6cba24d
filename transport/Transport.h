#pragma once
// One connection to a game server's console, whatever it speaks: open an
// address, log in with a password, send lines, close. Everything a transport
// learns comes back as events to one listener, from the toolkit's event loop;
// no call waits for the server, and none runs an event loop of its own.
// Bounds (a second of silence, an end marker's patience, a login that never
// comes) are timer deadlines inside the transport.
//
// Each transport lives in a folder of its own beside this file and is made by
// MakeTransport (TransportFactory.h) from the dialect a console kind names;
// nothing above this face asks which one it holds.

#include <wx/sckaddr.h>
#include <wx/string.h>

#include <cstddef>

#include "transport/Outcomes.h"

// What a transport reports, in the order it happens. A listener may open a
// modal dialog from any of these (the toolkit then dispatches this
// transport's own events inside it) and may call Close() from any of them.
class TransportListener
{
public:
    virtual ~TransportListener() = default;

    // The connection is up; nothing has been sent yet. Transports that log
    // in with the connection itself report their login outcome instead.
    virtual void OnConnected() = 0;
    // The transport needs the password now: LogIn gives it. Reported once
    // per Open, before any login outcome.
    virtual void OnPasswordWanted() = 0;
    virtual void OnLogin(LoginOutcome outcome) = 0;
    // The end of the exchange that Send began (SendOutcome::AnswerComing).
    virtual void OnAnswer(const Answer& answer) = 0;
    // A console's own stream, in the order it came, cut anywhere; never empty.
    virtual void OnConsoleText(const wxString& text) = 0;
    // A whole message that belongs to no exchange under way (chat, log
    // copies, the late part of an earlier answer): shown on lines of its own.
    virtual void OnUnaskedText(const wxString& text) = 0;
    // The transport closed a logged-in connection itself, between exchanges.
    // `badSize` is the size read, for GaveUp::BadSize.
    virtual void OnGaveUp(GaveUp why, int32_t badSize) = 0;
    // The server closed a logged-in connection, or it failed, while no
    // exchange was under way.
    virtual void OnLost() = 0;
    // A second has passed without text since the last text or line sent.
    virtual void OnQuiet() = 0;
    virtual void OnNotice(TransportNotice notice) = 0;
};

class Transport
{
public:
    virtual ~Transport() = default;

    // Starts a connection to `address`. Reports OnConnected and
    // OnPasswordWanted, or OnLogin(Unreachable), later, never from inside
    // this call.
    virtual void Open(const wxSockAddress& address) = 0;
    // The password, once asked for. The transport keeps it no longer than
    // its protocol needs and wipes what it kept.
    virtual void LogIn(const wxString& password) = 0;
    // How many bytes `line` has beyond what the server takes; 0 when it fits.
    virtual size_t ExcessBytes(const wxString& line) const = 0;
    // Sends one command line, as typed and joined (the command word and the
    // argument).
    virtual SendOutcome Send(const wxString& line) = 0;
    // Closes the connection. Text the server sent before it and that the
    // transport still held is reported first; nothing is reported after it.
    virtual void Close() = 0;
    // The connection is up (also before and during the login).
    virtual bool IsConnected() const = 0;

    // Takes over what outlives a connection from the transport that spoke on
    // this console before, such as the numbering of requests, which goes on
    // across connections. Called before Open.
    virtual void CarryOnFrom(const Transport& previous) { (void)previous; }
};
