// What veltrane.exe is made of, read with MinGW's objdump: a 64-bit GUI
// program that needs no DLL beyond those Windows ships, whose first icon group
// is "aaaa". And the zip a Windows user unpacks (make dist): its files, and
// the manifest, version information and icons of the program in it, read
// from its bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"
#include "tests/desktop/Launcher.h"
#include "tests/wine/PeResources.h"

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

TEST(WindowsExecutable, GuiProgramOfWindowsDllsOnlyWithIconGroupAaaaFirst)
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
}

namespace
{
namespace fs = std::filesystem;

const std::string VERSION = VELTRANE_PROJECT_VERSION;

// The version as Windows' version fields hold it: four numbers, the missing
// ones 0 ("1.0" is 1, 0, 0, 0).
std::array<uint16_t, 4> VersionNumbers(const std::string& dotted)
{
    std::array<uint16_t, 4> numbers = {};
    std::istringstream parts(dotted);
    std::string part;
    for (size_t i = 0; i < numbers.size() && std::getline(parts, part, '.'); ++i)
        numbers[i] = static_cast<uint16_t>(std::stoi(part));
    return numbers;
}

std::string Dotted(const std::array<uint16_t, 4>& numbers)
{
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." +
           std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
}

// The resources of `type` (a number), in the order of the tree.
std::vector<PeResource> OfType(const std::vector<PeResource>& resources, int type)
{
    std::vector<PeResource> found;
    for (const PeResource& resource : resources)
        if (resource.type == "#" + std::to_string(type))
            found.push_back(resource);
    return found;
}

constexpr int RT_ICON = 3;
constexpr int RT_GROUP_ICON = 14;
constexpr int RT_VERSION = 16;
constexpr int RT_MANIFEST = 24;

// `make dist`'s zip, packed by CPack from the cross build into a folder of
// the test and unpacked beside it.
class WindowsZip : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(JoinWineSession(), "");
        m_dir = MakeTempDir("veltrane-zip");
        ASSERT_FALSE(m_dir.empty());
        std::string log;
        ASSERT_TRUE(
            RunCommand({"cpack", "--config", WindowsBuild() + "/CPackConfig.cmake", "-B", m_dir},
                       &log, "", 120000))
            << log;
        m_zip = m_dir + "/veltrane-" + VERSION + "-windows-x64.zip";
        ASSERT_TRUE(fs::exists(m_zip)) << "no " << m_zip << "; cpack wrote:\n" << log;
        ASSERT_TRUE(RunCommand({"unzip", "-q", m_zip, "-d", m_dir + "/unpacked"}));
        m_resources = ReadPeResources(FileContents(m_dir + "/unpacked/veltrane.exe"));
        ASSERT_FALSE(m_resources.empty()) << "no resources in the zip's veltrane.exe";
    }

    void TearDown() override
    {
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }

    std::string m_dir;
    std::string m_zip;
    std::vector<PeResource> m_resources;
};
} // namespace

TEST_F(WindowsZip, HoldsTheProgramTheReadmeAndTheStartupFileExamplesAtItsTop)
{
    std::string listing;
    ASSERT_TRUE(RunCommand({"unzip", "-Z1", m_zip}, &listing));
    std::set<std::string> names;
    std::istringstream lines(listing);
    for (std::string name; std::getline(lines, name);)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"README.txt", "commands.txt", "config.example.txt",
                                            "servers.example.txt", "veltrane.exe"}));

    // The examples keep names the program does not read; each is the file of
    // the source tree, byte for byte.
    const std::string resources = std::string(VELTRANE_SOURCE_DIR) + "/resources/";
    for (const char* name : {"commands.txt", "config.example.txt", "servers.example.txt"})
    {
        const std::string shipped = FileContents(resources + name);
        EXPECT_FALSE(shipped.empty()) << name;
        EXPECT_EQ(FileContents(m_dir + "/unpacked/" + name), shipped) << name;
    }
    EXPECT_EQ(FileContents(m_dir + "/unpacked/README.txt"),
              FileContents(std::string(VELTRANE_SOURCE_DIR) + "/README.md"));
}

TEST_F(WindowsZip, ManifestDeclaresPerMonitorDpiAwarenessWindows7To11AndTheRelease)
{
    const std::vector<PeResource> manifests = OfType(m_resources, RT_MANIFEST);
    ASSERT_EQ(manifests.size(), 1u) << "the program has one manifest, ours";
    EXPECT_EQ(manifests[0].name, "#1") << "the manifest Windows reads when it starts a program";
    const std::string& manifest = manifests[0].data;

    const std::vector<std::string> declared = {
        // The release, on the 64-bit architecture the program is built for.
        "<assemblyIdentity version=\"" + Dotted(VersionNumbers(VERSION)) +
            "\" processorArchitecture=\"amd64\" name=\"Veltrane\" type=\"win32\"/>",
        // Version 6 of the common controls.
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        // DPI awareness per monitor, V2 first; older systems read dpiAware.
        ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true/pm</dpiAware>",
        // Windows 7, 8, 8.1, 10 and 11.
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",
        "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>",
        "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"};
    for (const std::string& declaration : declared)
        EXPECT_NE(manifest.find(declaration), std::string::npos) << declaration;
}

TEST_F(WindowsZip, VersionInformationNamesTheReleaseTheProductAndTheCopyright)
{
    const std::vector<PeResource> versions = OfType(m_resources, RT_VERSION);
    ASSERT_EQ(versions.size(), 1u);
    const VersionInfo info = ReadVersionInfo(versions[0].data);
    ASSERT_TRUE(info.valid) << "no fixed version in the version resource";
    const std::array<uint16_t, 4> numbers = VersionNumbers(VERSION);
    EXPECT_EQ(info.fileVersion, numbers);
    EXPECT_EQ(info.productVersion, numbers);

    // The copyright line as the Debian package states it.
    std::string copyright;
    std::istringstream lines(
        FileContents(std::string(VELTRANE_SOURCE_DIR) + "/resources/linux/copyright"));
    for (std::string line; copyright.empty() && std::getline(lines, line);)
        if (line.rfind("Copyright: ", 0) == 0)
            copyright = line.substr(11);
    ASSERT_FALSE(copyright.empty());

    const auto description = info.strings.find("FileDescription");
    EXPECT_TRUE(description != info.strings.end() && !description->second.empty())
        << "no file description";
    const std::map<std::string, std::string> expected = {
        {"FileVersion", VERSION},
        {"ProductVersion", VERSION},
        {"ProductName", "Veltrane"},
        {"OriginalFilename", "veltrane.exe"},
        {"LegalCopyright", "Copyright " + copyright}};
    for (const auto& [name, value] : expected)
    {
        const auto found = info.strings.find(name);
        EXPECT_TRUE(found != info.strings.end() && found->second == value)
            << name << " is \"" << (found == info.strings.end() ? "(none)" : found->second)
            << "\", not \"" << value << "\"";
    }
}

TEST_F(WindowsZip, IconGroupAaaaHoldsTheSizesWindowsPicksFromOnHighDpiScreens)
{
    const std::vector<PeResource> groups = OfType(m_resources, RT_GROUP_ICON);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].name, "AAAA") << "the shell shows the first icon group";
    const std::vector<GroupIcon> icons = ReadGroupIcons(groups[0].data);

    // 32 first: what a program asks for by default; then from small to large.
    std::vector<int> sizes;
    for (const GroupIcon& icon : icons)
    {
        sizes.push_back(icon.width);
        EXPECT_EQ(icon.height, icon.width);
        EXPECT_EQ(icon.bitCount, 32) << icon.width;
        // Each entry names an icon image of the size the entry states.
        bool stored = false;
        for (const PeResource& image : OfType(m_resources, RT_ICON))
            stored = stored || (image.name == "#" + std::to_string(icon.iconId) &&
                                image.data.size() == icon.bytes);
        EXPECT_TRUE(stored) << "no icon image " << icon.iconId << " of " << icon.bytes << " bytes";
    }
    EXPECT_EQ(sizes, (std::vector<int>{32, 16, 20, 24, 40, 48, 64, 256}));
}
