#pragma once
// What the program's window shows, read the way a screen reader reads it:
// through the desktop's accessibility interface (tests/support/window-tree).
// Controls are found by their role and place in the window's structure, never
// by pixels or fixed points, and reading them moves neither focus nor caret.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/e2e/XDesktop.h"

struct ShownControl
{
    int depth = 0;
    int parent = -1; // index of the enclosing control, -1 for the application
    std::string role;
    std::string name;
    std::string text;
    std::string states;  // letters: s sensitive, f focused, m multi-line, e editable, v showing
    WindowRect box = {}; // on the screen

    bool Enabled() const { return states.find('s') != std::string::npos; }
    bool Focused() const { return states.find('f') != std::string::npos; }
    WindowPoint Centre() const { return {box.x + box.width / 2, box.y + box.height / 2}; }
};

class ShownWindow
{
public:
    // The controls of the program with process id `pid`; nothing when the
    // accessibility interface did not answer.
    static std::optional<ShownWindow> Read(pid_t pid);

    // Each of these is null when the window holds no such control.
    const ShownControl* StatusLine() const;
    const ShownControl* AnswersPane() const;
    const ShownControl* CommandBox() const; // its text entry
    const ShownControl* ArgumentField() const;
    const ShownControl* PlayerList() const;
    const ShownControl* Button(const std::string& name) const;
    // The label whose text begins with `prefix` ("hostname: ", "map: ", ...).
    const ShownControl* Label(const std::string& prefix) const;
    const ShownControl* FocusedControl() const;

    const std::vector<ShownControl>& Controls() const { return m_controls; }

private:
    bool ParentHasRole(const ShownControl& control, const std::string& role) const;

    std::vector<ShownControl> m_controls;
};
