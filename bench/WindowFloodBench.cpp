// The window under floods of text, on real widgets (needs an X display): how
// long its event loop goes without a turn while an RCON answer of many
// megabytes is read and shown, what memory the process holds while a netport
// console streams tens of megabytes into the answers pane, and what an RCON
// command costs meanwhile. A VeltraneFrame runs in this process, driven
// through its menu and Send button, its dialogs answered here: a timer in the
// window's own event loop sees every turn of it, which no probe outside the
// program could.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "tests/support/TestServer.h"
#include "tools/testserver/core/HookTexts.h"
#include "ui/VeltraneFrame.h"

namespace
{
constexpr long long MEBIBYTE = 1 << 20;
constexpr long long KEPT_ANSWER_BYTES = MEBIBYTE;    // the client keeps 1 MiB of an answer
constexpr long long BIG_ANSWER_MOST = 64 * MEBIBYTE; // test_big's; test_flood sends 256 MiB
constexpr int PROBE_TICK_MS = 10;
constexpr int WAIT_CAP_MS = 300000;

double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * sysconf(_SC_PAGESIZE) / MEBIBYTE;
}

double HeapInUseMiB()
{
    return double(mallinfo2().uordblks) / MEBIBYTE;
}

// Answers Connect's questions for one server: the mode, the host, the port
// and the password.
class BenchDialogs : public UserDialogs
{
public:
    void Target(bool rcon, int port, const std::string& password)
    {
        m_rcon = rcon;
        m_port = port;
        m_password = wxString::FromUTF8(password);
    }
    bool AskYesNo(wxWindow*, const wxString&, const wxString&, bool& yes) override
    {
        yes = m_rcon;
        return true;
    }
    bool AskText(const wxString&, const wxString&, wxString& answer) override
    {
        answer = "127.0.0.1";
        return true;
    }
    bool AskNumber(const wxString&, const wxString&, const wxString&, long, long, long,
                   long& answer) override
    {
        answer = m_port;
        return true;
    }
    bool AskPassword(const wxString&, const wxString&, wxString& answer) override
    {
        answer = m_password;
        return true;
    }
    void ShowMessage(const wxString&, const wxString&, long) override {}

private:
    bool m_rcon = true;
    long m_port = 0;
    wxString m_password;
};

class FloodFrame : public VeltraneFrame
{
public:
    explicit FloodFrame(UserDialogs& dialogs)
        : VeltraneFrame(nullptr, &dialogs, "/nonexistent-veltrane-bench")
    {
    }

    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, id);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }
    // As typed into the two fields, then Send; an RCON command returns once
    // its answer is in the pane.
    void SendLine(const wxString& command, const wxString& argument);
    wxTextCtrl& Pane() { return *m_answerText; }
    // The pane's last three lines, joined without their line feeds (a line
    // is at most 1024 characters). Read line by line: the toolkit's GetRange
    // copies the pane's whole text first.
    wxString Tail() const
    {
        const int lines = m_answerText->GetNumberOfLines();
        wxString tail;
        for (int line = std::max(0, lines - 3); line < lines; ++line)
            tail += m_answerText->GetLineText(line);
        return tail;
    }

    // The window's state the moment an RCON answer has been read, before it
    // goes into the pane.
    void Render(const WindowState& state) override
    {
        if (shown.awaitingAnswer && !state.awaitingAnswer)
            answerReadAt = Clock::now();
        shown = state;
        VeltraneFrame::Render(state);
    }
    Clock::time_point answerReadAt;
    WindowState shown;
};

// How long the event loop goes without a turn: a timer every 10 ms notes the
// longest interval between its ticks. At each tick it also queues an event
// (as socket events are queued) unless one is waiting, and notes the longest
// wait until it is handled.
class LoopProbe : public wxTimer
{
public:
    void Begin()
    {
        m_last = Clock::now();
        longestTickMs = longestQueuedMs = 0;
        regularTicks = 0;
        lastIrregular = m_last;
        Start(PROBE_TICK_MS);
    }
    void End()
    {
        Notify();
        Stop();
        // The queued event must not outlive the probe.
        while (m_queued)
            wxEventLoopBase::GetActive()->DispatchTimeout(PROBE_TICK_MS);
    }
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        const double tickMs = std::chrono::duration<double, std::milli>(now - m_last).count();
        m_last = now;
        longestTickMs = std::max(longestTickMs, tickMs);
        if (m_queued)
            longestQueuedMs = std::max(longestQueuedMs, MillisecondsSince(m_queuedAt));
        // The window turns freely again: ticks on time and queued events at once.
        regularTicks = tickMs < 3 * PROBE_TICK_MS && !m_queued ? regularTicks + 1 : 0;
        if (regularTicks == 0)
            lastIrregular = now;
        if (m_queued)
            return;
        m_queued = true;
        m_queuedAt = now;
        wxTheApp->CallAfter(
            [this]
            {
                longestQueuedMs = std::max(longestQueuedMs, MillisecondsSince(m_queuedAt));
                m_queued = false;
            });
    }

    double longestTickMs = 0;
    double longestQueuedMs = 0;
    int regularTicks = 0;
    Clock::time_point lastIrregular; // the loop turned freely from then on

private:
    Clock::time_point m_last;
    Clock::time_point m_queuedAt;
    bool m_queued = false;
};

// Runs the window's event loop until `done` holds; false after the cap.
bool TurnLoopUntil(const std::function<bool()>& done, int capMs = WAIT_CAP_MS)
{
    const Clock::time_point start = Clock::now();
    while (!done())
    {
        if (MillisecondsSince(start) > capMs)
            return false;
        wxEventLoopBase::GetActive()->DispatchTimeout(PROBE_TICK_MS);
    }
    return true;
}

void FloodFrame::SendLine(const wxString& command, const wxString& argument)
{
    m_commandCombo->SetValue(command);
    m_argumentText->ChangeValue(argument);
    wxCommandEvent event(wxEVT_COMMAND_BUTTON_CLICKED, m_sendButton->GetId());
    event.SetEventObject(m_sendButton);
    m_sendButton->ProcessWindowEvent(event);
    TurnLoopUntil([&] { return !shown.awaitingAnswer; });
}

// Ten ticks in a row on time from now on, and the queued events handled at once.
bool Settle(LoopProbe& probe)
{
    probe.regularTicks = 0;
    return TurnLoopUntil([&] { return probe.regularTicks >= 10; });
}

void EndFrame(FloodFrame* frame)
{
    frame->Destroy();
    bool deleted = false;
    wxTheApp->CallAfter([&] { deleted = true; });
    TurnLoopUntil([&] { return deleted; });
}

// A frame shown and connected to `server` over RCON or netport; nullptr, the
// benchmark marked as failed, when it did not get in.
FloodFrame* ConnectedFrame(BenchDialogs& dialogs, TestServer& server, bool rcon,
                           benchmark::State& state)
{
    dialogs.Target(rcon, rcon ? server.RConPort() : server.NetportPort(), server.Password());
    auto* frame = new FloodFrame(dialogs);
    frame->Show();
    frame->Menu(frame->ConnectMenuId());
    TurnLoopUntil([&] { return !frame->shown.connecting; });
    if (frame->shown.canSend)
        return frame;
    state.SkipWithError(rcon ? "the frame did not connect over rcon"
                             : "the frame did not connect over netport");
    EndFrame(frame);
    return nullptr;
}

// One RCON answer of `range(0)` MiB (test_big up to 64 MiB, test_flood's
// 256 MiB above), read and shown; the pane is emptied before each, or filled
// to its bound of 4 Mi characters when `range(1)` is 1.
void HugeRConAnswer(benchmark::State& state)
{
    const long long bytes = state.range(0) * MEBIBYTE;
    const bool paneFull = state.range(1) == 1;
    TestServer server;
    BenchDialogs dialogs;
    FloodFrame* frame = ConnectedFrame(dialogs, server, true, state);
    if (!frame)
        return;
    frame->SendLine("echo", "ready"); // the login's marker is answered
    const wxString paneText = paneFull ? wxString(BigAnswerSlice(0, 4 * MEBIBYTE)) : wxString();
    // The line that ends a cut answer, from the sizes: what came beyond 1 MiB.
    const wxString cutLine = wxString::Format("[%lld more bytes of this answer were not kept]",
                                              bytes - KEPT_ANSWER_BYTES);
    LoopProbe probe;
    std::vector<double> readMs, shownMs, settledMs, cpuMs;
    double longestTickMs = 0, longestQueuedMs = 0;
    for (auto _ : state)
    {
        frame->Pane().SetValue(paneText);
        probe.Begin();
        Settle(probe);
        probe.Begin();
        const double cpuStart = ProcessCpuMs();
        const Clock::time_point start = Clock::now();
        if (bytes <= BIG_ANSWER_MOST)
            frame->SendLine("test_big", wxString::Format("%lld", bytes));
        else
            frame->SendLine("test_flood", wxEmptyString);
        shownMs.push_back(MillisecondsSince(start));
        readMs.push_back(
            std::chrono::duration<double, std::milli>(frame->answerReadAt - start).count());
        Settle(probe);
        settledMs.push_back(
            std::chrono::duration<double, std::milli>(probe.lastIrregular - start).count());
        cpuMs.push_back(ProcessCpuMs() - cpuStart);
        probe.End();
        longestTickMs = std::max(longestTickMs, probe.longestTickMs);
        longestQueuedMs = std::max(longestQueuedMs, probe.longestQueuedMs);
        state.SetIterationTime(shownMs.back() / 1e3);
        if (!frame->Tail().Contains(cutLine))
        {
            state.SkipWithError("the answer's cut line is not at the end of the pane");
            break;
        }
    }
    EndFrame(frame);
    state.counters["read_ms"] = Median(readMs);
    state.counters["shown_ms"] = Median(shownMs);
    state.counters["settled_ms"] = Median(settledMs);
    state.counters["cpu_ms"] = Median(cpuMs);
    state.counters["longest_tick_gap_ms"] = longestTickMs;
    state.counters["longest_queued_wait_ms"] = longestQueuedMs;
}

// Streams test_big's lines into the pane over netport up to 64 MiB, noting
// the process's resident memory after each step; each step ends with an
// echo, whose text at the pane's end shows that all before it was shown.
// With `range(0)` 1, test_nolf's letters without a line feed, up to 2 MiB
// only: the pane shows them about a tenth as fast (it breaks them into lines
// of 1024 characters, and the toolkit wraps such lines slowly).
void NetportIntoPane(benchmark::State& state)
{
    const bool lines = state.range(0) == 0;
    TestServer server;
    BenchDialogs dialogs;
    FloodFrame* frame = ConnectedFrame(dialogs, server, false, state);
    if (!frame)
        return;
    const std::vector<long long> steps =
        lines ? std::vector<long long>{4, 8, 16, 32, 48, 64} : std::vector<long long>{1, 2};
    std::vector<double> residentMiB, heapMiB;
    double startMiB = 0, seconds = 0, cpuMs = 0;
    LoopProbe probe;
    for (auto _ : state)
    {
        startMiB = ResidentMiB();
        probe.Begin();
        const double cpuStart = ProcessCpuMs();
        const Clock::time_point start = Clock::now();
        long long streamed = 0;
        for (size_t step = 0; step < steps.size(); ++step)
        {
            const long long bytes = (steps[step] - streamed) * MEBIBYTE;
            streamed = steps[step];
            frame->SendLine(lines ? "test_big" : "test_nolf", wxString::Format("%lld", bytes));
            const wxString marker = wxString::Format("<<streamed %zu>>", step);
            frame->SendLine("echo", marker);
            if (!TurnLoopUntil([&] { return frame->Tail().EndsWith(marker); }))
            {
                state.SkipWithError("the stream did not reach the pane");
                EndFrame(frame);
                return;
            }
            residentMiB.push_back(ResidentMiB());
            heapMiB.push_back(HeapInUseMiB());
        }
        seconds = MillisecondsSince(start) / 1e3;
        cpuMs = ProcessCpuMs() - cpuStart;
        probe.End();
        state.SetIterationTime(seconds);
    }
    state.counters["pane_chars_k"] = frame->Pane().GetLastPosition() / 1000.0;
    EndFrame(frame);
    state.counters["rss_start_MiB"] = startMiB;
    for (size_t step = 0; step < steps.size() && step < residentMiB.size(); ++step)
        state.counters["rss_after_" + std::to_string(steps[step]) + "MiB"] = residentMiB[step];
    state.counters["heap_MiB"] = heapMiB.back();
    state.counters["MiB_per_s"] = steps.back() / seconds;
    state.counters["cpu_ms_per_MiB"] = cpuMs / steps.back();
    state.counters["longest_tick_gap_ms"] = probe.longestTickMs;
    state.counters["longest_queued_wait_ms"] = probe.longestQueuedMs;
}

// An RCON echo sent from one window while a netport console in a second
// window of the same program streams test_flood into its pane, beside the
// same echo once the console is closed.
void RConEchoDuringFlood(benchmark::State& state)
{
    TestServer server;
    BenchDialogs consoleDialogs;
    FloodFrame* console = ConnectedFrame(consoleDialogs, server, false, state);
    if (!console)
        return;
    console->SendLine("test_flood ", "65536");
    const bool flooding =
        TurnLoopUntil([&] { return console->Pane().GetLastPosition() > 100000; }, 10000);
    BenchDialogs rconDialogs;
    FloodFrame* frame = flooding ? ConnectedFrame(rconDialogs, server, true, state) : nullptr;
    if (!frame)
    {
        if (!flooding)
            state.SkipWithError("the console did not flood");
        EndFrame(console);
        return;
    }
    frame->SendLine("echo", "ready");
    auto echoMs = [&](std::vector<double>& into)
    {
        const Clock::time_point start = Clock::now();
        frame->SendLine("echo", "ping");
        into.push_back(MillisecondsSince(start));
        // The stream goes on between the echoes.
        for (int turn = 0; turn < 10; ++turn)
            wxEventLoopBase::GetActive()->DispatchTimeout(PROBE_TICK_MS);
    };
    std::vector<double> quietMs, floodMs;
    for (auto _ : state)
    {
        echoMs(floodMs);
        state.SetIterationTime(floodMs.back() / 1e3);
    }
    const bool floodLasted = !server.HasLogLine("flood-ended");
    EndFrame(console);
    server.WaitForLogLine("flood-ended", 10000);
    for (size_t i = 0; i < floodMs.size(); ++i)
        echoMs(quietMs);
    EndFrame(frame);
    state.counters["quiet_echo_ms"] = Median(quietMs);
    state.counters["flood_echo_ms"] = Median(floodMs);
    state.counters["flood_echo_max_ms"] = *std::max_element(floodMs.begin(), floodMs.end());
    state.counters["flood_lasted"] = floodLasted;
}
} // namespace

// Memory first, before the big answers have grown the heap.
BENCHMARK(NetportIntoPane)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(RConEchoDuringFlood)->Iterations(11)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(HugeRConAnswer)
    ->Args({4, 0})
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({4, 1})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
