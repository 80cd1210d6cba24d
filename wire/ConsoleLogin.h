#pragma once
// How a plain-text console takes its password. The netport console takes a
// "PASS " line at once and never answers it; the consoles of real game
// servers ask first ("Enter password:"), take the bare password as a line and
// then say yes or no. Pure text work: the console connection feeds what the
// server sends and writes what this says to.

#include <string>

enum class ConsoleLoginShape
{
    PassLine,   // "PASS " + password, LF, NUL, written at once; no answer
    AfterPrompt // the password as a line once the server has asked; an answer follows
};

struct TextConsoleDialect
{
    ConsoleLoginShape login = ConsoleLoginShape::PassLine;
    // AfterPrompt consoles: the question, the starts of the two answers, and
    // the end of every line the client writes.
    std::string prompt;
    std::string accepted;
    std::string refused;
    std::string lineEnd = "\n";
    // Control characters other than line feed and tab are not shown (the
    // netport console shows carriage returns as they came).
    bool dropsControls = false;
};

// Reads the server's text until the login is decided. Text is fed as it
// comes, cut anywhere; only a bounded tail of it is kept.
class ConsoleLoginWatch
{
public:
    enum class Step
    {
        Waiting,     // nothing decided yet
        PromptSeen,  // the server asked: the password goes now
        Accepted,
        Refused
    };

    explicit ConsoleLoginWatch(const TextConsoleDialect& style) : m_style(style) {}
    // The step the text fed so far has reached; each of PromptSeen, Accepted
    // and Refused is returned once.
    Step Feed(const std::string& text);
    bool Decided() const { return m_decided; }

private:
    bool Holds(const std::string& words) const;

    TextConsoleDialect m_style;
    std::string m_seen; // the text since the last step, bounded
    bool m_prompted = false;
    bool m_decided = false;
};
