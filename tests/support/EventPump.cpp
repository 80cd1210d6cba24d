#include "tests/support/EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/socket.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <sys/ioctl.h>

#include "tests/desktop/PollUntil.h"

namespace
{
void DispatchPending()
{
    if (wxTheApp)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
}

// Sleeps only when nothing is waiting, so a stream of socket events is handled
// at the speed it comes.
void IdleBriefly()
{
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const bool busy = (loop && loop->Pending()) || (wxTheApp && wxTheApp->HasPendingEvents());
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
