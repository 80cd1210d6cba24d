#pragma once
// The program's main window as Windows itself describes it under Wine: read by
// window-reader.exe (tests/wine/windows) through the window's own messages,
// so a test checks a label's text or a button's state without reading pixels.

#include <string>
#include <vector>

struct ControlFacts
{
    std::string kind; // the Windows class: Button, Static, ComboBox, Edit, msctls_statusbar32
    std::string text; // UTF-8; a status bar gives the text of its first field
    bool enabled = false;
    bool focused = false; // has the keyboard focus, or a child of it has (a combo box's edit)
    int x = 0, y = 0, width = 0, height = 0; // relative to the window's top-left corner
    std::vector<std::string> items;          // a combo box's entries
    int selected = -1;
};

struct WindowFacts
{
    bool found = false;
    std::string title;
    int width = 0;
    int height = 0;
    bool active = false;                // the program's active window (no dialog over it)
    int x = 0, y = 0;                   // the window's top-left corner on the screen
    std::vector<ControlFacts> controls; // in creation order, which is the Tab order

    // The `index`-th control of class `kind` (counted from 0), or an empty one
    // with kind "missing".
    const ControlFacts& Nth(const std::string& kind, size_t index) const;
};

// The main window's controls by their place in the layout: the frame creates
// them in this order, so the n-th control of a class is always the same one.
struct MainControls
{
    explicit MainControls(const WindowFacts& facts);

    const ControlFacts& statusBar;
    const ControlFacts& infoBox;
    const ControlFacts& hostnameLabel;
    const ControlFacts& mapLabel;
    const ControlFacts& playersLabel;
    const ControlFacts& spareLabel;
    const ControlFacts& playerChoice;
    const ControlFacts& kickButton;
    const ControlFacts& banButton;
    const ControlFacts& answersBox;
    const ControlFacts& answers;
    const ControlFacts& commandsBox;
    const ControlFacts& commandBox;
    const ControlFacts& argument;
    const ControlFacts& sendButton;
};

// Parses the reader's output (see WindowReader.cpp).
WindowFacts ParseWindowFacts(const std::string& output);
