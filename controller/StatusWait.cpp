/*
 * Collects streamed text between Arm and Finish or Cancel. Only lines newly ended by a line feed
 * are scanned for the end line.
 */
#include "controller/StatusWait.h"

#include <algorithm>

void StatusWait::Arm(const ListEndLine& endLine)
{
    m_armed = true;
    m_endLine = endLine;
    // Swapping with an empty string drops an earlier collection's storage as well as its text.
    wxString().swap(m_collected);
    m_lineStart = 0;
}

void StatusWait::Cancel()
{
    m_armed = false;
    wxString().swap(m_collected);
    m_lineStart = 0;
}

bool StatusWait::Feed(const wxString& text)
{
    if (!m_armed)
        return false;
    // Room reaches zero at the cap. For example, with 1,048,570 kept and 20 arriving, 6 are kept
    // and Feed returns true.
    const size_t room =
        STATUS_COLLECTION_MOST - std::min(m_collected.length(), STATUS_COLLECTION_MOST);
    const size_t from = m_collected.length();
    m_collected.append(text, 0, std::min(room, text.length()));
    if (m_collected.length() >= STATUS_COLLECTION_MOST)
        return true;
    if (m_endLine.None())
        return false;
    // Searching from the old end finds only new line feeds; m_lineStart carries the unfinished
    // line's start across calls.
    for (size_t end = m_collected.find('\n', from); end != wxString::npos;
         end = m_collected.find('\n', end + 1))
    {
        size_t length = end - m_lineStart;
        // A CRLF ending is stripped before the line is compared.
        if (length > 0 && m_collected[end - 1] == '\r')
            --length;
        const bool ends = m_endLine.Ends(m_collected.substr(m_lineStart, length));
        m_lineStart = end + 1;
        if (ends)
            return true;
    }
    return false;
}

wxString StatusWait::Finish()
{
    m_armed = false;
    wxString collected;
    collected.swap(m_collected);
    return collected;
}
