/*
 * Reads the password list once into a map from name to password, then answers lookups by name and
 * checks whether a given password holds one of the listed ones.
 */
#include "tests/desktop/TestPasswords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace
{
const char LIST_PATH[] = VELTRANE_SOURCE_DIR "/tests/test-passwords.txt";

const std::map<std::string, std::string>& Passwords()
{
    // A function-local static, so the file is read once per process; a file that cannot be opened
    // gives an empty map, and every later lookup fails.
    static const std::map<std::string, std::string> passwords = []
    {
        std::map<std::string, std::string> byName;
        std::ifstream list(LIST_PATH);
        std::string line;
        while (std::getline(list, line))
        {
            std::istringstream fields(line);
            std::string name, password;
            // Lines starting with # and lines with fewer than two words are skipped, words after
            // the second are ignored, and a later line with the same name replaces an earlier one.
            if (line.rfind('#', 0) != 0 && fields >> name >> password)
                byName[name] = password;
        }
        return byName;
    }();
    return passwords;
}
} // namespace

std::string TestPassword(const std::string& name)
{
    const auto listed = Passwords().find(name);
    if (listed != Passwords().end())
        return listed->second;
    ADD_FAILURE() << "no password named \"" << name << "\" in " << LIST_PATH;
    return "unlisted-" + name;
}

bool ExpectListedPassword(const std::string& password)
{
    for (const auto& [name, listed] : Passwords())
        if (password.find(listed) != std::string::npos)
            return true;
    ADD_FAILURE() << "a test password missing from " << LIST_PATH
                  << ", where the run's leak scan would look for it";
    return false;
}
