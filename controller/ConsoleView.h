#pragma once
// What the console controller needs of a window: one place to render its
// state, the command fields it reads and fills, the answers pane it writes
// to, and the window to end. The main window is one; the controller's tests
// use a fake.

#include <wx/string.h>

#include <vector>

#include "controller/WindowState.h"
#include "text/CommandLine.h"

class wxWindow;

class ConsoleView
{
public:
    virtual ~ConsoleView() = default;

    virtual void Render(const WindowState& state) = 0;

    // The command box's text and the argument field's text, as typed.
    virtual CommandLine TypedLine() const = 0;
    // Fills both fields; `focusArgument` moves the keyboard focus to the
    // argument field, its caret at the end, where a prepared line is read
    // over and sent with Enter.
    virtual void ShowLine(const CommandLine& line, bool focusArgument) = 0;
    // Empties the argument field alone.
    virtual void ClearArgument() = 0;
    // The words the command box offers, from commands.txt.
    virtual void SetCommandWords(const std::vector<wxString>& words) = 0;
    // The Server menu's list of servers from servers.txt; choosing the entry
    // at index i is ConsoleController::OnConnectTo(i).
    virtual void ListServers(const std::vector<wxString>& labels) = 0;

    // The answers pane: an answer the admin waits for is shown at once;
    // streamed text and unasked messages wait while the admin reads in the
    // pane or a question is open.
    virtual void AppendAnswer(const wxString& text) = 0;
    virtual void StreamText(const wxString& text) = 0;
    virtual void StreamLines(const wxString& text) = 0;
    virtual void StartOnNewLine() = 0;
    virtual void SetQuestionOpen(bool open) = 0;

    // The parent of the dialogs that take one.
    virtual wxWindow* DialogParent() = 0;
    // The window goes, and with it the program.
    virtual void EndProgram() = 0;
};
