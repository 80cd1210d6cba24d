#pragma once
// The text of the About box: what the program is, who made it, and which
// toolkit build it runs on.

#include <wx/string.h>

// The toolkit's version, platform and character configuration, run together.
wxString BuildInfoText();

// The program's name and version, then BuildInfoText().
wxString VersionLine();

// Six description lines, an empty line, then VersionLine() with no newline after it.
wxString AboutMessage();

// "Veltrane", through the translation lookup.
wxString AboutCaption();
