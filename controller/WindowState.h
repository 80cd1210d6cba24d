#pragma once
// Everything the window shows that the controller decides, in one value: which
// controls are enabled, the title, Server Info, and the status bar. The
// controller publishes it after every change; the window renders it in one
// place (VeltraneFrame::Render) and holds no truth of its own.

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

struct WindowState
{
    bool canSend = false;
    bool canGetStatus = true;
    bool canKick = false;
    bool canBan = false;
    bool canConnect = true;

    wxString title;

    // Server Info: the three labels and the player list's entries as shown.
    wxString hostnameLabel;
    wxString mapLabel;
    wxString playersLabel;
    std::vector<wxString> players;
    int selectedPlayer = wxNOT_FOUND;

    // Field 0 of the status bar. Each message counts, the same text twice
    // included: `statusSerial` grows with every one shown.
    wxString status;
    unsigned long statusSerial = 0;

    // A Connect is under way: its connection, password or login outcome is
    // still to come.
    bool connecting = false;
    // A command's answer is awaited (Send is disabled meanwhile).
    bool awaitingAnswer = false;
};
