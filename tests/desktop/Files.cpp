/*
 * Small file helpers for tests: binary reads and writes that report no errors, and folders made by
 * mkdtemp.
 */
#include "tests/desktop/Files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string FileContents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string MakeTempDir(const std::string& prefix)
{
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern itself becomes the folder's name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}
