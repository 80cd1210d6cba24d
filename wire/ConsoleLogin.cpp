#include "wire/ConsoleLogin.h"

namespace
{
// Far more than any prompt or verdict line; a server streaming its log
// before it asks costs no more memory than this.
constexpr size_t KEPT_TEXT = 4096;
} // namespace

bool ConsoleLoginWatch::Holds(const std::string& words) const
{
    return !words.empty() && m_seen.find(words) != std::string::npos;
}

ConsoleLoginWatch::Step ConsoleLoginWatch::Feed(const std::string& text)
{
    if (m_decided || m_style.login != ConsoleLoginShape::AfterPrompt)
        return Step::Waiting;
    m_seen += text;
    Step step = Step::Waiting;
    if (!m_prompted && Holds(m_style.prompt))
    {
        m_prompted = true;
        // The verdict is looked for only in what comes after the question:
        // a refusal that repeats the question ("Password incorrect, please
        // enter password:") must not ask again.
        m_seen.erase(0, m_seen.find(m_style.prompt) + m_style.prompt.size());
        step = Step::PromptSeen;
    }
    if (m_prompted && step != Step::PromptSeen)
    {
        if (Holds(m_style.accepted))
            step = Step::Accepted;
        else if (Holds(m_style.refused))
            step = Step::Refused;
        m_decided = step != Step::Waiting;
    }
    if (m_seen.size() > KEPT_TEXT)
        m_seen.erase(0, m_seen.size() - KEPT_TEXT);
    return step;
}
