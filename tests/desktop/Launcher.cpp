/*
 * Implements the two launchers and joining the Wine session. The native launcher copies this
 * build's program. In Missing, the Wine launcher joins the session's environment, creates its
 * window reader and sets the prefix's resolution; it then copies the cross build's executable and
 * starts it through wine.
 */
#include "tests/desktop/Launcher.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tests/desktop/ChildProcess.h"
#include "tests/desktop/Files.h"

namespace
{
namespace fs = std::filesystem;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A copy, not a link: the program finds its start-up files beside the path
// /proc/self/exe names (or Windows' module path), which is a link's target.
Launcher::Installed CopyInto(const std::string& folder, const fs::path& program)
{
    const fs::path executable = fs::path(folder) / program.filename();
    std::error_code error;
    // copy_file with default options reports an error when the target exists, so Install relies on
    // a fresh folder. The error becomes an empty executable, while the folder is still returned.
    fs::copy_file(program, executable, error);
    return {error ? std::string() : executable.string(), folder};
}
} // namespace

std::string JoinWineSession()
{
    const std::string session = Environment("VELTRANE_WINE_SESSION");
    // Variables are set before they are checked, so WINEPREFIX and VELTRANE_WINDOWS_BUILD may come
    // from the session's file. Lines without '=' are skipped, and existing variables are
    // overwritten.
    std::istringstream entries(FileContents(session + "/environment"));
    std::string entry;
    while (std::getline(entries, entry))
    {
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    if (session.empty() || Environment("WINEPREFIX").empty() || WindowsBuild().empty())
        return "no Wine session: the Wine tests run through CTest (make test-wine), whose "
               "fixture makes one";
    return std::string();
}

std::string WindowsBuild()
{
    return Environment("VELTRANE_WINDOWS_BUILD");
}

Launcher::Installed NativeLauncher::Install(const std::string& folder)
{
    return CopyInto(folder, VELTRANE_PROGRAM_PATH);
}

std::vector<std::string> NativeLauncher::Command(const std::string& executable) const
{
    return {executable};
}

std::string WineLauncher::Missing()
{
    const std::string missing = JoinWineSession();
    if (!missing.empty())
        return missing;
    // m_windowsBuild and m_reader are set only here, so Install and Reader depend on Missing
    // having got past the session check.
    m_windowsBuild = WindowsBuild();
    m_reader = std::make_unique<WindowMessageReader>(
        (fs::path(m_windowsBuild) / "window-reader.exe").string());
    // Wine reads the resolution when a program starts, the reader's included.
    if (!RunCommand({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                     "REG_DWORD", "/d", std::to_string(m_dpi), "/f"},
                    nullptr, "", 60000))
        return "the Wine prefix's resolution could not be set to " + std::to_string(m_dpi) + " DPI";
    return std::string();
}

Launcher::Installed WineLauncher::Install(const std::string& folder)
{
    return CopyInto(folder, fs::path(m_windowsBuild) / "veltrane.exe");
}

std::vector<std::string> WineLauncher::Command(const std::string& executable) const
{
    return {"wine", executable};
}
