/*
 * On GTK, gives the window's accessible object the status-bar role and the given text as its name;
 * on other platforms it does nothing.
 */
#include "ui/AccessibleName.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void SetAccessibleStatusText(wxWindow* window, const wxString& text)
{
#ifdef __WXGTK__
    GtkWidget* widget = window->GetHandle();
    // With no native widget there is nothing to name, so the call returns without effect.
    if (!widget)
        return;
    AtkObject* accessible = gtk_widget_get_accessible(widget);
    if (!accessible)
        return;
    atk_object_set_role(accessible, ATK_ROLE_STATUSBAR);
    atk_object_set_name(accessible, text.utf8_str());
#else
    wxUnusedVar(window);
    wxUnusedVar(text);
#endif
}
