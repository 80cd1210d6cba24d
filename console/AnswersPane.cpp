/*
 * Feeds the answers pane's text control. Answers appear at once, but streamed text waits in m_held
 * while m_reading or m_questionOpen is set. Both paths go through AddToControl, which first adds
 * any line break that is due, then breaks long lines.
 */
#include "console/AnswersPane.h"

#include <wx/textctrl.h>

#include "console/AnswerPane.h"

namespace
{
// Longer answers replace the pane's text instead of being appended.
constexpr size_t MAX_APPENDED_ANSWER = 32000;
} // namespace

bool AnswersPane::EndsLine() const
{
    // An empty control counts as ending a line.
    const long end = m_control.GetLastPosition();
    if (end == 0)
        return true;
    const wxString last = m_control.GetRange(end - 1, end);
    return last == "\n" || last == "\r";
}

void AnswersPane::AddToControl(const wxString& text)
{
    if (text.empty())
        return;
    wxString shown = text;
    // A due line break is used once, and only when the control's text does not already end a line.
    if (m_newLineDue)
    {
        m_newLineDue = false;
        if (!EndsLine())
            shown.insert(0, "\n");
    }
    // The control's last line length is the starting column, so breaking carries on from text
    // already shown.
    const int lastLine = m_control.GetNumberOfLines() - 1;
    size_t column = lastLine >= 0 ? m_control.GetLineLength(lastLine) : 0;
    shown = BreakLongLines(shown, column);
    // A chunk longer than MAX_APPENDED_ANSWER replaces the whole value instead of being appended.
    if (shown.length() <= MAX_APPENDED_ANSWER)
        m_control.AppendText(shown);
    else
        m_control.SetValue(m_control.GetValue() + shown);
}

void AnswersPane::Append(const wxString& text)
{
    // Streamed text that came before the answer stands before it.
    ShowHeld();
    AddToControl(text);
}

void AnswersPane::Stream(const wxString& text)
{
    m_held += text;
    ShowHeld();
}

void AnswersPane::StreamLines(const wxString& text)
{
    if (text.empty())
        return;
    // Held text, when there is any, decides whether a line is still open; otherwise the control's
    // text does.
    const bool lineOpen = m_held.empty() ? !EndsLine() : m_held.Last() != '\n';
    if (lineOpen)
        m_held += '\n';
    Stream(text.Last() == '\n' ? text : text + '\n');
}

void AnswersPane::SetReading(bool reading)
{
    m_reading = reading;
    ShowHeld();
}

void AnswersPane::SetQuestionOpen(bool open)
{
    m_questionOpen = open;
    ShowHeld();
}

void AnswersPane::ShowHeld()
{
    if (m_reading || m_questionOpen || m_held.empty())
        return;
    wxString held;
    // Swapping empties m_held before the text is shown.
    held.swap(m_held);
    AddToControl(held);
}
