/*
 * Turns window-reader.exe's line records into a WindowFacts. A window line fills the window's own
 * fields and each control line appends a ControlFacts. Item and selected lines attach to the
 * control appended last, so their order matters. MainControls then binds each named part of the
 * layout to one Nth pick.
 */
#include "tests/wine/WindowFacts.h"

#include <sstream>
#include <strings.h>

#include "tests/e2e/ChildProcess.h"

namespace
{
int Number(const std::vector<std::string>& fields, size_t index)
{
    // A field the line lacks reads as 0, as does text atoi cannot read.
    return index < fields.size() ? std::atoi(fields[index].c_str()) : 0;
}

const ControlFacts& Missing()
{
    // Built once and shared, so a reference to it stays valid whatever WindowFacts it was looked
    // up in.
    static const ControlFacts missing = []
    {
        ControlFacts control;
        control.kind = "missing";
        return control;
    }();
    return missing;
}
} // namespace

const ControlFacts& WindowFacts::Nth(const std::string& kind, size_t index) const
{
    // Class names match regardless of case, and index counts down only on controls of that class.
    // For Nth("Static", 2) the first Static takes it to 1 and the second to 0; the third, seeing
    // 0, is returned.
    for (const ControlFacts& control : controls)
        if (strcasecmp(control.kind.c_str(), kind.c_str()) == 0 && index-- == 0)
            return control;
    return Missing();
}

MainControls::MainControls(const WindowFacts& facts)
    : statusBar(facts.Nth("msctls_statusbar32", 0)), infoBox(facts.Nth("Button", 0)),
      hostnameLabel(facts.Nth("Static", 0)), mapLabel(facts.Nth("Static", 1)),
      playersLabel(facts.Nth("Static", 2)), spareLabel(facts.Nth("Static", 3)),
      playerChoice(facts.Nth("ComboBox", 0)), kickButton(facts.Nth("Button", 1)),
      banButton(facts.Nth("Button", 2)), answersBox(facts.Nth("Button", 3)),
      answers(facts.Nth("Edit", 0)), commandsBox(facts.Nth("Button", 4)),
      commandBox(facts.Nth("ComboBox", 1)), argument(facts.Nth("Edit", 1)),
      sendButton(facts.Nth("Button", 5))
{
}

WindowFacts ParseWindowFacts(const std::string& output)
{
    WindowFacts facts;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::vector<std::string> fields = UnescapedFields(line);
        const std::string& record = fields[0];
        // A window line of five fields leaves x and y at 0, and a later window line overwrites an
        // earlier one.
        if (record == "window" && fields.size() >= 5)
        {
            facts.found = true;
            facts.title = fields[1];
            facts.width = Number(fields, 2);
            facts.height = Number(fields, 3);
            facts.active = Number(fields, 4) == 1;
            facts.x = Number(fields, 5);
            facts.y = Number(fields, 6);
        }
        else if (record == "control" && fields.size() >= 9)
        {
            ControlFacts control;
            control.kind = fields[1];
            control.text = fields[2];
            control.enabled = Number(fields, 3) == 1;
            control.focused = Number(fields, 4) == 1;
            control.x = Number(fields, 5);
            control.y = Number(fields, 6);
            control.width = Number(fields, 7);
            control.height = Number(fields, 8);
            facts.controls.push_back(control);
        }
        else if (record == "item" && fields.size() >= 2 && !facts.controls.empty())
        {
            // An item or selected line that comes before any control line is dropped by the
            // conditions above.
            facts.controls.back().items.push_back(fields[1]);
        }
        else if (record == "selected" && !facts.controls.empty())
        {
            facts.controls.back().selected = Number(fields, 1);
        }
    }
    return facts;
}
