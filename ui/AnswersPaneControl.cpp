#include "ui/AnswersPaneControl.h"

#include <wx/textctrl.h>

#include "text/PaneText.h"

namespace
{

// The control's position of the character at `index` of its text. A Windows
// edit control counts each line end as two characters, CR and LF, where its
// text has one.
long ControlPosition(const wxString& text, size_t index)
{
#ifdef __WXMSW__
    size_t lineEnds = 0;
    for (size_t i = 0; i < index && i < text.length(); ++i)
        lineEnds += text[i] == '\n';
    return static_cast<long>(index + lineEnds);
#else
    (void)text;
    return static_cast<long>(index);
#endif
}

} // namespace

void AnswersPaneControl::AddToControl(const wxString& text)
{
    if (text.empty())
        return;
    wxString shown = text;
    if (m_newLineDue && !m_endsLine)
        shown.insert(0, "\n");
    m_newLineDue = false;
    shown = BreakLongLines(shown, m_column);
    // Always added at the end: setting the whole text of a full pane again
    // would hold the window for most of a second.
    m_control.AppendText(shown);
    m_endsLine = shown.Last() == '\n' || shown.Last() == '\r';
    KeepWithinBound();
}

// The pane is read line by line from its top: reading its whole text would
// cost as much as the trim saves.
void AnswersPaneControl::KeepWithinBound()
{
    const auto total = static_cast<size_t>(m_control.GetLastPosition());
    if (total <= MAX_PANE_CHARACTERS)
        return;
    const auto lineCount = static_cast<size_t>(m_control.GetNumberOfLines());
    const size_t kept = m_hasNote ? 1 : 0;
    const size_t lines = LinesToDrop(
        total, MAX_PANE_CHARACTERS, lineCount, kept,
        [this](size_t line)
        { return static_cast<size_t>(m_control.GetLineLength(static_cast<long>(line))) + 1; });
    if (lines == 0)
        return;
    // Where the next search starts moves with the text: a match below the
    // cut is still found next, one above it is gone.
    size_t keptChars = 0;
    for (size_t line = 0; line < kept; ++line)
        keptChars += static_cast<size_t>(m_control.GetLineLength(static_cast<long>(line))) + 1;
    size_t droppedChars = 0;
    for (size_t line = kept; line < kept + lines && line < lineCount; ++line)
        droppedChars += static_cast<size_t>(m_control.GetLineLength(static_cast<long>(line))) + 1;
    const size_t noteChars = m_hasNote ? 0 : EARLIER_LINES_REMOVED.length();
    const long from = m_hasNote ? m_control.XYToPosition(0, 1) : 0;
    const long to = kept + lines < lineCount
                        ? m_control.XYToPosition(0, static_cast<long>(kept + lines))
                        : m_control.GetLastPosition();
    m_control.Replace(from, to, m_hasNote ? wxString() : EARLIER_LINES_REMOVED);
    m_hasNote = true;
    if (m_findFrom >= keptChars + droppedChars)
        m_findFrom = m_findFrom - droppedChars + noteChars;
    else
        m_findFrom = keptChars + noteChars;
    m_control.ShowPosition(m_control.GetLastPosition());
}

void AnswersPaneControl::Append(const wxString& text)
{
    // Streamed text that came before the answer stands before it.
    ShowHeld();
    AddToControl(text);
}

void AnswersPaneControl::Stream(const wxString& text)
{
    m_held += text;
    // Held for a reader who may stay in the pane all day: bounded alike.
    const PaneTrim trim = TrimToBound(m_held);
    if (trim.to > trim.from || trim.addNote)
        m_held.replace(trim.from, trim.to - trim.from,
                       trim.addNote ? EARLIER_LINES_REMOVED : wxString());
    ShowHeld();
    ReportHeld();
}

void AnswersPaneControl::StreamLines(const wxString& text)
{
    if (text.empty())
        return;
    // Whether the line before it is open is known only when it is shown: an
    // answer may be appended meanwhile.
    if (m_held.empty())
        m_heldOnOwnLine = true;
    else if (m_held.Last() != '\n')
        m_held += '\n';
    Stream(text.Last() == '\n' ? text : text + '\n');
}

void AnswersPaneControl::SetReading(bool reading)
{
    m_reading = reading;
    ShowHeld();
    ReportHeld();
}

// Only the admin's own reading is said: text held behind a dialog is shown
// the moment it closes.
void AnswersPaneControl::ReportHeld()
{
    size_t lines = 0;
    if (m_reading && !m_held.empty())
        lines = static_cast<size_t>(m_held.Freq('\n')) + (m_held.Last() == '\n' ? 0 : 1);
    if (lines == m_reportedHeldLines)
        return;
    m_reportedHeldLines = lines;
    if (m_onHeld)
        m_onHeld(lines);
}

void AnswersPaneControl::SetQuestionOpen(bool open)
{
    m_questionOpen = open;
    ShowHeld();
}

void AnswersPaneControl::ShowHeld()
{
    if (m_reading || m_questionOpen || m_held.empty())
        return;
    wxString held;
    held.swap(m_held);
    if (m_heldOnOwnLine && !m_endsLine)
        held.insert(0, "\n");
    m_heldOnOwnLine = false;
    AddToControl(held);
}

void AnswersPaneControl::Clear()
{
    m_control.Clear();
    wxString().swap(m_held);
    ReportHeld();
    m_newLineDue = false;
    m_heldOnOwnLine = false;
    m_hasNote = false;
    m_endsLine = true;
    m_column = 0;
    m_findFrom = 0;
}

bool AnswersPaneControl::FindNext(const wxString& what, bool matchCase, bool& wrapped)
{
    const wxString text = m_control.GetValue();
    const size_t found = FindWrapping(text, what, m_findFrom, matchCase, wrapped);
    if (found == wxString::npos)
        return false;
    m_findFrom = found + what.length();
    const long start = ControlPosition(text, found);
    const long end = ControlPosition(text, found + what.length());
    m_control.SetSelection(start, end);
    m_control.ShowPosition(start);
    return true;
}
