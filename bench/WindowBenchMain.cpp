// Entry point of the benchmark programs that run real windows: each defines
// its application (wxIMPLEMENT_APP_NO_MAIN), which runs the benchmarks from
// inside the toolkit's event loop.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY"))
    {
        std::fprintf(stderr, "FATAL: this benchmark needs an X display\n");
        return 2;
    }
    const int result = wxEntry(argc, argv);
    benchmark::Shutdown();
    return result;
}
