// config.txt and commands.txt as the constructor reads them: bytes from disk,
// split into lines, then taken as host, port and console word, or as command
// entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <stdlib.h>

#include "config/StartupFiles.h"
#include "games/ConsoleKind.h"

namespace
{
namespace fs = std::filesystem;
using namespace std::string_literals;

// A directory of its own per test, removed afterwards.
class TempDir
{
public:
    // Creates a fresh, uniquely named directory under the system temp directory, so cases never
    // share files.
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "veltrane-startup-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so it needs the writable buffer of pattern; on
        // failure the case stops with an exception instead of using a missing directory.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary directory");
        // Holds the name mkdtemp chose, not the pattern.
        m_path = pattern;
    }
    // Removes the directory together with every file a case wrote into it.
    ~TempDir() { fs::remove_all(m_path); }

    wxString Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode writes the bytes unchanged; the temporary stream is flushed and closed at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return File(name);
    }
    // Builds a path without creating the file, which the "no file" case relies on.
    wxString File(const std::string& name) const { return (m_path / name).string(); }
    wxString Path() const { return m_path.string(); }

private:
    fs::path m_path;
};

struct StartupCase
{
    const char* what;
    // With no bytes nothing is written, and the read is expected to fail.
    std::optional<std::string> bytes; // no file when empty
    wxString host = "", port = "";
    // Compared by address with the kind ReadServerConfig picks.
    const ConsoleKind* kind = &NetportKind(); // anything but a console word
    std::vector<wxString> entries = {};       // the same file read as commands.txt
};

class StartupFileTable : public testing::TestWithParam<StartupCase>
{
};

TEST_P(StartupFileTable, ReadsConfigAndCommands)
{
    const StartupCase& c = GetParam();
    TempDir dir;
    // config.txt either way; in the no-file case the path points at nothing.
    const wxString path = c.bytes ? dir.Write("config.txt", *c.bytes) : dir.File("config.txt");
    // Preset so the check below shows the read replaces the string's content instead of appending
    // to it.
    std::string bytes = "stale";
    // Stops the case if the read's success differs, since the later checks would then see nothing
    // meaningful.
    ASSERT_EQ(ReadFileBytes(path, bytes), c.bytes.has_value());
    if (!c.bytes)
        return;
    EXPECT_EQ(bytes, *c.bytes);
    const std::vector<wxString> lines = SplitTextFileLines(bytes);
    const ServerConfig config = ReadServerConfig(lines);
    EXPECT_EQ(config.host, c.host);
    EXPECT_EQ(config.port, c.port);
    // The word is printed on failure because two pointers alone say nothing.
    EXPECT_EQ(config.kind, c.kind) << config.kind->word;
    // The same lines are read both as config.txt and as commands.txt.
    EXPECT_EQ(CommandEntries(lines), c.entries);
}

// The cases show: the console word must match exactly (capitals or a trailing blank fall back to
// netport); LF, CR LF and lone CR all end lines; a final terminator adds no line but blank lines
// before it do, so "a\n\n\r\n" gives three lines; each command entry is its line plus one space;
// bytes that are not valid UTF-8 map one byte to one character; a UTF-8 mark is dropped; UTF-16
// text with its mark is decoded, a surrogate pair becoming one character.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupFileTable,
    testing::Values(
        StartupCase{.what = "no file", .bytes = std::nullopt},
        StartupCase{.what = "address port rcon",
                    .bytes = "127.0.0.1\n27015\nrcon\n",
                    .host = "127.0.0.1",
                    .port = "27015",
                    .kind = &RConKind(),
                    .entries = {"127.0.0.1 ", "27015 ", "rcon "}},
        StartupCase{.what = "capital RCON",
                    .bytes = "h\n1\nRCON\n",
                    .host = "h",
                    .port = "1",
                    .entries = {"h ", "1 ", "RCON "}},
        StartupCase{.what = "rcon and a blank",
                    .bytes = "h\n1\nrcon \n",
                    .host = "h",
                    .port = "1",
                    .entries = {"h ", "1 ", "rcon  "}},
        StartupCase{.what = "other word",
                    .bytes = "h\n1\nnetport",
                    .host = "h",
                    .port = "1",
                    .entries = {"h ", "1 ", "netport "}},
        StartupCase{.what = "extra lines",
                    .bytes = "h\n1\nrcon\nx\n",
                    .host = "h",
                    .port = "1",
                    .kind = &RConKind(),
                    .entries = {"h ", "1 ", "rcon ", "x "}},
        StartupCase{.what = "CR LF",
                    .bytes = "h\r\n1\r\nrcon\r\n",
                    .host = "h",
                    .port = "1",
                    .kind = &RConKind(),
                    .entries = {"h ", "1 ", "rcon "}},
        StartupCase{.what = "lone CR",
                    .bytes = "h\r1\rrcon",
                    .host = "h",
                    .port = "1",
                    .kind = &RConKind(),
                    .entries = {"h ", "1 ", "rcon "}},
        StartupCase{.what = "two lines",
                    .bytes = "h\n1\n",
                    .host = "h",
                    .port = "1",
                    .entries = {"h ", "1 "}},
        StartupCase{.what = "empty middle line",
                    .bytes = "status\n\nkick\n",
                    .host = "status",
                    .port = "",
                    .entries = {"status ", " ", "kick "}},
        StartupCase{.what = "blank lines at the end",
                    .bytes = "a\n\n\r\n",
                    .host = "a",
                    .port = "",
                    .entries = {"a ", " ", " "}},
        StartupCase{.what = "empty file", .bytes = "", .host = "", .port = "", .entries = {}},
        StartupCase{.what = "valid UTF-8",
                    .bytes = "h\xC3\xB6st\n",
                    .host = wxString::FromUTF8("h\xC3\xB6st"),
                    .port = "",
                    .entries = {wxString::FromUTF8("h\xC3\xB6st ")}},
        StartupCase{.what = "invalid UTF-8 byte for byte",
                    .bytes = "h\xF6st\n1\xFF\n",
                    .host = wxString(L"h\u00F6st"),
                    .port = wxString(L"1\u00FF"),
                    .entries = {wxString(L"h\u00F6st "), wxString(L"1\u00FF ")}},
        // As Windows editors save "UTF-8" and "Unicode", with CR LF.
        StartupCase{.what = "UTF-8 with its mark",
                    .bytes = "\xEF\xBB\xBF"
                             "127.0.0.1\r\n27015\r\nrcon\r\n",
                    .host = "127.0.0.1",
                    .port = "27015",
                    .kind = &RConKind(),
                    .entries = {"127.0.0.1 ", "27015 ", "rcon "}},
        StartupCase{.what = "UTF-16 LE with its mark",
                    .bytes = "\xFF\xFEh\0\xF6\0\r\0\n\0001\0\r\0\n\0r\0c\0o\0n\0\r\0\n\0"s,
                    .host = wxString(L"h\u00F6"),
                    .port = "1",
                    .kind = &RConKind(),
                    .entries = {wxString(L"h\u00F6 "), "1 ", "rcon "}},
        StartupCase{.what = "UTF-16 BE with its mark, a character beyond the basic plane",
                    .bytes = "\xFE\xFF\0h\0\r\0\n\0002\0\n\0r\0c\0o\0n\0\n\xD8\x3D\xDE\x00"s,
                    .host = "h",
                    .port = "2",
                    .kind = &RConKind(),
                    .entries = {"h ", "2 ", "rcon ", wxString::FromUTF8("\xF0\x9F\x98\x80 ")}}));

// Whatever games are described, the third line picks the one it names.
TEST(StartupFiles, EveryConsoleWordPicksItsKind)
{
    // Guards the loop: an empty list would pass without checking anything.
    ASSERT_FALSE(ConsoleKinds().empty());
    for (const ConsoleKind* kind : ConsoleKinds())
    {
        const ServerConfig config = ReadServerConfig({"192.0.2.10", "27015", kind->word});
        EXPECT_EQ(config.kind, kind) << kind->word;
        // A word already all in capitals, or with no letters, is skipped, since its capital form
        // is the word itself.
        const wxString upper = wxString(kind->word).Upper();
        if (upper == kind->word)
            continue;
        // Word matching is expected to be case-sensitive: the capital form falls back to netport.
        EXPECT_EQ(ReadServerConfig({"192.0.2.10", "27015", upper}).kind, &NetportKind())
            << kind->word << " in capitals";
    }
}

TEST(StartupFiles, DirectoryIsNotAFile)
{
    TempDir dir;
    std::string bytes;
    // A directory exists but is no file, and the read is expected to fail.
    EXPECT_FALSE(ReadFileBytes(dir.Path(), bytes));
}

TEST(StartupFiles, ReadsLargeFileWhole)
{
    TempDir dir;
    // 50 << 20 is 52,428,800 bytes, enough to catch a read that stops after one buffer.
    std::string big(50 << 20, 'x');
    // Every 4099th byte gets i % 251, starting with a zero byte at index 0; the odd stride puts
    // the marks at shifting offsets, so lost, repeated or reordered chunks change the content.
    for (size_t i = 0; i < big.size(); i += 4099)
        big[i] = static_cast<char>(i % 251);
    const wxString path = dir.Write("commands.txt", big);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // Compared with == inside EXPECT_TRUE, so a failure does not print two 50 MB strings.
    EXPECT_TRUE(bytes == big);
}

TEST(StartupFiles, StartupDirectoryIsExecutableDirectory)
{
    // On Linux /proc/self/exe links to the running executable; its parent is the directory
    // expected.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(StartupDirectory(), wxString(exe.parent_path().string()));
}
} // namespace
