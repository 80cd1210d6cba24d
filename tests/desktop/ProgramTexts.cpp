/*
 * Holds the window titles and dialog captions the tests wait for, builds config.txt texts from
 * host, port and mode, and checks a text for any password a test typed.
 */
#include "tests/desktop/ProgramTexts.h"

#include <gtest/gtest.h>

const char* const MAIN_TITLE = "Veltrane";
const char* const MAIN_TITLE_RCON = "Veltrane (rcon Mode)";
const char* const PASSWORD_DIALOG = "";
const char* const MODE_DIALOG = "No config file";
const char* const HOST_DIALOG = "No config file";
const char* const PORT_DIALOG = "No config File";

std::string ConfigText(const std::string& host, int port, const std::string& mode,
                       const std::string& afterPort)
{
    // For example ConfigText("h", 5000, "rcon", " # note") gives "h\n5000 # note\nrcon\n": the
    // note stays on the port's line and every line, the last included, ends in a newline.
    return host + "\n" + std::to_string(port) + afterPort + "\n" + mode + "\n";
}

std::string ConfigText(int port, const std::string& mode, const std::string& afterPort)
{
    return ConfigText("127.0.0.1", port, mode, afterPort);
}

bool ExpectNoSecretIn(const std::string& text, const std::vector<std::string>& secrets,
                      const std::string& where)
{
    bool clean = true;
    // Every secret is checked, with no stop at the first hit, so each password found in the text
    // adds its own failure.
    for (const std::string& secret : secrets)
    {
        const bool found = text.find(secret) != std::string::npos;
        EXPECT_FALSE(found) << "a password in " << where;
        clean = clean && !found;
    }
    return clean;
}
