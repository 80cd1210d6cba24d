#pragma once
// What the program's main window shows, as a reader of the desktop found it:
// its controls by their place in the layout, each with what a user sees of
// it. Two readers fill it, one a platform: on Linux the desktop's
// accessibility interface (AccessibilityReader), under Wine the window's own
// messages (WindowMessageReader). Neither reads pixels or moves focus or caret,
// so a test reads the window the same way whichever program it drives.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/desktop/XDesktop.h"

struct ViewedControl
{
    bool found = false;
    // A label's, button's or group's caption, an entry's contents, the status
    // line's (first field's) text.
    std::string text;
    // A long text read by its ends (WindowReader::ReadEnds): `text` holds its
    // first characters, `textTail` its last ones, and `textLength` counts the
    // characters of the whole. Read whole: `textTail` is empty, `textLength` -1.
    std::string textTail;
    long long textLength = -1;
    // The selected characters of a text, [start, end); -1 when none is
    // selected or the reader cannot tell.
    int selectionStart = -1;
    int selectionEnd = -1;
    bool enabled = false;
    bool focused = false;           // it, or a part of it (a combo box's entry), has the focus
    WindowRect box = {};            // on the screen
    std::vector<std::string> items; // a drop-down list's entries
    int selected = -1;              // the chosen entry; -1 for none or when the reader cannot tell
    // The size of its text in one line of the font the toolkit gives its
    // controls (a multi-line text: its first line, as laid out); -1 when the
    // reader cannot tell.
    int textWidth = -1;
    int textHeight = -1;

    WindowPoint Centre() const { return {box.x + box.width / 2, box.y + box.height / 2}; }
    // The last bytes of the text, however it was read (at most what was read
    // of its end).
    std::string TextEnd(size_t bytes) const;
    // The characters of the whole text, however it was read.
    long long TextLength() const;
    // The selected part of the text; empty when nothing is selected, or it
    // lies beyond what was read.
    std::string SelectedText() const;
};

struct WindowView
{
    std::string title;
    WindowRect box = {};      // on the screen
    bool active = false;      // the program's active window: no dialog of it stands over it
    bool focusInside = false; // one of its controls has the keyboard focus
    // The screen's resolution, and the system's colour for the inside of a
    // text field (0xRRGGBB); 0 and -1 when the reader cannot tell.
    int dpi = 0;
    long fieldColour = -1;

    ViewedControl statusLine;
    ViewedControl infoBox; // the group of the four labels, the player list and its buttons
    ViewedControl hostnameLabel;
    ViewedControl mapLabel;
    ViewedControl playersLabel;
    ViewedControl spareLabel;
    ViewedControl playerList;
    ViewedControl kickButton;
    ViewedControl banButton;
    ViewedControl answersBox; // the group around the answers pane
    ViewedControl answers;
    ViewedControl commandsBox; // the group of the command box, argument field and Send
    ViewedControl commandBox;
    ViewedControl argumentField;
    ViewedControl sendButton;
};

// One of the controls, as tests name the one a step needs:
// `&WindowView::argumentField`.
using ControlOf = ViewedControl WindowView::*;

// Reads the main window of a running program.
class WindowReader
{
public:
    virtual ~WindowReader() = default;
    // The main window `window` (an X window id) of process `program`; nothing
    // when the reader could not read it.
    virtual std::optional<WindowView> Read(pid_t program, unsigned long window) const = 0;
    // As Read, but a text of more than twice `characters` is read as its
    // first and last `characters` only (ViewedControl::textTail): handing
    // over a pane of megabytes whole costs the program and the reader a
    // second or more on each read. 0 reads every text whole, and so does a
    // reader that cannot read by the ends.
    virtual std::optional<WindowView> ReadEnds(pid_t program, unsigned long window,
                                               size_t characters) const
    {
        (void)characters;
        return Read(program, window);
    }
    // The texts of the labels of the dialogs that stand open over the main
    // window `window`, in the order the toolkit made them (a prompt's
    // question); nothing when the reader could not read them or cannot tell.
    virtual std::optional<std::vector<std::string>> DialogLabels(pid_t, unsigned long) const
    {
        return std::nullopt;
    }
};

// GTK's widgets as the desktop's accessibility interface tells them
// (tests/desktop/window-tree), by role and place in the widget tree. The
// program must run on the session bus where that interface started
// (tests/support/with-xvfb --accessibility).
class AccessibilityReader : public WindowReader
{
public:
    std::optional<WindowView> Read(pid_t program, unsigned long window) const override;
    std::optional<WindowView> ReadEnds(pid_t program, unsigned long window,
                                       size_t characters) const override;
    std::optional<std::vector<std::string>> DialogLabels(pid_t program,
                                                         unsigned long window) const override;
};

// The Windows controls as Windows itself describes them under Wine, read by
// window-reader.exe (tests/desktop/windows) through the window's messages, by
// class and creation order.
class WindowMessageReader : public WindowReader
{
public:
    explicit WindowMessageReader(std::string readerExe) : m_readerExe(std::move(readerExe)) {}
    std::optional<WindowView> Read(pid_t program, unsigned long window) const override;
    std::optional<WindowView> ReadEnds(pid_t program, unsigned long window,
                                       size_t characters) const override;
    std::optional<std::vector<std::string>> DialogLabels(pid_t program,
                                                         unsigned long window) const override;

private:
    std::string m_readerExe;
};

// One line of a reader's listing: its tab-separated fields, with the escapes
// of backslash, tab, carriage return and line feed undone.
std::vector<std::string> UnescapedFields(const std::string& line);
