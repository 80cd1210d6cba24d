#pragma once
// What the window's session is: the console kind in force, whether its
// connection is logged in and ready for commands, whether a command's answer
// is awaited, and the listed server it was picked from. Handlers change this
// model; the window's Send button, GetStatus item and title are derived from
// it in one place (VeltraneFrame::UpdateWindow).

#include <wx/string.h>

#include "games/ConsoleKind.h"

class Session
{
public:
    explicit Session(const ConsoleKind& kind);

    const ConsoleKind& Kind() const { return *m_kind; }
    // The kind a Connect is about to speak. Its title shows from now on,
    // until another kind with a title of its own is connected: a plain
    // netport Connect leaves the title as it was.
    void UseKind(const ConsoleKind& kind);
    void ShowTitleOf(const ConsoleKind& kind);

    // Ready: a Connect succeeded, and no Disconnect or loss came since. It
    // stays when the client itself gave the connection up on a refused
    // command, so that the next Send says why nothing goes out.
    bool Ready() const { return m_ready; }
    void SetReady(bool ready);
    void SetExchangeRunning(bool running) { m_exchangeRunning = running; }
    bool ExchangeRunning() const { return m_exchangeRunning; }
    // The name from servers.txt while connected to a listed server; empty
    // otherwise.
    void SetListedServer(const wxString& name) { m_listedServer = name; }

    // What the window shows.
    bool CanSend() const { return m_ready && !m_exchangeRunning; }
    bool CanGetStatus() const { return m_kind->listCommand != nullptr; }
    wxString Title() const;

private:
    const ConsoleKind* m_kind;
    const ConsoleKind* m_titleKind; // whose title shows; nullptr: the plain title
    bool m_ready = false;
    bool m_exchangeRunning = false;
    wxString m_listedServer;
};
