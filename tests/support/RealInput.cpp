#include "tests/support/RealInput.h"

#include <dlfcn.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "tests/support/EventPump.h"

namespace
{
const int SHOW_TIMEOUT_MS = 5000;
const int FOCUS_TIMEOUT_MS = 5000;
// Time for pending paints to reach the screen before it is read.
const int PAINT_MS = 200;

wxWindow* TopLevelOf(wxWindow* window)
{
    return wxGetTopLevelParent(window);
}

bool WaitShown(wxWindow* top)
{
    top->Show();
    top->Raise();
    return PumpUntil([top] { return top->IsShownOnScreen() && XWindowId(top) != 0; },
                     SHOW_TIMEOUT_MS);
}
} // namespace

unsigned long XWindowId(wxWindow* window)
{
    // The GTK headers are not needed for these two calls: the toolkit has
    // already loaded GTK and GDK into the process, so their symbols are found
    // at run time.
    using GetWindowFn = void* (*)(void*);
    using GetXidFn = unsigned long (*)(void*);
    static auto getWindow =
        reinterpret_cast<GetWindowFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static auto getXid = reinterpret_cast<GetXidFn>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    wxWindow* top = TopLevelOf(window);
    if (!getWindow || !getXid || !top || !top->GetHandle())
        return 0;
    void* gdkWindow = getWindow(top->GetHandle());
    return gdkWindow ? getXid(gdkWindow) : 0;
}

bool FocusWindow(wxWindow* window)
{
    // A checked cast: the toolkit's wxDynamicCast casts before it checks.
    auto* top = dynamic_cast<wxTopLevelWindow*>(TopLevelOf(window));
    if (!top || !WaitShown(top))
        return false;
    if (!FocusWindow(XWindowId(top)))
        return false;
    if (!PumpUntil([top] { return top->IsActive(); }, FOCUS_TIMEOUT_MS))
        return false;
    // A top-level window passes the focus on to a child of its own choosing.
    if (window == top)
        return true;
    window->SetFocus();
    return PumpUntil([window] { return wxWindow::FindFocus() == window; }, FOCUS_TIMEOUT_MS);
}

bool SaveScreenshot(wxWindow* window, const wxString& path)
{
    wxWindow* top = TopLevelOf(window);
    if (!WaitShown(top))
        return false;
    top->Update();
    PumpFor(PAINT_MS);
    return SaveScreenshot(XWindowId(top), path.utf8_string()) && wxFileExists(path);
}
