// What the window does with a status answer: reading the answer and filling the labels and
// the player drop-down, on real widgets (needs an X display).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

#include "bench/StatusAnswerText.h"
#include "ui/VeltraneFrame.h"

namespace
{
class ParseStatusProbe : public VeltraneFrame
{
public:
    explicit ParseStatusProbe(const wxString& startupDir)
        : VeltraneFrame(nullptr, nullptr, startupDir)
    {
    }
    using VeltraneFrame::ShowPlayerList;
};

void BM_ParseStatusWithDropDown(benchmark::State& state)
{
    const wxString answer = MakeStatusAnswer(static_cast<size_t>(state.range(0)));
    // A folder without start-up files: the frame starts empty.
    auto* frame = new ParseStatusProbe("/nonexistent-veltrane-bench");
    frame->Show();
    for (auto _ : state)
        frame->ShowPlayerList(answer);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_ParseStatusWithDropDown)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
