#pragma once
// The name that screen readers (and the end-to-end tests) read for a control
// through the desktop's accessibility interface.

#include <wx/string.h>

class wxWindow;

// On GTK the toolkit draws some controls itself (the status bar), which then
// tell the accessibility interface nothing; this names such a control there
// and marks it as a status bar. Elsewhere the native control speaks for itself
// and nothing is done.
void SetAccessibleStatusText(wxWindow* window, const wxString& text);
