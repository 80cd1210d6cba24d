// The netport stream cut into chunks of any size up to one read, cleaned and
// decoded chunk by chunk as the window does: no NUL and no stray 0x85 may come
// out, and nothing else may be lost.
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <vector>

#include "net/NetportLine.h"
#include "net/TextCodec.h"
#include "net/Utf8.h"

namespace
{
constexpr unsigned char STRAY_BYTE = 0x85;

// Chunk lengths from 1 to 1024, chosen by the first two bytes of the input.
std::vector<std::string> CutIntoChunks(const std::string& stream, uint32_t seed)
{
    std::vector<std::string> chunks;
    for (size_t at = 0; at < stream.size();)
    {
        seed = seed * 1103515245u + 12345u;
        const size_t length =
            std::min<size_t>(1 + (seed >> 16) % NETPORT_CHUNK_BYTES, stream.size() - at);
        chunks.push_back(stream.substr(at, length));
        at += length;
    }
    return chunks;
}

// Every 0x85 must be the continuation byte of a well-formed character.
bool HasNoStrayByte(const std::string& text)
{
    for (size_t at = text.find(char(STRAY_BYTE)); at != std::string::npos;
         at = text.find(char(STRAY_BYTE), at + 1))
    {
        bool inCharacter = false;
        for (size_t back = 1; back <= 3 && back <= at && !inCharacter; ++back)
        {
            bool truncated;
            const size_t start = at - back;
            inCharacter =
                WellFormedUtf8Length(text.data() + start, text.size() - start, truncated) > back;
        }
        if (!inCharacter)
            return false;
    }
    return true;
}

std::string WithoutStrayBytes(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), char(STRAY_BYTE)), text.end());
    return text;
}

void CheckDecoded(const std::string& cleaned)
{
    const wxString text = FromWireBytes(cleaned);
    FUZZ_CHECK(text.find(wxUniChar(0)) == wxString::npos);
    if (IsValidUtf8(cleaned.data(), cleaned.size()))
        FUZZ_CHECK(ToWireBytes(text) == cleaned);
    else
        FUZZ_CHECK(text.length() == cleaned.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::string stream = FuzzBytes(data + 2, size - 2);
    NetportChunkCleaner cleaner;
    std::string joined;
    for (const std::string& chunk : CutIntoChunks(stream, data[0] | data[1] << 8))
    {
        const std::string cleaned = cleaner.Clean(chunk.data(), chunk.size());
        FUZZ_CHECK(cleaned.find('\0') == std::string::npos);
        FUZZ_CHECK(HasNoStrayByte(cleaned));
        FUZZ_CHECK(cleaned.size() <= chunk.size() + 3);
        CheckDecoded(cleaned);
        joined += cleaned;
    }
    joined += cleaner.HeldBack();
    // Without a NUL to cut at, only 0x85 bytes may go missing.
    if (stream.find('\0') == std::string::npos)
        FUZZ_CHECK(WithoutStrayBytes(joined) == WithoutStrayBytes(stream));
    if (stream.find('\0') == std::string::npos &&
        stream.find(char(STRAY_BYTE)) == std::string::npos)
        FUZZ_CHECK(joined == stream);
    return 0;
}
