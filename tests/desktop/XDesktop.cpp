#include "tests/desktop/XDesktop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/PollUntil.h"

// Last: Xlib's macros (None, Status, ...) would clash with names above.
#include <X11/Xlib.h>

namespace
{
constexpr int DISPLAY_TIMEOUT_MS = 5000;
constexpr int WINDOW_POLL_MS = 50;
constexpr int SETTLE_MS = 100;
// How long xdotool may take for each key it types, pause included, beyond
// its usual bound.
constexpr int TYPE_MS_PER_KEY = 50;
constexpr int COMMAND_TIMEOUT_MS = 10000;
constexpr int CLIPBOARD_POLL_MS = 20;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void (*g_settle)(int ms) = Sleep;

// An X server resets when its last client leaves, and refuses connections
// while it does: a program started just after the last tool ended would fail
// to open the display. So this process keeps one connection open until it ends.
bool HoldDisplay()
{
    static Display* held = nullptr;
    if (!held)
        held = XOpenDisplay(nullptr);
    return held != nullptr;
}

std::string Number(unsigned long value)
{
    return std::to_string(value);
}

bool RunXdotool(std::vector<std::string> args, const std::string& input = std::string(),
                int timeoutMs = COMMAND_TIMEOUT_MS)
{
    args.insert(args.begin(), "xdotool");
    const bool done = RunCommand(args, nullptr, input, timeoutMs);
    g_settle(SETTLE_MS);
    return done;
}

std::vector<unsigned long> VisibleWindowsOf(pid_t pid)
{
    std::string listing;
    RunCommand({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, &listing);
    std::vector<unsigned long> windows;
    std::istringstream lines(listing);
    unsigned long window = 0;
    while (lines >> window)
        windows.push_back(window);
    return windows;
}

// `type`: the end of an _NET_WM_WINDOW_TYPE_* name, as "DIALOG".
bool HasWindowType(unsigned long window, const std::string& type)
{
    std::string types;
    RunCommand({"xprop", "-id", Number(window), "_NET_WM_WINDOW_TYPE"}, &types);
    return types.find("_NET_WM_WINDOW_TYPE_" + type) != std::string::npos;
}

// The first visible window of `pid` that `wanted` accepts, waited for up to
// `timeoutMs`; 0 when none appeared.
unsigned long WaitForWindowOf(pid_t pid, const std::function<bool(unsigned long)>& wanted,
                              int timeoutMs)
{
    unsigned long found = 0;
    PollUntil(
        [&]
        {
            for (unsigned long window : VisibleWindowsOf(pid))
                if (found == 0 && wanted(window))
                    found = window;
            return found != 0;
        },
        timeoutMs, WINDOW_POLL_MS);
    return found;
}

std::string Geometry(WindowRect rect)
{
    std::ostringstream geometry;
    geometry << rect.width << 'x' << rect.height << '+' << rect.x << '+' << rect.y;
    return geometry.str();
}
} // namespace

bool DisplayAnswers()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display && RunCommand({"xdpyinfo"}, nullptr, "", DISPLAY_TIMEOUT_MS) &&
           HoldDisplay();
}

void SetInputSettling(void (*settle)(int ms))
{
    g_settle = settle;
}

unsigned long WaitForWindow(pid_t pid, const std::string& title, bool dialog,
                            unsigned long answered, int timeoutMs)
{
    return WaitForWindowOf(
        pid,
        [&](unsigned long window)
        {
            return window != answered && WindowTitle(window) == title &&
                   (!dialog || HasWindowType(window, "DIALOG"));
        },
        timeoutMs);
}

unsigned long WaitForPopup(pid_t pid, unsigned long opened, int timeoutMs)
{
    return WaitForWindowOf(
        pid,
        [&](unsigned long window)
        {
            return window != opened &&
                   (HasWindowType(window, "POPUP_MENU") || HasWindowType(window, "COMBO"));
        },
        timeoutMs);
}

std::string WindowTitle(unsigned long window)
{
    std::string title;
    RunCommand({"xdotool", "getwindowname", Number(window)}, &title);
    if (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

// Raised as well: tests of other programs running meanwhile open windows on
// the same display, at the same place, and clicks and screenshots go to
// whatever stands on top.
bool FocusWindow(unsigned long window)
{
    return RunXdotool({"windowraise", Number(window), "windowfocus", "--sync", Number(window)});
}

bool PressKey(const std::string& keys)
{
    return RunXdotool({"key", "--clearmodifiers", keys});
}

bool PressKeyHolding(const std::string& modifier, const std::string& key)
{
    return RunXdotool({"keydown", modifier, "key", key});
}

bool ReleaseKey(const std::string& key)
{
    return RunXdotool({"keyup", key});
}

bool TypeText(const std::string& text, int keyGapMs)
{
    const int timeoutMs = COMMAND_TIMEOUT_MS + static_cast<int>(text.size()) * TYPE_MS_PER_KEY;
    return RunXdotool({"type", "--delay", std::to_string(keyGapMs), "--file", "-"}, text,
                      timeoutMs);
}

bool ClickOnScreen(WindowPoint point)
{
    // No --sync: it waits for the pointer to move, which never happens when it
    // already stands there. The X server keeps XTest events in order anyway.
    return RunXdotool(
        {"mousemove", std::to_string(point.x), std::to_string(point.y), "click", "1"});
}

WindowRect WindowGeometry(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {0, 0, 0, 0};
    XWindowAttributes attributes = {};
    Window child = 0;
    WindowRect rect = {0, 0, 0, 0};
    if (XGetWindowAttributes(display, window, &attributes) &&
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &rect.x, &rect.y, &child))
    {
        rect.width = attributes.width;
        rect.height = attributes.height;
    }
    XCloseDisplay(display);
    return rect;
}

bool RequestClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display);
    return sent;
}

// As xclip or a toolkit pastes: a window of our own asks the owner to convert
// the selection to UTF8_STRING into a property of it, and reads the property
// once the owner says it is there. A clipboard of a few words fits in one
// property; the incremental transfer of large ones is not needed here.
std::optional<std::string> ClipboardText(int timeoutMs)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom property = XInternAtom(display, "VELTRANE_PASTE", False);
    const Window requestor =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    std::optional<std::string> text;
    if (XGetSelectionOwner(display, clipboard) != None)
    {
        XConvertSelection(display, clipboard, utf8, property, requestor, CurrentTime);
        XFlush(display);
        XEvent event = {};
        const bool answered = PollUntil(
            [&] { return XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event); },
            timeoutMs, CLIPBOARD_POLL_MS);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (answered && event.xselection.property == property &&
            XGetWindowProperty(display, requestor, property, 0, 1 << 20, True, AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            type == utf8 && format == 8)
            text = std::string(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
    }
    XDestroyWindow(display, requestor);
    XCloseDisplay(display);
    return text;
}

// The screen, not the window, is read: a window's own contents leave out the
// dialogs and drop-down lists that stand over it.
bool SaveScreenshot(unsigned long window, const std::string& path)
{
    std::string shell;
    if (!RunCommand({"xdotool", "getwindowgeometry", "--shell", Number(window)}, &shell))
        return false;
    WindowRect area = {};
    std::istringstream lines(shell);
    std::string line;
    while (std::getline(lines, line))
    {
        std::sscanf(line.c_str(), "X=%d", &area.x);
        std::sscanf(line.c_str(), "Y=%d", &area.y);
        std::sscanf(line.c_str(), "WIDTH=%d", &area.width);
        std::sscanf(line.c_str(), "HEIGHT=%d", &area.height);
    }
    return RunCommand({"import", "-window", "root", "-crop", Geometry(area), "+repage", path});
}
