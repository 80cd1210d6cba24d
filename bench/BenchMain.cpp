// Entry point of every benchmark program: the toolkit's base and socket layer,
// as in the socket tests.
#include <benchmark/benchmark.h>
#include <wx/init.h>
#include <wx/socket.h>

#include <cstdio>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
    {
        std::fprintf(stderr, "FATAL: the toolkit failed to initialise\n");
        return 1;
    }
    wxSocketBase::Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxSocketBase::Shutdown();
    return 0;
}
