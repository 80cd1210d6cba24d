#include "tests/support/EventPump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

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
