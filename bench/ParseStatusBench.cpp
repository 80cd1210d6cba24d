// What the window does with a status answer: reading the answer and filling the labels and
// the player drop-down, on real widgets (needs an X display).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

#include "bench/StatusAnswerText.h"
#include "games/StatusAnswer.h"
#include "ui/VeltraneFrame.h"

namespace
{
// The answer read and shown in the window: the labels and the drop-down's
// entries, as the controller publishes them.
WindowState ServerInfoOf(const wxString& answer)
{
    const StatusAnswer list = ReadStatusAnswer(answer);
    WindowState shown;
    shown.hostnameLabel = list.hostnameLine;
    shown.mapLabel = list.mapLine;
    shown.playersLabel = list.playersLine;
    for (const PlayerEntry& player : list.players)
        shown.players.push_back(player.shown);
    return shown;
}

void BM_ParseStatusWithDropDown(benchmark::State& state)
{
    const wxString answer = MakeStatusAnswer(static_cast<size_t>(state.range(0)));
    // A folder without start-up files: the frame starts empty.
    auto* frame = new VeltraneFrame(nullptr, nullptr, "/nonexistent-veltrane-bench");
    frame->Show();
    WindowState empty;
    for (auto _ : state)
    {
        frame->Render(ServerInfoOf(answer));
        // The next answer fills the drop-down anew, as a refill does.
        state.PauseTiming();
        frame->Render(empty);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_ParseStatusWithDropDown)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
