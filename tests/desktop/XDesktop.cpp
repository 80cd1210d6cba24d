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
constexpr const char* TYPE_DELAY_MS = "20";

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

bool RunXdotool(std::vector<std::string> args, const std::string& input = std::string())
{
    args.insert(args.begin(), "xdotool");
    const bool done = RunCommand(args, nullptr, input);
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

bool TypeText(const std::string& text)
{
    return RunXdotool({"type", "--delay", TYPE_DELAY_MS, "--file", "-"}, text);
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
