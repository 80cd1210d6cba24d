// The fuzz targets in the ordinary build, without libFuzzer: every seed of the
// corpus is fed once, then a bounded number of mutated seeds, so that each
// target's properties are checked on every test run.
//   replay <corpus dir> <dictionary> <mutated inputs>
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace
{
namespace fs = std::filesystem;
constexpr size_t MAX_INPUT_BYTES = 8192;

std::string FileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The quoted words of a libFuzzer dictionary, with its \xNN, \\ and \" escapes.
std::vector<std::string> DictionaryWords(const fs::path& path)
{
    std::vector<std::string> words;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
    {
        const size_t open = line.find('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos)
            continue;
        std::string word;
        for (size_t i = open + 1; i < line.size() && line[i] != '"'; ++i)
        {
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'x' && i + 3 < line.size())
            {
                word.push_back(static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                i += 3;
            }
            else
                word.push_back(line[i] == '\\' ? line[++i] : line[i]);
        }
        words.push_back(word);
    }
    return words;
}

// One change of the kinds libFuzzer makes most: a byte, a cut, a repeat, a word.
void Mutate(std::string& input, const std::vector<std::string>& words, std::mt19937& random)
{
    auto pick = [&](size_t bound) { return bound ? random() % bound : 0; };
    const size_t at = pick(input.size() + 1);
    switch (random() % 5)
    {
    case 0:
        if (at < input.size())
            input[at] = static_cast<char>(input[at] ^ (1 << pick(8)));
        break;
    case 1:
        input.insert(at, 1, static_cast<char>(random()));
        break;
    case 2:
        input.erase(at, pick(16));
        break;
    case 3:
        input.insert(at, input.substr(pick(input.size()), pick(64)));
        break;
    default:
        if (!words.empty())
            input.insert(at, words[pick(words.size())]);
    }
    if (input.size() > MAX_INPUT_BYTES)
        input.resize(MAX_INPUT_BYTES);
}

void Run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s <corpus dir> <dictionary> <mutated inputs>\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files{fs::directory_iterator(argv[1]), fs::directory_iterator()};
    std::sort(files.begin(), files.end()); // the same order everywhere, so a failure repeats
    std::vector<std::string> seeds = {""};
    for (const fs::path& file : files)
        seeds.push_back(FileBytes(file));
    const std::vector<std::string> words = DictionaryWords(argv[2]);
    const long mutated = std::stol(argv[3]);

    for (const std::string& seed : seeds)
        Run(seed);
    std::mt19937 random(20261215);
    for (long i = 0; i < mutated; ++i)
    {
        std::string input = seeds[random() % seeds.size()];
        for (unsigned n = 1 + random() % 8; n > 0; --n)
            Mutate(input, words, random);
        Run(input);
    }
    std::printf("%zu seeds and %ld mutated inputs kept every property\n", seeds.size(), mutated);
    return 0;
}
