#include "tests/desktop/WindowView.h"

std::vector<std::string> UnescapedFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (line[i] == '\t')
        {
            fields.emplace_back();
            continue;
        }
        if (line[i] != '\\' || i + 1 == line.size())
        {
            fields.back() += line[i];
            continue;
        }
        const char next = line[++i];
        fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return fields;
}
