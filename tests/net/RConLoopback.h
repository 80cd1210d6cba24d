#pragma once
// An RCON transport on this machine, reaching the substitute server on
// loopback, with everything it reports recorded, and calls that wait for the
// report they lead to so that a test reads as the steps it takes. Waiting
// turns the toolkit's event loop: the transport itself never does.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/socket.h>
#include <wx/time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestServer.h"
#include "transport/rcon/RConTransport.h"

inline wxIPV4address Loopback(int port)
{
    wxIPV4address address;
    address.Hostname("127.0.0.1");
    address.Service(static_cast<unsigned short>(port));
    return address;
}

inline const char* NameOf(LoginOutcome outcome)
{
    switch (outcome)
    {
    case LoginOutcome::Accepted:
        return "Accepted";
    case LoginOutcome::Refused:
        return "Refused";
    case LoginOutcome::Banned:
        return "Banned";
    case LoginOutcome::NoAnswer:
        return "NoAnswer";
    case LoginOutcome::Unreachable:
        return "Unreachable";
    }
    return "?";
}

inline const char* NameOf(AnswerEnd end)
{
    switch (end)
    {
    case AnswerEnd::EndSign:
        return "EndSign";
    case AnswerEnd::Silence:
        return "Silence";
    case AnswerEnd::Refused:
        return "Refused";
    case AnswerEnd::BadSize:
        return "BadSize";
    case AnswerEnd::Lost:
        return "Lost";
    case AnswerEnd::Unanswered:
        return "Unanswered";
    }
    return "?";
}

inline const char* NameOf(GaveUp why)
{
    return why == GaveUp::Refused ? "Refused" : "BadSize";
}

inline void PrintTo(LoginOutcome outcome, std::ostream* out)
{
    *out << NameOf(outcome);
}

inline void PrintTo(AnswerEnd end, std::ostream* out)
{
    *out << NameOf(end);
}

// Socket and timer events are dispatched by the active event loop. A window
// test runs inside the toolkit's own; a test program without a display has
// none, and gets one for as long as a client lives. (Its application is no
// window application, so wxTheApp, which is one, is not used here.)
class ActiveEventLoop
{
public:
    ActiveEventLoop()
    {
        if (wxEventLoopBase::GetActive())
            return;
        m_own.reset(wxAppConsole::GetInstance()->GetTraits()->CreateEventLoop());
        wxEventLoopBase::SetActive(m_own.get());
    }
    ~ActiveEventLoop()
    {
        if (m_own && wxEventLoopBase::GetActive() == m_own.get())
            wxEventLoopBase::SetActive(nullptr);
    }
    ActiveEventLoop(const ActiveEventLoop&) = delete;
    ActiveEventLoop& operator=(const ActiveEventLoop&) = delete;

private:
    std::unique_ptr<wxEventLoopBase> m_own;
};

class LoopbackRConClient : public TransportListener
{
public:
    // The login's bounds are two seconds; an answer's at most five seconds
    // of patience after the last data, beside the pauses tests ask for.
    static constexpr int LOGIN_WAIT_MS = 10000;
    static constexpr int ANSWER_WAIT_MS = 30000;

    explicit LoopbackRConClient(const RConDialect& dialect = RConDialect()) : client(dialect, *this)
    {
    }

    // Opens, gives `password` when it is asked for, and waits for the login.
    LoginOutcome Connect(const wxSockAddress& address, const wxString& password)
    {
        const size_t loginsBefore = logins.size();
        const int askedBefore = passwordRequests;
        client.Open(address);
        if (!Await([&] { return passwordRequests > askedBefore; }, LOGIN_WAIT_MS))
        {
            ADD_FAILURE() << "the password was never asked for";
            return LoginOutcome::NoAnswer;
        }
        client.LogIn(password);
        if (!Await([&] { return logins.size() > loginsBefore; }, LOGIN_WAIT_MS))
        {
            ADD_FAILURE() << "the login had no outcome";
            return LoginOutcome::NoAnswer;
        }
        return logins.back();
    }
    // ... with `server`'s own password.
    LoginOutcome ConnectTo(const TestServer& server)
    {
        return Connect(Loopback(server.RConPort()), wxString::FromUTF8(server.Password()));
    }

    // Sends `command` and waits for its answer.
    Answer Execute(const wxString& command)
    {
        const int answersBefore = answerCount;
        const SendOutcome sent = client.Send(command);
        if (sent != SendOutcome::AnswerComing)
        {
            ADD_FAILURE() << "the command was not sent";
            return Answer();
        }
        if (!Await([&] { return answerCount > answersBefore; }, ANSWER_WAIT_MS))
        {
            ADD_FAILURE() << "no answer came";
            return Answer();
        }
        return lastAnswer;
    }
    // The answer's text.
    std::string Run(const std::string& command)
    {
        return Execute(wxString::FromUTF8(command)).text.utf8_string();
    }

    // Dispatches events until `done` holds; whether it did within `timeoutMs`.
    // The wait is the event loop's own, which returns the moment a socket or
    // a timer is ready: the benchmarks time exchanges of a fraction of a
    // millisecond.
    bool Await(const std::function<bool()>& done, int timeoutMs)
    {
        const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
        while (!done())
        {
            const long left = (end - wxGetLocalTimeMillis()).ToLong();
            if (left <= 0)
                return false;
            wxAppConsole::GetInstance()->ProcessPendingEvents();
            if (done())
                break;
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->DispatchTimeout(static_cast<unsigned long>(std::min(left, 10L)));
        }
        return true;
    }

    void OnConnected() override { reports.push_back("connected"); }
    void OnPasswordWanted() override
    {
        reports.push_back("password wanted");
        ++passwordRequests;
    }
    void OnLogin(LoginOutcome outcome) override
    {
        reports.push_back(std::string("login ") + NameOf(outcome));
        logins.push_back(outcome);
    }
    // Whatever the hook does, the reports keep the order the transport gave.
    void OnAnswer(const Answer& answer) override
    {
        reports.push_back(std::string("answer ") + NameOf(answer.end));
        ++answerCount;
        if (onAnswer)
            onAnswer(answer);
        lastAnswer = answer;
    }
    void OnConsoleText(const wxString& text) override
    {
        reports.push_back("console " + text.utf8_string());
    }
    void OnUnaskedText(const wxString& text) override
    {
        reports.push_back("unasked " + text.utf8_string());
        unasked.push_back(text.utf8_string());
        if (onUnasked)
            onUnasked(text);
    }
    void OnGaveUp(GaveUp why, int32_t badSize) override
    {
        reports.push_back(std::string("gave up ") + NameOf(why) + " " + std::to_string(badSize));
    }
    void OnLost() override
    {
        reports.push_back("lost");
        ++losses;
    }
    void OnQuiet() override { reports.push_back("quiet"); }
    void OnNotice(TransportNotice) override { reports.push_back("notice"); }

    ActiveEventLoop loop;
    RConTransport client;
    // Every report, in order, as one short line each.
    std::vector<std::string> reports;
    std::vector<LoginOutcome> logins;
    std::vector<std::string> unasked;
    Answer lastAnswer;
    int answerCount = 0;
    int passwordRequests = 0;
    int losses = 0;
    // Run inside the transport's call, as a controller's handler would: an
    // answer before it is recorded (where the benchmarks stop their clocks).
    std::function<void(const Answer&)> onAnswer;
    std::function<void(const wxString&)> onUnasked;
};
