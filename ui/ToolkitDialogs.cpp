#include "ui/ToolkitDialogs.h"

#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>

bool ToolkitDialogs::AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption,
                              bool& yes)
{
    wxMessageDialog dialog(parent, message, caption, wxYES_NO);
    const int answer = dialog.ShowModal();
    if (answer != wxID_YES && answer != wxID_NO)
        return false;
    yes = answer == wxID_YES;
    return true;
}

namespace
{
// wxGetTextFromUser returns an empty text for Cancel as well as for empty
// input; the dialog's own result tells them apart. The dialogs have no parent
// and start empty; their default style centres them.
template <class EntryDialog>
bool AskEntry(const wxString& message, const wxString& caption, wxString& answer)
{
    EntryDialog dialog(nullptr, message, caption, wxEmptyString);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    answer = dialog.GetValue();
    return true;
}
} // namespace

bool ToolkitDialogs::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    return AskEntry<wxTextEntryDialog>(message, caption, answer);
}

bool ToolkitDialogs::AskNumber(const wxString& message, const wxString& prompt,
                               const wxString& caption, long initial, long min, long max,
                               long& answer)
{
    // The toolkit reports Cancel as -1.
    const long number = wxGetNumberFromUser(message, prompt, caption, initial, min, max, nullptr);
    if (number == -1)
        return false;
    answer = number;
    return true;
}

bool ToolkitDialogs::AskPassword(const wxString& message, const wxString& caption, wxString& answer)
{
    return AskEntry<wxPasswordEntryDialog>(message, caption, answer);
}

void ToolkitDialogs::ShowMessage(const wxString& message, const wxString& caption, long style)
{
    wxMessageBox(message, caption, style);
}
