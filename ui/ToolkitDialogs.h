#pragma once
// The toolkit's own modal dialogs behind the controller's dialog seam.

#include "controller/UserDialogs.h"

// The toolkit's own modal dialogs.
class ToolkitDialogs : public UserDialogs
{
public:
    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption,
                  bool& yes) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;
    bool AskNumber(const wxString& message, const wxString& prompt, const wxString& caption,
                   long initial, long min, long max, long& answer) override;
    bool AskPassword(const wxString& message, const wxString& caption, wxString& answer) override;
    void ShowMessage(const wxString& message, const wxString& caption, long style) override;
};
