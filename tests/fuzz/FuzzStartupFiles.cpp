// A start-up file of any bytes, read as config.txt and as commands.txt: the
// lines hold no line ends, joined again they give the text back, and every
// line becomes exactly one command entry.
#include "tests/fuzz/FuzzCheck.h"

#include "console/StartupFiles.h"
#include "net/TextCodec.h"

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = FuzzBytes(data, size);
    const std::vector<wxString> lines = SplitTextFileLines(bytes);
    FUZZ_CHECK(lines.empty() == bytes.empty());
    for (const wxString& line : lines)
        FUZZ_CHECK(line.find_first_of("\r\n") == wxString::npos);
    FUZZ_CHECK(Joined(lines) == WithPlainLineEnds(FromFileBytes(bytes)));

    const ServerConfig config = ReadServerConfig(lines);
    FUZZ_CHECK(config.host == (lines.size() > 0 ? lines[0] : wxString()));
    FUZZ_CHECK(config.port == (lines.size() > 1 ? lines[1] : wxString()));
    FUZZ_CHECK(config.rconMode == (lines.size() > 2 && lines[2] == "rcon"));

    const std::vector<wxString> entries = CommandEntries(lines);
    FUZZ_CHECK(entries.size() == lines.size());
    for (size_t i = 0; i < entries.size(); ++i)
        FUZZ_CHECK(entries[i] == lines[i] + " ");
    return 0;
}
