#pragma once
// Real input for GUI tests of this process's own windows on the X display.
// Keys and clicks go through the X server (tests/desktop/XDesktop.h: PressKey,
// TypeText, ...), so they reach the toolkit along the same path as a user's:
// GTK ignores synthetic events sent straight to a window. Here the toolkit's
// windows are found for those calls. Every helper waits a bounded time,
// dispatching the toolkit's events meanwhile, and returns false when its step
// did not complete.

#include <wx/string.h>

#include "tests/desktop/XDesktop.h"

class wxWindow;

// The X window id of the top-level window that holds `window` (0 if unknown).
unsigned long XWindowId(wxWindow* window);

// Shows and raises the top-level window that holds `window`, gives it the X
// input focus, then moves the keyboard focus to `window` itself.
bool FocusWindow(wxWindow* window);

// Saves what the screen shows of `window`'s top-level window as a PNG file at `path`.
bool SaveScreenshot(wxWindow* window, const wxString& path);
