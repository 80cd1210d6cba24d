/*
 * Runs the Windows window reader under Wine against a window's title, parses its tab-separated
 * records into a frame and a flat list of controls with their classes, and maps those controls
 * onto the named fields of a WindowView by class and order. Read and ReadEnds return that view;
 * DialogLabels returns only the dialog labels of a listing. Each call starts a reader process of
 * its own, so a view and the dialog labels come from separate reads.
 */
#include <cstdlib>
#include <sstream>
#include <strings.h>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/WindowView.h"

namespace
{
// Each reader process is given up to 15 seconds.
constexpr int READ_TIMEOUT_MS = 15000;

// A missing field reads as 0, and so does one atoi cannot parse.
int Number(const std::vector<std::string>& fields, size_t index)
{
    return index < fields.size() ? std::atoi(fields[index].c_str()) : 0;
}

// One control of the reader's listing, with the Windows class it has.
struct ClassedControl
{
    std::string kind;
    ViewedControl control;
};

// The `index`-th control of class `kind` (counted from 0), or an empty one.
ViewedControl Nth(const std::vector<ClassedControl>& controls, const char* kind, size_t index)
{
    // index counts down only on controls of the matching class, so index 2 returns the third one;
    // the class is matched without regard to case.
    for (const ClassedControl& classed : controls)
        if (strcasecmp(classed.kind.c_str(), kind) == 0 && index-- == 0)
            return classed.control;
    return ViewedControl();
}

// The frame makes its controls in this order, so the n-th control of a class
// is always the same one.
WindowView ViewOf(const WindowView& window, const std::vector<ClassedControl>& controls)
{
    // The Buttons interleave boxes and push buttons (0 info box, 1 Kick, 2 Ban, 3 answers box, 4
    // commands box, 5 Send); a control added or moved in the frame shifts every later index of its
    // class.
    WindowView view = window;
    view.statusLine = Nth(controls, "msctls_statusbar32", 0);
    view.infoBox = Nth(controls, "Button", 0);
    view.hostnameLabel = Nth(controls, "Static", 0);
    view.mapLabel = Nth(controls, "Static", 1);
    view.playersLabel = Nth(controls, "Static", 2);
    view.spareLabel = Nth(controls, "Static", 3);
    view.playerList = Nth(controls, "ComboBox", 0);
    view.kickButton = Nth(controls, "Button", 1);
    view.banButton = Nth(controls, "Button", 2);
    view.answersBox = Nth(controls, "Button", 3);
    view.answers = Nth(controls, "Edit", 0);
    view.commandsBox = Nth(controls, "Button", 4);
    view.commandBox = Nth(controls, "ComboBox", 1);
    view.argumentField = Nth(controls, "Edit", 1);
    view.sendButton = Nth(controls, "Button", 5);
    return view;
}

// What window-reader.exe tells of the main window and the dialogs over it.
struct Listing
{
    WindowView frame;
    std::vector<ClassedControl> controls;
    std::vector<std::string> dialogLabels;
};

// The listing is described in windows/WindowReader.cpp; nothing when the
// window was not found. `ends`: texts longer than twice this many characters
// are read by their ends; 0 reads them whole.
std::optional<Listing> ReadListing(const std::string& readerExe, unsigned long window,
                                   size_t ends)
{
    // The reader finds the window by its title, which Wine gives the X window too.
    std::vector<std::string> command = {"wine", readerExe};
    // --ends is passed only when nonzero; without it the reader reads texts whole.
    if (ends > 0)
        command.insert(command.end(), {"--ends", std::to_string(ends)});
    // The title goes last, after any options.
    command.push_back(WindowTitle(window));
    std::string output;
    RunCommand(command, &output, "", READ_TIMEOUT_MS);
    Listing listing;
    WindowView& frame = listing.frame;
    std::vector<ClassedControl>& controls = listing.controls;
    bool found = false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::vector<std::string> fields = UnescapedFields(line);
        // fields[0] always exists, since UnescapedFields returns at least one field, even for an
        // empty line.
        const std::string& record = fields[0];
        // Window fields: title, width, height, active flag, x, y; the box is built in x, y, width,
        // height order. A record with too few fields is skipped without notice.
        if (record == "window" && fields.size() >= 7)
        {
            found = true;
            frame.title = fields[1];
            frame.box = {Number(fields, 5), Number(fields, 6), Number(fields, 2),
                         Number(fields, 3)};
            frame.active = Number(fields, 4) == 1;
        }
        else if (record == "system" && fields.size() >= 3)
        {
            frame.dpi = Number(fields, 1);
            // The colour field is read as hexadecimal; one that cannot be parsed gives 0.
            frame.fieldColour = std::strtol(fields[2].c_str(), nullptr, 16);
        }
        else if (record == "control" && fields.size() >= 9)
        {
            ClassedControl classed;
            classed.kind = fields[1];
            ViewedControl& control = classed.control;
            control.found = true;
            control.text = fields[2];
            control.enabled = Number(fields, 3) == 1;
            control.focused = Number(fields, 4) == 1;
            // Once any control reports the focus this stays true, so it tells whether the focus is
            // anywhere inside the frame.
            frame.focusInside = frame.focusInside || control.focused;
            // Without a virtual desktop Wine's screen is the X screen, point for point.
            control.box = {frame.box.x + Number(fields, 5), frame.box.y + Number(fields, 6),
                           Number(fields, 7), Number(fields, 8)};
            // The text size fields are optional; without them textWidth and textHeight keep their
            // defaults.
            if (fields.size() >= 11)
            {
                control.textWidth = Number(fields, 9);
                control.textHeight = Number(fields, 10);
            }
            controls.push_back(classed);
        }
        else if (record == "item" && fields.size() >= 2 && !controls.empty())
        {
            // Item, selected, selection, tail and length records belong to the control listed just
            // before them; any that come before the first control are dropped.
            controls.back().control.items.push_back(fields[1]);
        }
        else if (record == "selected" && !controls.empty())
        {
            // This record has no field-count check; a bare one sets selected to 0 through Number.
            controls.back().control.selected = Number(fields, 1);
        }
        else if (record == "selection" && fields.size() >= 3 && !controls.empty())
        {
            controls.back().control.selectionStart = Number(fields, 1);
            controls.back().control.selectionEnd = Number(fields, 2);
        }
        else if (record == "tail" && fields.size() >= 2 && !controls.empty())
        {
            controls.back().control.textTail = fields[1];
        }
        else if (record == "length" && fields.size() >= 2 && !controls.empty())
        {
            // textLength is a long long, and atoll keeps lengths beyond the range of int.
            controls.back().control.textLength = std::atoll(fields[1].c_str());
        }
        else if (record == "label" && fields.size() >= 2)
        {
            // Labels are kept in the listing itself, apart from any control, and only DialogLabels
            // hands them out.
            listing.dialogLabels.push_back(fields[1]);
        }
    }
    // Without a window record, the output counts as the window not found, even if it listed
    // controls.
    if (!found)
        return std::nullopt;
    return listing;
}
} // namespace

std::optional<WindowView> WindowMessageReader::Read(pid_t program, unsigned long window) const
{
    // The window is read with its texts whole.
    return ReadEnds(program, window, 0);
}

std::optional<WindowView> WindowMessageReader::ReadEnds(pid_t, unsigned long window,
                                                        size_t characters) const
{
    // The pid is not used; the reader finds the window by its title alone.
    const std::optional<Listing> listing = ReadListing(m_readerExe, window, characters);
    if (!listing)
        return std::nullopt;
    return ViewOf(listing->frame, listing->controls);
}

std::optional<std::vector<std::string>> WindowMessageReader::DialogLabels(pid_t,
                                                                          unsigned long window) const
{
    // A separate reader run with texts whole, so these labels do not come from the same moment as
    // a View.
    const std::optional<Listing> listing = ReadListing(m_readerExe, window, 0);
    if (!listing)
        return std::nullopt;
    return listing->dialogLabels;
}
