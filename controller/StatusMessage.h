#pragma once
// A status-bar message, and whether it passes through the translation lookup
// before it is shown. Whether a text is looked up shows where its constant is
// declared: LookedUp(...) or AsWritten(...). No catalogue is ever installed,
// so both read as written; wxTRANSLATE marks the looked-up ones for a
// catalogue tool.

#include <wx/intl.h>
#include <wx/string.h>

struct StatusMessage
{
    const char* text = nullptr; // nullptr: nothing is said
    bool lookedUp = false;

    bool Says() const { return text != nullptr; }
    wxString Shown() const { return lookedUp ? wxString(wxGetTranslation(text)) : wxString(text); }
};

constexpr StatusMessage LookedUp(const char* text)
{
    return {text, true};
}

constexpr StatusMessage AsWritten(const char* text)
{
    return {text, false};
}

constexpr StatusMessage SaysNothing()
{
    return {};
}
