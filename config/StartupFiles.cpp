#include "config/StartupFiles.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <fstream>

#include "games/ConsoleKind.h"
#include "text/TextCodec.h"

namespace
{
// The line at `index`, or the empty text for a line the file does not have.
wxString LineOrEmpty(const std::vector<wxString>& lines, size_t index)
{
    return index < lines.size() ? lines[index] : wxString();
}
} // namespace

std::vector<wxString> SplitTextFileLines(const std::string& bytes, size_t maxLines)
{
    // Decoding the whole file at once keeps a multi-byte character whole; line
    // ends are plain ASCII and come through decoding unchanged.
    const std::wstring text = FromFileBytes(bytes).ToStdWstring();
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < maxLines)
    {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        lines.emplace_back(text.data() + start, end - start);
        start = end + 1;
        if (end < text.size() && text[end] == L'\r' && start < text.size() && text[start] == L'\n')
            ++start;
    }
    return lines;
}

ServerConfig ReadServerConfig(const std::vector<wxString>& lines)
{
    ServerConfig config;
    config.host = LineOrEmpty(lines, 0);
    config.port = LineOrEmpty(lines, 1);
    const ConsoleKind* kind = FindConsoleKind(LineOrEmpty(lines, 2));
    config.kind = kind ? kind : &NetportKind();
    return config;
}

std::vector<wxString> CommandEntries(const std::vector<wxString>& lines)
{
    // The space lets the command box's text and the argument be joined as they are.
    std::vector<wxString> entries;
    entries.reserve(lines.size());
    for (const wxString& line : lines)
        entries.push_back(line + " ");
    return entries;
}

bool ReadFileBytes(const wxString& path, std::string& bytes)
{
    // Checked first because a directory opens like a file and fails only on reading.
    if (!wxFileName::FileExists(path))
        return false;
    std::ifstream file(path.fn_str(), std::ios::binary);
    if (!file)
        return false;
    bytes.clear();
    char block[64 * 1024];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        bytes.append(block, static_cast<size_t>(file.gcount()));
    return !file.bad();
}

wxString StartupDirectory()
{
    // The executable's own directory, which is not the data directory on Linux.
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}
