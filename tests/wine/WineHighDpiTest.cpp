// The Windows program at 100 % and 150 % (the Wine prefix at 96 and 144 DPI):
// the 600 x 500 window in device-independent pixels, every control inside its
// group and the window and none over another, every caption whole, and the
// player drop-down drawn as a field rather than a solid block; and a whole
// rcon session at 150 %.
#include "tests/desktop/ProgramFixture.h"
#include "tests/wine/LayoutChecks.h"

namespace
{
constexpr int HIGH_DPI = 144;

class WineLayout : public WineProgramTest, public testing::WithParamInterface<int>
{
protected:
    WineLayout() : WineProgramTest({}, GetParam()) {}
};

class WineHighDpi : public WineProgramTest
{
protected:
    WineHighDpi() : WineProgramTest({}, HIGH_DPI) {}
};
} // namespace

TEST_P(WineLayout, WindowScalesEveryControlFitsAndTheEmptyPlayerListIsAField)
{
    const int dpi = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartProgram({}, MAIN_TITLE));
    const WindowView view = View();
    EXPECT_EQ(view.dpi, dpi);
    // The frame, its own decorations included.
    EXPECT_EQ(view.box.width, dpi == HIGH_DPI ? 900 : 600);
    EXPECT_EQ(view.box.height, dpi == HIGH_DPI ? 750 : 500);
    // A label is exactly as wide as its text: the reader measures texts in the
    // font the program draws them with.
    EXPECT_EQ(view.hostnameLabel.box.width, view.hostnameLabel.textWidth);

    ExpectEveryControlInPlace(view);
    ExpectEveryCaptionWhole(view);
    EXPECT_TRUE(view.playerList.items.empty());
    ExpectPlayerListDrawnAsField(view);
}

INSTANTIATE_TEST_SUITE_P(Dpi, WineLayout, testing::Values(96, HIGH_DPI),
                         [](const testing::TestParamInfo<int>& info)
                         { return "At" + std::to_string(info.param) + "Dpi"; });

TEST_F(WineHighDpi, RConSessionFillsTheWindowInPlaceAndAltF4EndsIt)
{
    ASSERT_NO_FATAL_FAILURE(
        StartProgram({ConfigText(m_server.RConPort(), "rcon"), "status\n"}, MAIN_TITLE_RCON));
    PressOnMain("F3");
    ASSERT_NO_FATAL_FAILURE(EnterPassword(m_server.Password()));
    ASSERT_TRUE(WaitForLogLine(LogLineForRConAuth(1, m_server.Password(), true)));
    EXPECT_TRUE(WaitForStatusLine("RCON connected."));

    PressOnMain("F5");
    EXPECT_TRUE(WaitForLogLine(LogLineForRConCommand(2, "status")));
    EXPECT_TRUE(
        WaitUntilShown([](const WindowView& shown)
                       { return shown.sendButton.enabled && !shown.playerList.items.empty(); }));
    const WindowView view = View();
    EXPECT_EQ(view.box.width, 900);
    EXPECT_EQ(view.hostnameLabel.text, "hostname: Veltrane Test Server");
    EXPECT_EQ(view.mapLabel.text.rfind("map     : de_dust2", 0), 0u) << view.mapLabel.text;
    EXPECT_EQ(view.playersLabel.text.rfind("players : 5 (", 0), 0u) << view.playersLabel.text;
    EXPECT_EQ(view.playerList.items.size(), 4u);
    // The longer texts still fit, and the list, filled, is still a field.
    ExpectEveryControlInPlace(view);
    ExpectEveryCaptionWhole(view);
    EXPECT_EQ(view.playerList.selected, -1);
    ExpectPlayerListDrawnAsField(view);

    ExpectCleanExit(QuitWithAltF4(), "Alt+F4");
}
