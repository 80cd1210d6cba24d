#include "controller/Session.h"

namespace
{
const char TITLE[] = "Veltrane";
// While connected to a server picked from servers.txt the title names it, so
// that an admin with several windows knows which one sends where.
const char LISTED_SERVER_SEPARATOR[] = " - ";

wxString TitleOf(const ConsoleKind* kind)
{
    if (!kind || !kind->title)
        return TITLE;
    return wxString(TITLE) + " (" + kind->title + ")";
}
} // namespace

Session::Session(const ConsoleKind& kind) : m_kind(&kind), m_titleKind(kind.title ? &kind : nullptr)
{
}

void Session::UseKind(const ConsoleKind& kind)
{
    m_kind = &kind;
}

void Session::ShowTitleOf(const ConsoleKind& kind)
{
    if (kind.title)
        m_titleKind = &kind;
}

void Session::SetReady(bool ready)
{
    m_ready = ready;
    if (!ready)
    {
        m_exchangeRunning = false;
        m_listedServer.clear();
    }
}

wxString Session::Title() const
{
    if (m_ready && !m_listedServer.empty())
        return TitleOf(m_kind) + LISTED_SERVER_SEPARATOR + m_listedServer;
    return TitleOf(m_titleKind);
}
