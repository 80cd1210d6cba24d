#include "net/NetportLine.h"

std::string BuildNetportLoginLine(const std::string& password)
{
    std::string line = "PASS ";
    line += password;
    line += '\n';
    line.push_back('\0');
    return line;
}

std::string BuildNetportCommandLine(const std::string& command, const std::string& argument)
{
    std::string line = "\n";
    line += command;
    line += argument;
    line += '\n';
    line.push_back('\0');
    return line;
}
