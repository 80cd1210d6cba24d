#include <gtest/gtest.h>
#include <wx/version.h>

#include "console/About.h"

TEST(About, MessageIsTheDescriptionThenOneEmptyLineThenTheBuildInfo)
{
    const wxString expected = "rcon and telnet console replacement\n"
                              "for Source engine dedicated servers\n"
                              "created by the Veltrane developers\n"
                              "uses code by the wxWidgets project\n"
                              "further information available at\n"
                              "README.md (shipped with the program)\n"
                              "\n" +
                              BuildInfoText();
    EXPECT_EQ(expected, AboutMessage());
    EXPECT_TRUE(AboutMessage().EndsWith("\n\n" + BuildInfoText()));
    EXPECT_FALSE(AboutMessage().EndsWith("\n"));
    EXPECT_FALSE(AboutMessage().Contains("\n\n\n"));
}

TEST(About, BuildInfoRunsTheToolkitVersionPlatformAndCharacterSetTogether)
{
    EXPECT_EQ(wxString(wxVERSION_STRING) + "-Linux GTK 3-Unicode build", BuildInfoText());
    EXPECT_FALSE(BuildInfoText().Contains("\n"));
}

TEST(About, CaptionIsTheShortTitleWithoutACatalogue)
{
    EXPECT_EQ("Veltrane", AboutCaption());
}
