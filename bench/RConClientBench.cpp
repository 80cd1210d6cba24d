// What one RCON exchange costs on loopback, for each way the substitute server
// answers an end marker. The client sends its marker after the first answer
// packet and ends the answer at the marker's reply: two round trips where the
// server answers markers, a second of silence where it does not. Beside it,
// on the same server and interleaved with it, a bare socket writes the same
// command packet and reads until the first answer packet is whole, the least
// any client can take, and on until the whole answer is in; a second one does
// the same acknowledging every read at once. And Debian's python3-rcon, timed
// inside one Python process (bench/python_rcon_timing.py).
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/HeapCounter.h"
#include "tests/net/RConLoopback.h"
#include "tests/support/TestServer.h"
#include "tools/testserver/core/HookTexts.h"

namespace
{
constexpr int32_t AUTH_TYPE = 3;
constexpr int32_t COMMAND_TYPE = 2;
constexpr int32_t AUTH_RESPONSE_TYPE = 2;
constexpr int32_t REFUSED_ID = -1;

// An RCON connection over a plain socket, its packets written and read by
// hand from the format's fields: size, id, type, body, two NULs.
class BareRCon
{
public:
    // `quickAck`: every read acknowledges at once (Linux), where the kernel
    // would otherwise hold the acknowledgement back up to 40 ms.
    BareRCon(int port, bool quickAck)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0)), m_quickAck(quickAck)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int noDelay = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BareRCon() { ::close(m_fd); }
    BareRCon(const BareRCon&) = delete;
    BareRCon& operator=(const BareRCon&) = delete;

    void Write(int32_t id, int32_t type, const std::string& body)
    {
        std::string packet;
        PutInt32(packet, static_cast<int32_t>(body.size() + 10));
        PutInt32(packet, id);
        PutInt32(packet, type);
        packet += body;
        packet.append(2, '\0');
        for (size_t sent = 0; sent < packet.size();)
        {
            const ssize_t count = ::send(m_fd, packet.data() + sent, packet.size() - sent, 0);
            if (count <= 0)
                return;
            sent += static_cast<size_t>(count);
        }
    }

    // The next whole packet; false when the connection ended first.
    bool Read(int32_t& id, int32_t& type, std::string& body)
    {
        while (m_pending.size() < 4 || m_pending.size() < 4 + size_t(GetInt32(0)))
        {
            char block[64 * 1024];
            const ssize_t count = ::recv(m_fd, block, sizeof block, 0);
            if (count <= 0)
                return false;
            if (m_quickAck)
                ::setsockopt(m_fd, IPPROTO_TCP, TCP_QUICKACK, &m_quickAck, sizeof m_quickAck);
            m_pending.append(block, static_cast<size_t>(count));
        }
        const size_t size = static_cast<size_t>(GetInt32(0));
        id = GetInt32(4);
        type = GetInt32(8);
        body.assign(m_pending, 12, size - 10);
        m_pending.erase(0, 4 + size);
        return true;
    }

    // Whether the server took the password; it ends its login at AUTH_RESPONSE.
    bool LogIn(const std::string& password)
    {
        if (!m_connected)
            return false;
        Write(1, AUTH_TYPE, password);
        int32_t id = 0, type = -1;
        std::string body;
        while (Read(id, type, body))
            if (type == AUTH_RESPONSE_TYPE)
                return id != REFUSED_ID;
        return false;
    }

private:
    static void PutInt32(std::string& out, int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF));
    }
    int32_t GetInt32(size_t at) const
    {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(m_pending[at + i]);
        return static_cast<int32_t>(value);
    }

    int m_fd;
    int m_quickAck;
    bool m_connected = false;
    std::string m_pending;
};

// One bare exchange: the command packet, then packets until the first one is
// whole (`firstMs`) and until `answerBytes` of bodies came (`wholeMs`).
bool BareExchange(BareRCon& bare, int32_t id, const std::string& command, size_t answerBytes,
                  double& firstMs, double& wholeMs)
{
    const Clock::time_point start = Clock::now();
    bare.Write(id, COMMAND_TYPE, command);
    size_t got = 0;
    int32_t packetId = 0, type = 0;
    std::string body;
    for (bool first = true; first || got < answerBytes; first = false)
    {
        if (!bare.Read(packetId, type, body) || packetId != id)
            return false;
        got += body.size();
        if (first)
            firstMs = MillisecondsSince(start);
    }
    wholeMs = MillisecondsSince(start);
    return got == answerBytes;
}

struct PythonRun
{
    std::vector<double> loginMs;
    std::vector<double> exchangeMs;
    std::vector<size_t> answerBytes;
    bool failed = false;
};

// Runs bench/python_rcon_timing.py, bounded by coreutils' timeout; the
// password goes through the environment, never the command line.
PythonRun RunPython(const TestServer& server, int count, const std::string& command,
                    bool stock = false)
{
    const std::string commandLine =
        "timeout 120 /usr/bin/python3 " VELTRANE_SOURCE_DIR "/bench/python_rcon_timing.py " +
        std::string(stock ? "--stock " : "") + std::to_string(server.RConPort()) + " " +
        std::to_string(count) + " '" + command + "'";
    setenv("VELTRANE_PYTHON_RCON_PASSWORD", server.Password().c_str(), 1);
    FILE* pipe = popen(commandLine.c_str(), "r");
    unsetenv("VELTRANE_PYTHON_RCON_PASSWORD");
    PythonRun run;
    if (!pipe)
    {
        run.failed = true;
        return run;
    }
    char line[256];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::istringstream fields(line);
        std::string what;
        double ms = 0;
        size_t bytes = 0;
        fields >> what >> ms >> bytes;
        if (what == "login")
            run.loginMs.push_back(ms);
        else if (what == "exchange")
        {
            run.exchangeMs.push_back(ms);
            run.answerBytes.push_back(bytes);
        }
        else
            run.failed = true;
    }
    run.failed = pclose(pipe) != 0 || run.failed;
    return run;
}

// The share of `values` above `bound`: exchanges that waited for a delayed
// acknowledgement.
double ShareAbove(const std::vector<double>& values, double bound)
{
    const auto above =
        std::count_if(values.begin(), values.end(), [&](double v) { return v > bound; });
    return values.empty() ? 0 : double(above) / values.size();
}

// `command` over each client on a server whose marker replies take the
// shape `endMarker`; the iterations time the client's exchange, each right
// after the bare exchanges of the same command.
void Exchange(benchmark::State& state, const char* endMarker, const std::string& command,
              const std::string& expected)
{
    TestServer server({"--end-marker", endMarker});
    LoopbackRConClient veltrane;
    BareRCon bare(server.RConPort(), false);
    BareRCon quickBare(server.RConPort(), true);
    if (veltrane.ConnectTo(server) != LoginOutcome::Accepted || !bare.LogIn(server.Password()) ||
        !quickBare.LogIn(server.Password()))
    {
        state.SkipWithError("the substitute server did not take the login");
        return;
    }
    // Untimed: the first command waits for the reply to the login's marker,
    // and gives the answer of a command whose text is not fixed here.
    const std::string answerText = expected.empty() ? veltrane.Run(command) : expected;
    if (!expected.empty() && veltrane.Run(command) != expected)
    {
        state.SkipWithError("the first answer did not arrive whole");
        return;
    }
    std::vector<double> ms, cpuMs, bareFirstMs, bareWholeMs, quickWholeMs;
    size_t peakHeap = 0;
    int32_t bareId = 1;
    // The clocks stop as the answer is reported, before the harness keeps a
    // copy of it.
    Clock::time_point start;
    double cpuStart = 0;
    size_t heapBefore = 0;
    veltrane.onAnswer = [&](const Answer&)
    {
        ms.push_back(MillisecondsSince(start));
        cpuMs.push_back(ProcessCpuMs() - cpuStart);
        peakHeap = std::max(peakHeap, HeapPeakBytes() - heapBefore);
    };
    for (auto _ : state)
    {
        double firstMs = 0, wholeMs = 0, quickFirstMs = 0, quickMs = 0;
        ++bareId;
        if (!BareExchange(bare, bareId, command, answerText.size(), firstMs, wholeMs) ||
            !BareExchange(quickBare, bareId, command, answerText.size(), quickFirstMs, quickMs))
        {
            state.SkipWithError("the bare socket did not get the answer whole");
            return;
        }
        bareFirstMs.push_back(firstMs);
        bareWholeMs.push_back(wholeMs);
        quickWholeMs.push_back(quickMs);

        heapBefore = HeapBytesInUse();
        ResetHeapPeak();
        cpuStart = ProcessCpuMs();
        start = Clock::now();
        const size_t timed = ms.size();
        const Answer answer = veltrane.Execute(wxString::FromUTF8(command));
        const bool whole = answer.end == AnswerEnd::EndSign || answer.end == AnswerEnd::Silence;
        if (ms.size() == timed || !whole || answer.text.utf8_string() != answerText)
        {
            state.SkipWithError("Veltrane's client did not get the answer whole");
            return;
        }
        state.SetIterationTime(ms.back() / 1e3);
    }
    const PythonRun python = RunPython(server, static_cast<int>(state.iterations()), command);
    const bool pythonWhole = !python.failed && !python.answerBytes.empty() &&
                             std::all_of(python.answerBytes.begin(), python.answerBytes.end(),
                                         [&](size_t bytes) { return bytes == answerText.size(); });

    state.counters["veltrane_ms"] = Median(ms);
    state.counters["veltrane_cpu_ms"] = Median(cpuMs);
    state.counters["veltrane_over_30ms"] = ShareAbove(ms, 30);
    state.counters["bare_first_ms"] = Median(bareFirstMs);
    state.counters["bare_whole_ms"] = Median(bareWholeMs);
    state.counters["bare_quickack_whole_ms"] = Median(quickWholeMs);
    state.counters["x_bare"] = Median(ms) / Median(bareFirstMs);
    state.counters["python_ms"] = Median(python.exchangeMs);
    state.counters["python_whole"] = pythonWhole;
    state.counters["answer_KiB"] = answerText.size() / 1024.0;
    state.counters["peak_heap_KiB"] = peakHeap / 1024.0;
}

// The login over each client: TCP connection, password, AUTH_RESPONSE (and
// Veltrane's first marker written behind it), the address resolved before.
// Python's figure is the median of as many processes, each timing its own
// login; the module's own client is tried once, to say whether it logs in.
void Login(benchmark::State& state)
{
    TestServer server;
    const wxIPV4address address = Loopback(server.RConPort());
    const wxString password = wxString::FromUTF8(server.Password());
    std::vector<double> ms, cpuMs, bareMs, pythonMs;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        {
            BareRCon bare(server.RConPort(), false);
            if (!bare.LogIn(server.Password()))
            {
                state.SkipWithError("the bare socket was not let in");
                return;
            }
            bareMs.push_back(MillisecondsSince(start));
        }
        LoopbackRConClient veltrane;
        const double cpuStart = ProcessCpuMs();
        start = Clock::now();
        if (veltrane.Connect(address, password) != LoginOutcome::Accepted)
        {
            state.SkipWithError("Veltrane's client was not let in");
            return;
        }
        ms.push_back(MillisecondsSince(start));
        cpuMs.push_back(ProcessCpuMs() - cpuStart);
        state.SetIterationTime(ms.back() / 1e3);
    }
    for (int run = 0; run < 5; ++run)
    {
        const PythonRun python = RunPython(server, 0, "status");
        pythonMs.insert(pythonMs.end(), python.loginMs.begin(), python.loginMs.end());
    }
    const PythonRun stock = RunPython(server, 1, "status", true);
    state.counters["veltrane_ms"] = Median(ms);
    state.counters["veltrane_cpu_ms"] = Median(cpuMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["x_bare"] = Median(ms) / Median(bareMs);
    state.counters["python_ms"] = Median(pythonMs);
    state.counters["python_stock_logs_in"] = !stock.loginMs.empty();
}

// test_big sends numbered 64-byte lines in packets of at most 4096 bytes:
// 16484 bytes are four full packets and one of 100 bytes.
constexpr size_t FIVE_PACKET_BYTES = 16484;
constexpr size_t MEBIBYTE = 1 << 20;

// Times the iterations by hand, each one exchange.
void Runs(benchmark::internal::Benchmark* run, int iterations)
{
    run->Iterations(iterations)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Each marker shape with the two answers: many runs of the short exchanges,
// whose figures are a fraction of a millisecond, and few where each waits a
// second of silence.
const bool REGISTERED = []
{
    Runs(benchmark::RegisterBenchmark("Login/source", Login), 41);
    for (const char* mode : {"source", "minecraft", "squad", "zomboid", "none"})
    {
        const bool silence = std::string(mode) == "none";
        const std::string prefix = std::string("Exchange/") + mode;
        Runs(benchmark::RegisterBenchmark((prefix + "/status").c_str(), Exchange, mode, "status",
                                          ""),
             silence ? 5 : 101);
        Runs(benchmark::RegisterBenchmark((prefix + "/five_packets").c_str(), Exchange, mode,
                                          "test_big " + std::to_string(FIVE_PACKET_BYTES),
                                          BigAnswerSlice(0, FIVE_PACKET_BYTES)),
             silence ? 5 : 41);
    }
    // The most an answer keeps: 256 packets.
    Runs(benchmark::RegisterBenchmark("Exchange/source/mebibyte", Exchange, "source",
                                      "test_big " + std::to_string(MEBIBYTE),
                                      BigAnswerSlice(0, MEBIBYTE)),
         11);
    return true;
}();
} // namespace
