#pragma once
// The answers pane as the controller fills it: answers appended at its end,
// streamed text held while the admin reads in the pane (or a dialog stands
// over it) and added in order afterwards, long lines broken, each
// connection's text starting on a line of its own, the newest text kept
// within a bound; finding text in it, and emptying it.

#include <wx/string.h>

#include <functional>

class wxTextCtrl;

class AnswersPaneControl
{
public:
    explicit AnswersPaneControl(wxTextCtrl& control) : m_control(control) {}

    // Shown at once, whatever the focus (an rcon answer the admin waits for).
    void Append(const wxString& text);
    // Shown now, or once the holds are gone.
    void Stream(const wxString& text);
    // A text that stands on lines of its own: unasked text of an RCON server
    // between answers.
    void StreamLines(const wxString& text);
    // Streamed text waits while the admin reads in the pane or while a modal
    // question is open; it is shown, in order, when both are gone.
    void SetReading(bool reading);
    void SetQuestionOpen(bool open);
    // What comes next begins on a line of its own: a new connection's text is
    // never glued to the last line of the one before.
    void StartOnNewLine() { m_newLineDue = true; }

    // Told how many lines of streamed text wait while the admin reads in the
    // pane, each time that changes (0 once they are shown).
    void OnHeldWhileReading(std::function<void(size_t lines)> told) { m_onHeld = std::move(told); }
    // Streamed text waiting to be shown, in characters.
    size_t HeldCharacters() const { return m_held.length(); }

    // Empties the pane, and drops what was held for it.
    void Clear();
    // A search starts at the top of the pane; each match found selects it
    // and scrolls to it, and the next is looked for below it, wrapping
    // around. False when there is none.
    void StartFind() { m_findFrom = 0; }
    bool FindNext(const wxString& what, bool matchCase, bool& wrapped);

private:
    void ShowHeld();
    void ReportHeld();
    void AddToControl(const wxString& text);
    void KeepWithinBound();

    wxTextCtrl& m_control;
    wxString m_held; // streamed text not shown yet, in the order it came
    bool m_reading = false;
    bool m_questionOpen = false;
    bool m_newLineDue = false;
    bool m_heldOnOwnLine = false; // the held text starts a line of its own when shown
    bool m_endsLine = true;       // the pane's text ends with a line end, or is empty
    bool m_hasNote = false;       // its first line says that earlier lines were removed
    size_t m_column = 0;          // the length of the pane's last line
    size_t m_findFrom = 0;        // where the next search starts, in the pane's text
    std::function<void(size_t)> m_onHeld;
    size_t m_reportedHeldLines = 0;
};
