/*
 * Walks a combo box's GTK widget tree and makes every button in it unfocusable, so that Tab stops
 * only at the entry; with other toolkits nothing is done.
 */
#include "ui/KeyboardOrder.h"

#include <wx/combobox.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace
{
void LeaveButtonsOut(GtkWidget* child, gpointer)
{
    // Containers are searched recursively, so a button nested at any depth is reached.
    if (GTK_IS_BUTTON(child))
        gtk_widget_set_can_focus(child, FALSE);
    else if (GTK_IS_CONTAINER(child))
        gtk_container_forall(GTK_CONTAINER(child), LeaveButtonsOut, nullptr);
}
} // namespace
#endif

void KeepOneTabStop(wxComboBox* box)
{
#ifdef __WXGTK__
    GtkWidget* widget = box->GetHandle();
    if (widget && GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), LeaveButtonsOut, nullptr);
#else
    (void)box;
#endif
}
