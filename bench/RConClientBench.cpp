// What an RCON exchange costs on loopback. The protocol ends every answer with
// one second of silence, so the figures that matter are what comes on top of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/HeapCounter.h"
#include "net/RConSocketClient.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/TestServer.h"

namespace
{
constexpr double SILENCE_MS = 1000.0;
constexpr size_t MEBIBYTE = 1024 * 1024;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs `command` once per iteration and reports the median time above the
// silence and the heap the call held at its peak beyond what was in use before.
void BenchExecute(benchmark::State& state, const std::string& command, size_t answerBytes)
{
    TestServer server;
    wxRConSocketClient client;
    if (ConnectTo(client, server) != wxRCON_CONNECTED)
    {
        state.SkipWithError("the substitute server did not accept the connection");
        return;
    }
    std::vector<double> milliseconds;
    size_t peakHeap = 0;
    size_t answerTextBytes = 0;
    for (auto _ : state)
    {
        const size_t before = HeapBytesInUse();
        ResetHeapPeak();
        const auto start = std::chrono::steady_clock::now();
        const wxString answer = client.Execute(command);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
        peakHeap = std::max(peakHeap, HeapPeakBytes() - before);
        answerTextBytes = answer.length() * sizeof(wxChar);
        if (answer.length() != answerBytes)
        {
            state.SkipWithError("the answer did not arrive whole");
            return;
        }
    }
    const double median = Median(milliseconds);
    state.counters["median_ms"] = median;
    state.counters["over_silence_ms"] = median - SILENCE_MS;
    state.counters["answer_KiB"] = answerBytes / 1024.0;
    state.counters["peak_heap_KiB"] = peakHeap / 1024.0;
    // The returned text itself takes sizeof(wxChar) bytes per character; what
    // the read and the join cost comes on top of it.
    state.counters["peak_per_answer_byte"] = double(peakHeap) / answerBytes;
    state.counters["beyond_text_per_answer_byte"] =
        double(peakHeap - answerTextBytes) / answerBytes;
}

void ExecuteSmallAnswer(benchmark::State& state)
{
    BenchExecute(state, "echo ping", 5); // "ping\n"
}

// Written one packet of 4096 bytes after another, as servers split long answers.
void ExecuteMebibyteAnswer(benchmark::State& state)
{
    BenchExecute(state, "test_big " + std::to_string(MEBIBYTE), MEBIBYTE);
}
} // namespace

BENCHMARK(ExecuteSmallAnswer)->Iterations(11)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExecuteMebibyteAnswer)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
