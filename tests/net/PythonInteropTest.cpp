// An independent RCON implementation against the substitute server: Debian's
// python3-rcon authenticates, asks for the status and reads answers that span
// several packets. If both sides agree, the server speaks the protocol as
// other tools understand it, not only as our own client does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/TestServer.h"
#include "tools/testserver/core/HookTexts.h"

namespace
{

const char PASSWORD_VARIABLE[] = "VELTRANE_PYTHON_RCON_PASSWORD";
const int WRONG_PASSWORD_EXIT = 3;

struct PythonRun
{
    int exitCode = -1;
    std::vector<std::string> answers;
};

// Answers come back as "<length>\n<bytes>", one after the other.
std::vector<std::string> SplitAnswers(const std::string& output)
{
    std::vector<std::string> answers;
    size_t position = 0;
    while (position < output.size())
    {
        const size_t newline = output.find('\n', position);
        if (newline == std::string::npos)
            break;
        const size_t length = std::stoul(output.substr(position, newline - position));
        answers.push_back(output.substr(newline + 1, length));
        position = newline + 1 + length;
    }
    return answers;
}

// Runs the Python client, bounded by coreutils' timeout; the password goes
// through the environment, never the command line.
PythonRun RunPythonClient(int port, const std::string& password,
                          const std::vector<std::string>& commands)
{
    std::string commandLine = "timeout 30 /usr/bin/python3 " VELTRANE_SOURCE_DIR
                              "/tests/net/python_rcon_client.py " +
                              std::to_string(port);
    for (const std::string& command : commands)
        commandLine += " '" + command + "'";
    setenv(PASSWORD_VARIABLE, password.c_str(), 1);
    FILE* pipe = popen(commandLine.c_str(), "r");
    unsetenv(PASSWORD_VARIABLE);
    PythonRun run;
    if (!pipe)
        return run;
    std::string output;
    char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, count);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.answers = SplitAnswers(output);
    return run;
}

int CountRowsBetweenHeaderAndEnd(const std::string& status)
{
    const std::string header = "# userid name uniqueid connected ping loss state rate adr\n";
    size_t position = status.find(header);
    if (position == std::string::npos)
        return -1;
    position += header.size();
    int rows = 0;
    for (size_t end; (end = status.find('\n', position)) != std::string::npos; position = end + 1)
        rows += status.compare(position, 2, "# ") == 0 ? 1 : 0;
    return rows;
}

TEST(PythonRConInterop, AuthenticatesAndReadsMultiPacketAnswersWhole)
{
    TestServer server({"--players", "200"});
    const PythonRun run = RunPythonClient(server.RConPort(), server.Password(),
                                          {"status", "test_big 10000", "echo after"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.answers.size(), 3u);

    const std::string& status = run.answers[0];
    EXPECT_GT(status.size(), 4096u); // more than one packet's body
    EXPECT_EQ(status.rfind("hostname: Veltrane Test Server\n", 0), 0u);
    EXPECT_NE(status.find("\nplayers : 200 (200 max)\n"), std::string::npos);
    EXPECT_EQ(CountRowsBetweenHeaderAndEnd(status), 200);
    EXPECT_EQ(status.substr(status.size() - 5), "#end\n");

    EXPECT_EQ(run.answers[1], BigAnswerSlice(0, 10000));
    EXPECT_EQ(run.answers[2], "after\n"); // the stream stayed framed after the big answer
    EXPECT_TRUE(server.HasLogLine(LOG_RCON_AUTH));
    EXPECT_EQ(server.CountLogLines(LOG_RCON_AUTH), 1);
}

TEST(PythonRConInterop, WrongPasswordIsRefused)
{
    TestServer server;
    const PythonRun run =
        RunPythonClient(server.RConPort(), "not-" + server.Password(), {"status"});
    EXPECT_EQ(run.exitCode, WRONG_PASSWORD_EXIT);
    EXPECT_TRUE(server.HasLogLine(LOG_RCON_AUTH));
    EXPECT_FALSE(server.HasLogLine(LOG_RCON_PACKET)); // "status" was never sent
}

} // namespace
