#pragma once
// The optional start-up files beside the executable: config.txt (host, port,
// console word), commands.txt (the command words of the command box), and the
// reading of any text file the user wrote (servers.txt is ServerList.h).

#include <wx/string.h>

#include <limits>
#include <string>
#include <vector>

struct ConsoleKind;

struct ServerConfig
{
    wxString host;
    wxString port;
    const ConsoleKind* kind = nullptr; // never null once read
};

// The command box holds at most this many entries: GTK's combo box takes time
// that grows with the square of its entries (20 000 take minutes), and no
// admin picks from a longer list. Lines after these are not read.
constexpr size_t MAX_COMMAND_ENTRIES = 1000;

// Lines split as a text file reader does: LF, CR LF or a lone CR end a line,
// line ends are not part of it, nothing is trimmed, and a final line without
// an end still counts. The bytes are decoded as UTF-8, else byte for byte.
// At most `maxLines` lines are taken.
std::vector<wxString> SplitTextFileLines(const std::string& bytes,
                                         size_t maxLines = std::numeric_limits<size_t>::max());

// Lines 1 to 3; a line the file does not have counts as empty. The third line
// is a console word ("rcon", "minecraft"), matched exactly; anything else
// means the netport console.
ServerConfig ReadServerConfig(const std::vector<wxString>& lines);

// Each line followed by one space, empty lines included.
std::vector<wxString> CommandEntries(const std::vector<wxString>& lines);

// Reads a whole file; false when it is missing or cannot be read as a file.
bool ReadFileBytes(const wxString& path, std::string& bytes);

// The directory of the running executable, without a trailing separator.
wxString StartupDirectory();
