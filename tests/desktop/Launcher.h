#pragma once
// How a desktop test gets the program onto the screen: where its executable
// comes from, the command that starts it, and the reader that reads its
// window back. The launcher is the only difference between a Linux test and
// its Wine twin.

#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/WindowView.h"

class Launcher
{
public:
    struct Installed
    {
        std::string executable;
        std::string startupFolder; // where it reads config.txt and commands.txt
    };

    virtual ~Launcher() = default;

    // The name of the suite: the folder of its screenshots under artifacts/,
    // and the name of its password in tests/test-passwords.txt.
    virtual std::string Name() const = 0;
    // What this machine lacks to start the program this way; empty when it
    // lacks nothing. Called once before anything else.
    virtual std::string Missing() = 0;
    // Puts the program into `folder` (new and empty); an empty executable
    // when it could not.
    virtual Installed Install(const std::string& folder) = 0;
    virtual std::vector<std::string> Command(const std::string& executable) const = 0;
    virtual const WindowReader& Reader() const = 0;
    // How long a step of the program (a window, a log line, a fact of the
    // window) is waited for, and how long its start.
    virtual int Patience() const = 0;
    virtual int StartPatience() const { return Patience(); }
    // Under Wine a closed dialog hands the activation back to its owner a
    // moment later, and an X focus given before then is taken back.
    virtual bool ActivatesOwnerLate() const { return false; }
};

// The program of this build, copied into the test's folder and started as it
// is, its window read through the accessibility interface.
class NativeLauncher : public Launcher
{
public:
    std::string Name() const override { return "e2e"; }
    std::string Missing() override { return std::string(); }
    Installed Install(const std::string& folder) override;
    std::vector<std::string> Command(const std::string& executable) const override;
    const WindowReader& Reader() const override { return m_reader; }
    int Patience() const override { return 10000; }

private:
    AccessibilityReader m_reader;
};

// veltrane.exe of the cross build, copied into the test's folder and started
// by Wine in the run's Wine session (tests/wine/wine-session), its window read
// through its window messages.
class WineLauncher : public Launcher
{
public:
    // `dpi`: the screen resolution the session's prefix gives the programs it
    // starts from then on (96 is 100 %, 144 is 150 %). Every Wine test sets
    // its own, so one that ends early leaves no other at the wrong one.
    explicit WineLauncher(int dpi = 96) : m_dpi(dpi) {}
    std::string Name() const override { return "wine"; }
    std::string Missing() override;
    Installed Install(const std::string& folder) override;
    std::vector<std::string> Command(const std::string& executable) const override;
    const WindowReader& Reader() const override { return *m_reader; }
    int Patience() const override { return 15000; }
    // Wine starts a program in a second or two once its prefix is up; the
    // first start of a run also loads the prefix's registry.
    int StartPatience() const override { return 60000; }
    bool ActivatesOwnerLate() const override { return true; }

private:
    int m_dpi;
    std::string m_windowsBuild;
    std::unique_ptr<WindowMessageReader> m_reader;
};

// Takes on the run's Wine session (tests/wine/wine-session, made by the Wine
// tests' CTest fixture): its display, Wine prefix and cross build. Returns
// what is missing, or nothing.
std::string JoinWineSession();

// The folder of the cross build, veltrane.exe and window-reader.exe in it;
// known once the Wine session is joined.
std::string WindowsBuild();
