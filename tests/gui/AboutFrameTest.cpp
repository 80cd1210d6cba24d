// The About box: its message and caption, and that it touches nothing else.
#include "controller/About.h"
#include "tests/gui/ControllerFixture.h"

TEST_F(ControllerTest, AboutShowsTheDescriptionAndChangesNothing)
{
    FrameProbe& frame = MakeFrame();
    frame.m_argumentText->ChangeValue("typed");
    frame.Menu(ID_MENU_ABOUT);
    ASSERT_EQ(m_dialogs.asked.size(), 1u);
    EXPECT_EQ(m_dialogs.asked[0].kind, "message");
    EXPECT_EQ(m_dialogs.asked[0].message, AboutMessage());
    EXPECT_TRUE(m_dialogs.asked[0].message.StartsWith("rcon and telnet console replacement\n"));
    EXPECT_EQ(m_dialogs.asked[0].caption, "Veltrane");
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(frame.m_argumentText->GetValue(), "typed");
}
