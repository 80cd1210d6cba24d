#pragma once
// The X display as a user meets it: windows found by owner and title, keys and
// clicks sent through the X server (XTest, by way of xdotool), screenshots
// read back from the screen (ImageMagick), the clipboard asked of its owner.
// Xvfb runs no window manager, so the input focus is handed to a window
// explicitly before keys are sent to it. Every call waits a bounded time and
// reports whether its step completed.

#include <optional>
#include <string>
#include <sys/types.h>

struct WindowPoint
{
    int x;
    int y;
};

struct WindowRect
{
    int x;
    int y;
    int width;
    int height;
};

// DISPLAY is set and the X server behind it answers within a few seconds.
bool DisplayAnswers();

// After a key, a click or a focus change the program needs a moment to act on
// it before the next step looks. A test of another process sleeps meanwhile
// (the default); a test whose windows are its own must dispatch their events
// instead, and says so here.
void SetInputSettling(void (*settle)(int ms));

// A visible window of process `pid` whose title is exactly `title` (an empty
// title included), waited for up to `timeoutMs`; 0 when none appeared. With
// `dialog`, only a window the toolkit marked as a dialog counts: the password
// dialogs have no title, and neither have some short-lived helper windows.
// `answered` is passed over: a dialog just answered may still be closing while
// the next one, with the same title, opens.
unsigned long WaitForWindow(pid_t pid, const std::string& title, bool dialog = false,
                            unsigned long answered = 0, int timeoutMs = 10000);

// A menu or a drop-down list of process `pid` that has opened, waited for up
// to `timeoutMs`; 0 when none did. `opened` is passed over: the menu whose
// submenu is waited for. Keys pressed before it has opened reach the window
// below it.
unsigned long WaitForPopup(pid_t pid, unsigned long opened = 0, int timeoutMs = 10000);

// The title `window` has now; empty when it has none or is gone.
std::string WindowTitle(unsigned long window);

// Raises `window`, gives it the X input focus and waits until it has it.
bool FocusWindow(unsigned long window);

// One key press and release (or a chord such as "alt+F4"), by X keysym names.
bool PressKey(const std::string& keys);

// Presses `key` with `modifier` (a keysym name: "alt") held down, and keeps
// holding the modifier until ReleaseKey lets go of it.
bool PressKeyHolding(const std::string& modifier, const std::string& key);
bool ReleaseKey(const std::string& key);

// Types `text` key by key into the focused window. The text reaches xdotool
// on its standard input, so a typed password shows in no process listing.
// `keyGapMs`: the pause after each key; a long line of keys the keyboard has
// (plain letters) may go quicker than the default.
bool TypeText(const std::string& text, int keyGapMs = 20);

// Clicks button 1 at `point` of the screen.
bool ClickOnScreen(WindowPoint point);

// The size of `window` in the X server's pixels, its position on the screen;
// all zero when it cannot be read.
WindowRect WindowGeometry(unsigned long window);

// Asks `window` to close, as a window manager's close button does
// (WM_DELETE_WINDOW); Xvfb has no window manager to do it.
bool RequestClose(unsigned long window);

// The text the clipboard holds (the CLIPBOARD selection, as UTF-8), asked of
// the window that owns it as a program pasting it does; nothing when no
// window owns it, or its owner gave no text within `timeoutMs`.
std::optional<std::string> ClipboardText(int timeoutMs = 10000);

// Saves what the screen shows where the window stands, dialogs over it
// included, as a PNG file.
bool SaveScreenshot(unsigned long window, const std::string& path);
