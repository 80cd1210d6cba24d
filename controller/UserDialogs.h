#pragma once
// Every modal dialog the controller opens goes through this seam, so that tests
// can answer the questions without a window blocking the event loop.

#include <wx/string.h>

class wxWindow;

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;

    // Yes/No message dialog with `parent`; `yes` is true for Yes. False when the
    // dialog was closed without an answer (Escape, or the window closed).
    virtual bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption,
                          bool& yes) = 0;
    // Text entry with an empty default; false when cancelled.
    virtual bool AskText(const wxString& message, const wxString& caption, wxString& answer) = 0;
    // Number entry; false when cancelled.
    virtual bool AskNumber(const wxString& message, const wxString& prompt, const wxString& caption,
                           long initial, long min, long max, long& answer) = 0;
    // Password entry with an empty default, typed text hidden; false when cancelled.
    virtual bool AskPassword(const wxString& message, const wxString& caption,
                             wxString& answer) = 0;
    // Message box (the About box).
    virtual void ShowMessage(const wxString& message, const wxString& caption, long style) = 0;
};
