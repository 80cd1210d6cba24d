// A start-up file of any bytes, read as config.txt, as commands.txt and as
// servers.txt: the lines hold no line ends, joined again they give the text
// back, the third line names a console kind or means netport, every line
// becomes exactly one command entry, and every listed server is whole.
#include "tests/fuzz/FuzzCheck.h"

#include "config/ServerList.h"
#include "config/StartupFiles.h"
#include "games/ConsoleKind.h"
#include "text/TextCodec.h"

namespace
{
// The decoded text with every line end written as one LF and no final one.
wxString WithPlainLineEnds(wxString text)
{
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    if (text.EndsWith("\n"))
        text.RemoveLast();
    return text;
}

wxString Joined(const std::vector<wxString>& lines)
{
    wxString text;
    for (size_t i = 0; i < lines.size(); ++i)
        text << (i ? "\n" : "") << lines[i];
    return text;
}

// The kind whose word the line is exactly; netport for any other line.
const ConsoleKind* KindNamedBy(const std::vector<wxString>& lines)
{
    if (lines.size() > 2)
        for (const ConsoleKind* kind : ConsoleKinds())
            if (lines[2] == kind->word)
                return kind;
    return &NetportKind();
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

void CheckServerList(const std::vector<wxString>& lines)
{
    const ServerList list = ReadServerList(lines);
    FUZZ_CHECK(list.servers.size() <= MAX_LISTED_SERVERS);
    FUZZ_CHECK(list.servers.size() + list.skippedLines <= lines.size());
    FUZZ_CHECK((list.skippedLines == 0) == (list.firstSkippedLine == 0));
    FUZZ_CHECK(list.firstSkippedLine <= lines.size());
    FUZZ_CHECK(SkippedServerLinesText(list).empty() == (list.skippedLines == 0));
    for (size_t i = 0; i < list.servers.size(); ++i)
    {
        const ListedServer& server = list.servers[i];
        FUZZ_CHECK(server.kind != nullptr);
        for (const wxString* field : {&server.host, &server.port, &server.name})
        {
            FUZZ_CHECK(!field->empty());
            FUZZ_CHECK(!IsBlank((*field)[0]) && !IsBlank(field->Last()));
        }
        FUZZ_CHECK(server.host.find_first_of(" \t") == wxString::npos);
        FUZZ_CHECK(server.port.find_first_of(" \t") == wxString::npos);
        // The only tab of a menu entry starts its key, which the first nine have.
        const wxString label = ServerMenuLabel(server, i);
        const size_t tab = label.find('\t');
        if (i < SERVERS_WITH_KEYS)
            FUZZ_CHECK(tab == label.length() - 7 && label.Mid(tab + 1, 5) == "Ctrl+");
        else
            FUZZ_CHECK(tab == wxString::npos);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = FuzzBytes(data, size);
    const std::vector<wxString> lines = SplitTextFileLines(bytes);
    // A file of a byte-order mark alone holds no text, and so no line.
    const wxString text = FromFileBytes(bytes);
    FUZZ_CHECK(lines.empty() == text.empty());
    for (const wxString& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == wxString::npos);
    FUZZ_CHECK(Joined(lines) == WithPlainLineEnds(text));

    const ServerConfig config = ReadServerConfig(lines);
    FUZZ_CHECK(config.host == (lines.size() > 0 ? lines[0] : wxString()));
    FUZZ_CHECK(config.port == (lines.size() > 1 ? lines[1] : wxString()));
    FUZZ_CHECK(config.kind == KindNamedBy(lines));

    const std::vector<wxString> entries = CommandEntries(lines);
    FUZZ_CHECK(entries.size() == lines.size());
    for (size_t i = 0; i < entries.size(); ++i)
        FUZZ_CHECK(entries[i] == lines[i] + " ");

    CheckServerList(lines);
    return 0;
}
