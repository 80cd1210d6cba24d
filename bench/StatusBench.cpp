// Reading a status answer and collecting one from netport chunks must both
// stay linear in the answer's size: a full server list or a long console
// backlog must not freeze the window.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "bench/StatusAnswerText.h"
#include "games/StatusAnswer.h"
#include "controller/StatusWait.h"
#include "wire/TextConsoleLine.h"
#include "text/TextCodec.h"

namespace
{
// What ends a Source server's status answer on its netport console.
const char STATUS_END_TEXT[] = "#end";

// Freed memory stays with the process, so that every run reuses pages already
// faulted in. Otherwise answers past the allocator's mmap threshold measure
// the kernel mapping and zeroing fresh pages on every run, which on a virtual
// machine outweighs the reading itself. Set VELTRANE_BENCH_FRESH_MEMORY to
// measure that way.
const bool g_keepFreedMemory = []
{
    if (std::getenv("VELTRANE_BENCH_FRESH_MEMORY"))
        return false;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, -1);
    return true;
}();

// Answers are built once per size; building one is slower than reading it.
const wxString& AnswerWithRows(size_t rows)
{
    static std::map<size_t, wxString> answers;
    auto found = answers.find(rows);
    if (found == answers.end())
        found = answers.emplace(rows, MakeStatusAnswer(rows)).first;
    return found->second;
}

void BM_ReadStatusAnswer(benchmark::State& state)
{
    const size_t rows = static_cast<size_t>(state.range(0));
    const wxString& text = AnswerWithRows(rows);
    ReadStatusAnswer(text); // untimed: the first run faults in the memory of the entries
    for (auto _ : state)
    {
        StatusAnswer answer = ReadStatusAnswer(text);
        benchmark::DoNotOptimize(answer);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.length()));
}
BENCHMARK(BM_ReadStatusAnswer)
    ->Arg(64)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Console bytes of the given length as the socket delivers them, in chunks of
// one read, with the end marker at the very end, or without one: a console
// whose server never ends its answer and streams its log instead.
std::vector<std::string> NetportChunks(size_t length, bool withMarker = true)
{
    std::string text;
    text.reserve(length);
    while (text.size() < length)
        text += "L 12/15/2026 - 04:05:06: \"Player<2><STEAM_0:1:2><>\" say \"hello\"\n";
    text.resize(length);
    if (withMarker)
        text.replace(length - 6, std::string::npos, std::string("\n") + STATUS_END_TEXT + "\n");
    std::vector<std::string> chunks;
    for (size_t at = 0; at < text.size(); at += CONSOLE_CHUNK_BYTES)
        chunks.push_back(text.substr(at, CONSOLE_CHUNK_BYTES));
    return chunks;
}

// Collects the chunks as the window does, up to the one that completes the
// collection, with `toText` standing for what happens to a chunk before it is
// appended. `expectedChunks`: how many that takes.
template <typename Chunk, typename ToText>
void CollectChunks(benchmark::State& state, const std::vector<Chunk>& chunks, ToText toText,
                   size_t expectedChunks)
{
    // One wait for the window's life, armed by each GetStatus; one untimed
    // run first faults in the memory a collection takes.
    StatusWait wait;
    wxString collected;
    auto collect = [&]
    {
        wait.Arm({STATUS_END_TEXT, "", ListEndMiddle::Nothing});
        size_t taken = 0;
        bool whole = false;
        while (taken < chunks.size() && !whole)
            whole = wait.Feed(toText(chunks[taken++]));
        collected = wait.Finish();
        return whole ? taken : chunks.size() + 1;
    };
    collect();
    for (auto _ : state)
    {
        if (collect() != expectedChunks)
            state.SkipWithError("the collection did not complete at the expected chunk");
        benchmark::DoNotOptimize(collected);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(int64_t(state.iterations()) *
                            int64_t(std::min<size_t>(state.range(0), STATUS_COLLECTION_MOST)));
}

size_t ChunksFor(size_t bytes)
{
    return (bytes + CONSOLE_CHUNK_BYTES - 1) / CONSOLE_CHUNK_BYTES;
}

// The collection alone, on chunks decoded beforehand.
void BM_CollectStatusChunks(benchmark::State& state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    std::vector<wxString> chunks;
    for (const std::string& bytes : NetportChunks(length))
        chunks.push_back(FromWireBytes(bytes));
    CollectChunks(
        state, chunks, [](const wxString& chunk) -> const wxString& { return chunk; },
        ChunksFor(length));
}
// 100 KiB and 1 MiB: the collection keeps at most 1 MiB of text.
BENCHMARK(BM_CollectStatusChunks)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every step the window takes on a chunk: cleaning, decoding, collecting.
void BM_CollectNetportStatus(benchmark::State& state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    ConsoleChunkCleaner cleaner;
    CollectChunks(
        state, NetportChunks(length),
        [&cleaner](const std::string& chunk)
        { return FromWireBytes(cleaner.Clean(chunk.data(), chunk.size())); },
        ChunksFor(length));
}
BENCHMARK(BM_CollectNetportStatus)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// 10 MiB of log without a marker: the collection ends at its 1 MiB, so this
// costs what collecting 1 MiB costs, however long the console keeps talking.
void BM_CollectEndlessLog(benchmark::State& state)
{
    ConsoleChunkCleaner cleaner;
    CollectChunks(
        state, NetportChunks(static_cast<size_t>(state.range(0)), false),
        [&cleaner](const std::string& chunk)
        { return FromWireBytes(cleaner.Clean(chunk.data(), chunk.size())); },
        ChunksFor(STATUS_COLLECTION_MOST));
}
BENCHMARK(BM_CollectEndlessLog)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
} // namespace
