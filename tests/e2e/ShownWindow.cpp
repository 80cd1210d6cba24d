/*
 * Runs the window-tree helper for a process id and turns its listing, one control a line with six
 * fields (depth, role, name, text, states, box), into controls that each know their parent's
 * index. The finders then pick a control by its role and its parent's role: a status bar, text in
 * a scroll pane or combo box, editable text in a panel, a combo box with no text child. Each
 * finder returns the first match in listing order, or null when there is none.
 */
#include "tests/e2e/ShownWindow.h"

#include <cstdio>
#include <sstream>

#include "tests/e2e/ChildProcess.h"

namespace
{
// The time limit passed to RunCommand, in milliseconds.
constexpr int READ_TIMEOUT_MS = 20000;

} // namespace

std::optional<ShownWindow> ShownWindow::Read(pid_t pid)
{
    std::string listing;
    if (!RunCommand({VELTRANE_SOURCE_DIR "/tests/support/window-tree", std::to_string(pid)},
                    &listing, "", READ_TIMEOUT_MS))
        return std::nullopt;
    ShownWindow window;
    std::vector<int> openAtDepth;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::vector<std::string> fields = UnescapedFields(line);
        // Lines without exactly six fields are skipped, so they never become controls.
        if (fields.size() != 6)
            continue;
        ShownControl control;
        control.depth = std::stoi(fields[0]);
        control.role = fields[1];
        control.name = fields[2];
        control.text = fields[3];
        control.states = fields[4];
        // Any box number sscanf cannot read keeps the value ShownControl starts with.
        std::sscanf(fields[5].c_str(), "%d,%d,%d,%d", &control.box.x, &control.box.y,
                    &control.box.width, &control.box.height);
        // openAtDepth holds the index of the last control seen at each depth, and a control's
        // parent is the last one at the depth above: depths 0, 1, 2, 1 give parents -1, 0, 1, 0.
        openAtDepth.resize(control.depth + 1);
        control.parent = control.depth > 0 ? openAtDepth[control.depth - 1] : -1;
        openAtDepth[control.depth] = static_cast<int>(window.m_controls.size());
        window.m_controls.push_back(control);
    }
    if (window.m_controls.empty())
        return std::nullopt;
    return window;
}

bool ShownWindow::ParentHasRole(const ShownControl& control, const std::string& role) const
{
    // A parent of -1 marks a control at depth 0, which matches no role.
    return control.parent >= 0 && m_controls[control.parent].role == role;
}

const ShownControl* ShownWindow::StatusLine() const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "status bar")
            return &control;
    return nullptr;
}

// The only multi-line text: a read-only view inside a scrolled pane.
const ShownControl* ShownWindow::AnswersPane() const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "text" && ParentHasRole(control, "scroll pane"))
            return &control;
    return nullptr;
}

const ShownControl* ShownWindow::CommandBox() const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "text" && ParentHasRole(control, "combo box"))
            return &control;
    return nullptr;
}

// The one editable text that stands on its own, outside the command box.
const ShownControl* ShownWindow::ArgumentField() const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "text" && control.states.find('e') != std::string::npos &&
            ParentHasRole(control, "panel"))
            return &control;
    return nullptr;
}

// The drop-down list without a text entry of its own.
const ShownControl* ShownWindow::PlayerList() const
{
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        if (m_controls[i].role != "combo box")
            continue;
        // The command box has a text child, so only the other combo box can match.
        bool hasEntry = false;
        for (const ShownControl& other : m_controls)
            hasEntry = hasEntry || (other.parent == static_cast<int>(i) && other.role == "text");
        if (!hasEntry)
            return &m_controls[i];
    }
    return nullptr;
}

const ShownControl* ShownWindow::Button(const std::string& name) const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "push button" && control.name == name)
            return &control;
    return nullptr;
}

const ShownControl* ShownWindow::Label(const std::string& prefix) const
{
    for (const ShownControl& control : m_controls)
        if (control.role == "label" && control.text.compare(0, prefix.size(), prefix) == 0)
            return &control;
    return nullptr;
}

const ShownControl* ShownWindow::FocusedControl() const
{
    for (const ShownControl& control : m_controls)
        if (control.Focused() && control.role != "frame")
            return &control;
    return nullptr;
}
