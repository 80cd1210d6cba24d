#include "controller/About.h"

#include <wx/intl.h>
#include <wx/version.h>

namespace
{
// Settings of the About text. The program has no public web page, so the
// information line names the README that ships with it.
const char* const ABOUT_GAME = "Source engine and other game";
const char* const ABOUT_AUTHOR = "the Veltrane developers";
const char* const ABOUT_CODE_CREDIT = "the wxWidgets project";
const char* const ABOUT_INFO_PAGE = "README.md (shipped with the program)";

const char* PlatformPart()
{
#if defined(__WXMSW__)
    return "-Windows";
#elif defined(__WXGTK3__)
    return "-Linux GTK 3";
#elif defined(__WXGTK__)
    return "-Linux GTK 2";
#else
    return "-other platform";
#endif
}

const char* CharacterPart()
{
#if wxUSE_UNICODE
    return "-Unicode build";
#else
    return "-ANSI build";
#endif
}
} // namespace

wxString BuildInfoText()
{
    return wxString(wxVERSION_STRING) + PlatformPart() + CharacterPart();
}

wxString VersionLine()
{
    // The version the build carries, as the package and the zip name it.
    return wxString("Veltrane ") + VELTRANE_VERSION + ", " + BuildInfoText();
}

wxString AboutMessage()
{
    wxString message;
    message << "rcon and telnet console replacement\n"
            << "for " << ABOUT_GAME << " servers\n"
            << "created by " << ABOUT_AUTHOR << "\n"
            << "uses code by " << ABOUT_CODE_CREDIT << "\n"
            << "further information available at\n"
            << ABOUT_INFO_PAGE << "\n"
            << "\n"
            << VersionLine();
    return message;
}

wxString AboutCaption()
{
    return wxGetTranslation("Veltrane");
}
