#include "tests/support/RealInput.h"

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/process.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>

#include "tests/support/EventPump.h"

namespace
{
const int SHOW_TIMEOUT_MS = 5000;
const int FOCUS_TIMEOUT_MS = 5000;
// Time for the X server's events to reach the toolkit after a tool returns.
const int SETTLE_MS = 50;

// The process object must outlive the child, and on a timeout the child ends
// later than the wait; so the object deletes itself when the child has ended,
// and only the shared flag stays with the caller.
class ToolProcess : public wxProcess
{
public:
    struct Outcome
    {
        bool ended = false;
        int status = -1;
    };

    explicit ToolProcess(std::shared_ptr<Outcome> outcome) : m_outcome(std::move(outcome)) {}

    void OnTerminate(int, int status) override
    {
        m_outcome->ended = true;
        m_outcome->status = status;
        delete this;
    }

private:
    std::shared_ptr<Outcome> m_outcome;
};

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

wxString Number(long value)
{
    return wxString::Format("%ld", value);
}
} // namespace

bool RunTool(const std::vector<wxString>& args, wxString* output, int timeoutMs)
{
    // Standard output goes through a file: a pipe's rest is not reliably
    // readable once the toolkit has reported the end of an asynchronous child.
    wxString outputPath = wxFileName::CreateTempFileName("veltrane-tool");
    std::vector<wxString> command = {"sh", "-c", "out=$1; shift; exec \"$@\" >\"$out\"", "sh",
                                     outputPath};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    std::vector<wxScopedCharBuffer> buffers;
    for (const wxString& arg : command)
        buffers.push_back(arg.utf8_str());
    for (const wxScopedCharBuffer& buffer : buffers)
        argv.push_back(buffer.data());
    argv.push_back(nullptr);

    auto outcome = std::make_shared<ToolProcess::Outcome>();
    const long pid = wxExecute(argv.data(), wxEXEC_ASYNC, new ToolProcess(outcome));
    if (pid <= 0)
    {
        wxRemoveFile(outputPath);
        return false;
    }
    if (!PumpUntil([&outcome] { return outcome->ended; }, timeoutMs))
        wxProcess::Kill(static_cast<int>(pid), wxSIGKILL);
    if (output)
    {
        wxFFile file(outputPath, "rb");
        if (!file.IsOpened() || !file.ReadAll(output))
            output->clear();
    }
    wxRemoveFile(outputPath);
    return outcome->ended && outcome->status == 0;
}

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
    if (!RunTool({"xdotool", "windowfocus", "--sync", Number(XWindowId(top))}))
        return false;
    if (!PumpUntil([top] { return top->IsActive(); }, FOCUS_TIMEOUT_MS))
        return false;
    // A top-level window passes the focus on to a child of its own choosing.
    if (window == top)
        return true;
    window->SetFocus();
    return PumpUntil([window] { return wxWindow::FindFocus() == window; }, FOCUS_TIMEOUT_MS);
}

bool PressKey(const char* keysym)
{
    const bool pressed = RunTool({"xdotool", "key", "--clearmodifiers", keysym});
    PumpFor(SETTLE_MS);
    return pressed;
}

bool TypeText(const wxString& text)
{
    const bool typed = RunTool({"xdotool", "type", "--delay", "20", "--", text});
    PumpFor(SETTLE_MS);
    return typed;
}

bool ClickWindow(wxWindow* window)
{
    if (!WaitShown(TopLevelOf(window)))
        return false;
    const wxPoint centre = window->GetScreenRect().GetPosition() + window->GetSize() / 2;
    const bool clicked = RunTool(
        {"xdotool", "mousemove", "--sync", Number(centre.x), Number(centre.y), "click", "1"});
    PumpFor(SETTLE_MS);
    return clicked;
}

bool SaveScreenshot(wxWindow* window, const wxString& path)
{
    wxString source = "root";
    if (window)
    {
        wxWindow* top = TopLevelOf(window);
        if (!WaitShown(top))
            return false;
        top->Update();
        source = Number(XWindowId(top));
    }
    // Let pending paints reach the screen before it is read.
    PumpFor(200);
    return RunTool({"import", "-window", source, path}) && wxFileExists(path);
}
