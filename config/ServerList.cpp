#include "config/ServerList.h"

#include <wx/wxcrt.h>

#include "config/ServerAddress.h"
#include "games/ConsoleKind.h"

namespace
{
const wxString BLANKS = " \t";

// The word that starts at or after `from`, and where the blanks after it end.
wxString TakeWord(const wxString& line, size_t& from)
{
    const size_t start = line.find_first_not_of(BLANKS, from);
    if (start == wxString::npos)
    {
        from = line.length();
        return wxString();
    }
    size_t end = line.find_first_of(BLANKS, start);
    if (end == wxString::npos)
        end = line.length();
    from = end;
    return line.substr(start, end - start);
}

bool IsNote(const wxString& line)
{
    const size_t first = line.find_first_not_of(BLANKS);
    return first == wxString::npos || line[first] == '#';
}

// As config.txt's port line: a service name begins with a letter and is looked
// up when the server is chosen; otherwise the leading digits make the port.
// Port 0 names no server.
bool IsPortWord(const wxString& word)
{
    return wxIsalpha(word[0]) || LeadingPortNumber(word) > 0;
}

bool ReadServerLine(const wxString& line, ListedServer& server)
{
    size_t at = 0;
    server.host = TakeWord(line, at);
    server.port = TakeWord(line, at);
    const wxString mode = TakeWord(line, at);
    const size_t nameStart = line.find_first_not_of(BLANKS, at);
    if (mode.empty() || nameStart == wxString::npos || !IsPortWord(server.port))
        return false;
    server.kind = FindConsoleKind(mode);
    if (!server.kind)
        return false;
    const size_t nameEnd = line.find_last_not_of(BLANKS);
    server.name = line.substr(nameStart, nameEnd + 1 - nameStart);
    return true;
}
} // namespace

ServerList ReadServerList(const std::vector<wxString>& lines)
{
    ServerList list;
    for (size_t i = 0; i < lines.size() && list.servers.size() < MAX_LISTED_SERVERS; ++i)
    {
        if (IsNote(lines[i]))
            continue;
        ListedServer server;
        if (ReadServerLine(lines[i], server))
        {
            list.servers.push_back(server);
            continue;
        }
        if (list.skippedLines++ == 0)
            list.firstSkippedLine = i + 1;
    }
    return list;
}

wxString SkippedServerLinesText(const ServerList& list)
{
    if (list.skippedLines == 0)
        return wxString();
    if (list.skippedLines == 1)
        return wxString::Format(
            "servers.txt: line %zu skipped (host, port, console word, name).",
            list.firstSkippedLine);
    return wxString::Format("servers.txt: %zu lines skipped, the first is line %zu (host, port, "
                            "console word, name).",
                            list.skippedLines, list.firstSkippedLine);
}

wxString ServerMenuLabel(const ListedServer& server, size_t index)
{
    wxString label =
        server.name + "  (" + server.host + ":" + server.port + " " + server.kind->word + ")";
    // A menu takes '&' as the mark of a mnemonic and a tab as the start of the
    // accelerator; the entry shows both as the file wrote them.
    label.Replace("&", "&&");
    label.Replace("\t", " ");
    if (index < SERVERS_WITH_KEYS)
        label += wxString::Format("\tCtrl+%zu", index + 1);
    return label;
}
