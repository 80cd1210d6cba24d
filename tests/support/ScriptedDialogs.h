#pragma once
// The controller's modal questions answered from a script, every question
// recorded: the dialog seam as tests drive it, with no window blocking the
// event loop.

#include <wx/string.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/UserDialogs.h"

// Answers the controller's questions in order; every question is recorded.
class ScriptedDialogs : public UserDialogs
{
public:
    struct Question
    {
        std::string kind; // "mode", "host", "port", "password", "message"
        wxString message;
        wxString caption;
        long initial = 0, min = 0, max = 0;
    };

    bool AskYesNo(wxWindow* parent, const wxString& message, const wxString& caption,
                  bool& yes) override;
    bool AskText(const wxString& message, const wxString& caption, wxString& answer) override;
    bool AskNumber(const wxString& message, const wxString& prompt, const wxString& caption,
                   long initial, long min, long max, long& answer) override;
    bool AskPassword(const wxString& message, const wxString& caption, wxString& answer) override;
    void ShowMessage(const wxString& message, const wxString& caption, long style) override;

    // Queued answers; an empty optional-like entry ("cancel") cancels that dialog.
    void AnswerMode(bool rcon) { m_modes.push_back(rcon); }
    void CancelMode() { m_modes.push_back(std::nullopt); }
    void AnswerHost(const wxString& host) { m_texts.push_back(host); }
    void AnswerPort(long port) { m_numbers.push_back(port); }
    void AnswerPassword(const wxString& password) { m_passwords.push_back(password); }
    void AnswerServer(bool rcon, int port);
    static const wxString CANCEL;

    std::vector<Question> asked;
    // Runs while a password dialog is "open", before it is answered: the
    // toolkit's own dialog keeps the events flowing meanwhile.
    std::function<void()> whileAskingPassword;

private:
    std::deque<std::optional<bool>> m_modes;
    std::deque<wxString> m_texts;
    std::deque<long> m_numbers;
    std::deque<wxString> m_passwords;
};
