// What veltrane.exe is made of, read with MinGW's objdump: a 64-bit GUI
// program that needs no DLL beyond those Windows ships, whose first icon group
// is "aaaa" and whose manifest is resources/veltrane.exe.manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"
#include "tests/desktop/Launcher.h"

namespace
{
// The system's own DLLs that a toolkit program may import.
const std::set<std::string> WINDOWS_DLLS = {
    "advapi32.dll", "bcrypt.dll",  "comctl32.dll", "comdlg32.dll", "crypt32.dll", "dwmapi.dll",
    "gdi32.dll",    "gdiplus.dll", "imm32.dll",    "kernel32.dll", "msimg32.dll", "msvcrt.dll",
    "ntdll.dll",    "ole32.dll",   "oleacc.dll",   "oleaut32.dll", "rpcrt4.dll",  "shell32.dll",
    "shlwapi.dll",  "user32.dll",  "usp10.dll",    "uxtheme.dll",  "version.dll", "winmm.dll",
    "winspool.drv", "ws2_32.dll"};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ProgramPath()
{
    return WindowsBuild() + "/veltrane.exe";
}

// The first entry under the icon-group type (14) of the resource tree, as
// objdump prints it depth first, indented by level after each line's offset:
//   038   Entry: ID: 0x00000e, ...        (a type: three spaces)
//   618    Name Table: ...
//   628     Entry: name: [...]: AAAA, ...  (its first entry)
std::string FirstIconGroupName(const std::string& dump)
{
    std::istringstream lines(dump);
    std::string line;
    bool inGroups = false;
    while (std::getline(lines, line))
    {
        const size_t text = line.find_first_not_of("0123456789abcdef");
        if (text == std::string::npos)
            continue;
        const std::string indented = line.substr(text);
        if (!inGroups)
        {
            inGroups = indented.rfind("   Entry: ID: 0x00000e,", 0) == 0;
            continue;
        }
        if (indented.find("Entry: ") == std::string::npos)
            continue;
        const size_t name = indented.find("]: ");
        if (indented.find("Entry: name: ") == std::string::npos || name == std::string::npos)
            return indented;
        return indented.substr(name + 3, indented.find(',', name) - name - 3);
    }
    return std::string();
}
} // namespace

TEST(WindowsExecutable, GuiProgramOfWindowsDllsOnlyWithIconGroupAaaaFirstAndItsManifest)
{
    ASSERT_EQ(JoinWineSession(), "");
    std::string dump;
    ASSERT_TRUE(RunCommand({"x86_64-w64-mingw32-objdump", "-p", ProgramPath()}, &dump, "", 60000))
        << "objdump could not read " << ProgramPath();

    EXPECT_NE(dump.find("file format pei-x86-64"), std::string::npos);
    EXPECT_NE(dump.find("(Windows GUI)"), std::string::npos) << "not a GUI program";

    std::istringstream lines(dump);
    std::string line;
    std::set<std::string> imported;
    while (std::getline(lines, line))
        if (line.find("DLL Name: ") != std::string::npos)
            imported.insert(Lower(line.substr(line.find("DLL Name: ") + 10)));
    EXPECT_TRUE(imported.count("kernel32.dll"));
    for (const std::string& dll : imported)
        EXPECT_TRUE(WINDOWS_DLLS.count(dll)) << dll << " does not come with Windows";

    EXPECT_EQ(FirstIconGroupName(dump), "AAAA");

    // Resources are stored as they are, so the manifest's text is in the file.
    const std::string manifest =
        FileContents(std::string(VELTRANE_SOURCE_DIR) + "/resources/veltrane.exe.manifest");
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("processorArchitecture=\"amd64\""), std::string::npos);
    EXPECT_NE(FileContents(ProgramPath()).find(manifest), std::string::npos)
        << "the manifest is not in the program";
}
