// On Linux GTK scales the window for a dense screen by itself (GDK_SCALE); the
// sizes the program gives in device-independent pixels must not be scaled a
// second time on top of that.
#include "tests/desktop/ProgramFixture.h"

namespace
{
// The program of this build on a desktop that GTK draws at `scale` times.
class ScaledLauncher : public NativeLauncher
{
public:
    explicit ScaledLauncher(int scale) : m_scale(scale) {}
    std::vector<std::string> Command(const std::string& executable) const override
    {
        return {"env", "GDK_SCALE=" + std::to_string(m_scale), executable};
    }

private:
    int m_scale;
};

struct ScaleCase
{
    int scale;
    int width, height; // of the main window, in the X server's pixels
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << "GDK_SCALE=" << c.scale;
}

class ScaledDesktop : public ProgramFixture, public testing::WithParamInterface<ScaleCase>
{
protected:
    ScaledDesktop() : ProgramFixture(std::make_unique<ScaledLauncher>(GetParam().scale)) {}
};
} // namespace

TEST_P(ScaledDesktop, WindowIsScaledOnce)
{
    const ScaleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, MAIN_TITLE));
    const WindowRect shown = WindowGeometry(m_mainWindow);
    EXPECT_EQ(shown.width, c.width);
    EXPECT_EQ(shown.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDesktop,
                         testing::Values(ScaleCase{.scale = 1, .width = 600, .height = 500},
                                         ScaleCase{.scale = 2, .width = 1200, .height = 1000}),
                         [](const testing::TestParamInfo<ScaleCase>& info)
                         { return "Scale" + std::to_string(info.param.scale); });
