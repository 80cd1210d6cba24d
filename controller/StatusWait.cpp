#include "controller/StatusWait.h"

#include <algorithm>

void StatusWait::Arm(const char* endText)
{
    m_armed = true;
    m_endText = endText ? endText : "";
    wxString().swap(m_collected);
}

void StatusWait::Cancel()
{
    m_armed = false;
    wxString().swap(m_collected);
}

bool StatusWait::Feed(const wxString& text)
{
    if (!m_armed)
        return false;
    // An end text split between chunks starts a little way back.
    const size_t backTrack = m_endText.empty() ? 0 : m_endText.length() - 1;
    const size_t from = m_collected.length() > backTrack ? m_collected.length() - backTrack : 0;
    const size_t room = STATUS_COLLECTION_MOST - std::min(m_collected.length(), STATUS_COLLECTION_MOST);
    m_collected.append(text, 0, std::min(room, text.length()));
    return (!m_endText.empty() && m_collected.find(m_endText, from) != wxString::npos) ||
           m_collected.length() >= STATUS_COLLECTION_MOST;
}

wxString StatusWait::Finish()
{
    m_armed = false;
    wxString collected;
    collected.swap(m_collected);
    return collected;
}
