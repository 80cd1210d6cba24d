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
} // namespace

bool PumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done())
    {
        if (watch.Time() > timeoutMs)
            return done();
        DispatchPending();
        wxMilliSleep(2);
    }
    return true;
}

void PumpFor(int ms)
{
    wxStopWatch watch;
    while (watch.Time() < ms)
    {
        DispatchPending();
        wxMilliSleep(2);
    }
}
