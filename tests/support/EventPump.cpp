#include "tests/support/EventPump.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/socket.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <memory>
#include <sys/ioctl.h>

#include "tests/desktop/PollUntil.h"

namespace
{
void DispatchPending()
{
    // The programs without a display have a console application object,
    // which is no wxApp: it is asked as what every application is.
    wxAppConsole* const app = wxAppConsole::GetInstance();
    if (!app)
        return;
    if (wxEventLoopBase* const active = wxEventLoopBase::GetActive())
    {
        // Dispatched as a modal dialog's own loop does, also when this wait
        // runs inside a handler that a wait dispatched: the toolkit's Yield
        // refuses to run inside another.
        for (int turn = 0; turn < 100 && active->DispatchTimeout(0) > 0; ++turn)
        {
        }
        // Idle time, where the toolkit deletes the windows that were destroyed.
        app->ProcessIdle();
    }
    else
    {
        // A program without a display runs no loop, and yielding there
        // dispatches no socket: a loop of its own looks once, without waiting,
        // and calls the sockets' and timers' handlers, which queue events.
        const std::unique_ptr<wxEventLoopBase> loop(app->GetTraits()->CreateEventLoop());
        loop->DispatchTimeout(0);
    }
    app->ProcessPendingEvents();
}

// Sleeps only when nothing is waiting, so a stream of socket events is handled
// at the speed it comes.
void IdleBriefly()
{
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const wxAppConsole* const app = wxAppConsole::GetInstance();
    const bool busy = (loop && loop->Pending()) || (app && app->HasPendingEvents());
    if (!busy)
        wxMilliSleep(2);
}
} // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > timeoutMs)
            return done();
        DispatchPending();
        IdleBriefly();
    }
    return true;
}

void PumpFor(int ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms)
    {
        DispatchPending();
        IdleBriefly();
    }
}

size_t BytesWaiting(const wxSocketBase& socket)
{
    int count = 0;
    if (!socket.IsOk() || ioctl(static_cast<int>(socket.GetSocket()), FIONREAD, &count) != 0)
        return 0;
    return static_cast<size_t>(count);
}

bool WaitForBytesWaiting(const wxSocketBase& socket, size_t count, int timeoutMs)
{
    return PollUntil([&] { return BytesWaiting(socket) >= count; }, timeoutMs, 2);
}
