#pragma once
// Real input for GUI tests on the X display. Keys and clicks go through the X
// server (XTest, by way of xdotool), so they reach the program along the same
// path as a user's: GTK ignores synthetic events sent straight to a window.
// Xvfb runs no window manager, so FocusWindow hands out the input focus itself.
// Every helper waits a bounded time, dispatching the toolkit's events meanwhile,
// and returns false when its step did not complete.

#include <wx/string.h>

#include <vector>

class wxWindow;

// Runs an external program with `args` (args[0] is the program), waiting at
// most `timeoutMs`; true when it exited with status 0. Its standard output
// goes to `output` when given.
bool RunTool(const std::vector<wxString>& args, wxString* output = nullptr, int timeoutMs = 10000);

// The X window id of the top-level window that holds `window` (0 if unknown).
unsigned long XWindowId(wxWindow* window);

// Shows and raises the top-level window that holds `window`, gives it the X
// input focus, then moves the keyboard focus to `window` itself.
bool FocusWindow(wxWindow* window);

// One key press and release, by X keysym name ("F1", "Return", "a").
bool PressKey(const char* keysym);

// Types `text` key by key into whatever has the focus.
bool TypeText(const wxString& text);

// Moves the pointer to the centre of `window` on screen and clicks button 1.
bool ClickWindow(wxWindow* window);

// Saves what the screen shows of `window`'s top-level window, or the whole
// screen when `window` is null, as a PNG file at `path`.
bool SaveScreenshot(wxWindow* window, const wxString& path);
