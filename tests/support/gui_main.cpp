// Test programs with real widgets: the tests run inside the toolkit's event
// loop on a real X display. Without a display this fails loudly; it never
// turns into skipped tests.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/socket.h>

#include <cstdio>
#include <cstdlib>

#include "tests/desktop/XDesktop.h"
#include "tests/support/EventPump.h"

namespace
{
// A failed toolkit assertion would otherwise open a modal dialog that nobody
// answers; here it fails the running test instead.
void FailTestOnAssert(const wxString& file, int line, const wxString& function,
                      const wxString& condition, const wxString& message)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << condition << "\" failed in " << function << ": " << message;
}

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxSetAssertHandler(FailTestOnAssert);
        // The windows that real keys and clicks reach are this process's own:
        // their events are dispatched while the input settles.
        SetInputSettling(PumpFor);
        // The toolkit's own log messages would otherwise open a modal box at
        // the next idle time, which nobody answers; the test output keeps them.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // Run the tests once the event loop is running, so that socket waits and
        // nested dispatching behave as in the program.
        CallAfter(
            [this]
            {
                m_result = RUN_ALL_TESTS();
                ExitMainLoop();
            });
        return true;
    }
    int OnExit() override { return m_result; }
    int OnRun() override
    {
        wxApp::OnRun();
        return m_result;
    }

private:
    int m_result = 1;
};
} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
    {
        std::fprintf(stderr, "FATAL: GUI tests need an X display (DISPLAY is not set); "
                             "run them through `make test`, which starts Xvfb.\n");
        return 2;
    }
    return wxEntry(argc, argv);
}
