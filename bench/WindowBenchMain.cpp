// Entry point of the benchmark programs that run real windows: the
// benchmarks run from inside the toolkit's event loop, as the window's
// handlers do.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        CallAfter(
            [this]
            {
                benchmark::RunSpecifiedBenchmarks();
                ExitMainLoop();
            });
        return true;
    }
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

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
