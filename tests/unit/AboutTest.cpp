/*
 * Pins the About dialog's text, caption and build string to literal expectations, with the toolkit
 * version taken from its own macro.
 */
#include <gtest/gtest.h>
#include <wx/version.h>

#include "controller/About.h"

// The build information as the toolkit names itself on this platform.
const wxString LINUX_BUILD_INFO = wxString(wxVERSION_STRING) + "-Linux GTK 3-Unicode build";
// The last line: the program, the version the build carries, the toolkit.
const wxString VERSION_LINE = wxString("Veltrane ") + VELTRANE_PROJECT_VERSION + ", " + LINUX_BUILD_INFO;

TEST(About, MessageIsTheDescriptionThenOneEmptyLineThenTheVersionAndBuildInfo)
{
    const wxString expected = "rcon and telnet console replacement\n"
                              "for Source engine and other game servers\n"
                              "created by the Veltrane developers\n"
                              "uses code by the wxWidgets project\n"
                              "further information available at\n"
                              "README.md (shipped with the program)\n"
                              "\n" +
                              VERSION_LINE;
    // The exact comparison already covers them, but the next two checks name a trailing line feed
    // or two empty lines in a row in the failure output.
    EXPECT_EQ(expected, AboutMessage());
    EXPECT_FALSE(AboutMessage().EndsWith("\n"));
    EXPECT_FALSE(AboutMessage().Contains("\n\n\n"));
}

TEST(About, BuildInfoRunsTheToolkitVersionPlatformAndCharacterSetTogether)
{
    EXPECT_EQ(LINUX_BUILD_INFO, BuildInfoText());
    // The build info must fit on the single last line of the message.
    EXPECT_FALSE(BuildInfoText().Contains("\n"));
}

TEST(About, CaptionIsTheShortTitleWithoutACatalogue)
{
    // The caption is plain text, with no translation lookup involved.
    EXPECT_EQ("Veltrane", AboutCaption());
}
