/*
 * Each Ask method records its question in `asked` first, then takes the front answer from the
 * queue of its own kind. The four queues are separate, so answers keep their order only within one
 * kind. An empty queue fails the test and reports the dialog as cancelled. A mode queued by
 * CancelMode, a text or password equal to CANCEL and a port of -1 also report a cancel.
 */
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

const wxString ScriptedDialogs::CANCEL = "<cancel>";

namespace
{
// The next queued answer; a question nobody scripted fails the test.
template <typename T> bool TakeAnswer(std::deque<T>& queue, const char* kind, T& answer)
{
    // EXPECT rather than ASSERT, so the test carries on and the controller sees a cancelled
    // dialog.
    EXPECT_FALSE(queue.empty()) << "unexpected " << kind << " question";
    if (queue.empty())
        return false;
    answer = queue.front();
    queue.pop_front();
    return true;
}
} // namespace

bool ScriptedDialogs::AskYesNo(wxWindow*, const wxString& message, const wxString& caption,
                               bool& yes)
{
    asked.push_back({"mode", message, caption});
    std::optional<bool> answer;
    // An empty optional from CancelMode returns false and leaves `yes` as the caller set it.
    if (!TakeAnswer(m_modes, "mode", answer) || !answer)
        return false;
    yes = *answer;
    return true;
}

bool ScriptedDialogs::AskText(const wxString& message, const wxString& caption, wxString& answer)
{
    asked.push_back({"host", message, caption});
    // The answer is written out even when it is CANCEL, but the caller is told false.
    return TakeAnswer(m_texts, "host", answer) && answer != CANCEL;
}

bool ScriptedDialogs::AskNumber(const wxString& message, const wxString& prompt,
                                const wxString& caption, long initial, long min, long max,
                                long& answer)
{
    // Message and prompt are joined with "|" so that one string field records both.
    asked.push_back({"port", message + "|" + prompt, caption, initial, min, max});
    return TakeAnswer(m_numbers, "port", answer) && answer != -1;
}

bool ScriptedDialogs::AskPassword(const wxString& message, const wxString& caption,
                                  wxString& answer)
{
    asked.push_back({"password", message, caption});
    // Runs before the answer is taken, so the hook sees the question in `asked` already.
    if (whileAskingPassword)
        whileAskingPassword();
    return TakeAnswer(m_passwords, "password", answer) && answer != CANCEL;
}

void ScriptedDialogs::ShowMessage(const wxString& message, const wxString& caption, long)
{
    asked.push_back({"message", message, caption});
}

// Queues one answer in each of three queues, for the mode, host and port questions that follow.
void ScriptedDialogs::AnswerServer(bool rcon, int port)
{
    AnswerMode(rcon);
    AnswerHost("127.0.0.1");
    AnswerPort(port);
}
