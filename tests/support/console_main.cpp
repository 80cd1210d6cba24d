// Test programs without a display: the toolkit's base and socket layer only.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/socket.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
    {
        fprintf(stderr, "FATAL: the toolkit failed to initialise\n");
        return 1;
    }
    wxSocketBase::Initialize();
    const int result = RUN_ALL_TESTS();
    wxSocketBase::Shutdown();
    return result;
}
