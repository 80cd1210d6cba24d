// A text console's stream cut into chunks of any size up to one read, cleaned
// and decoded chunk by chunk as the window does: no NUL, no stray 0x85 and,
// where the console drops them, no control character but line feed and tab
// may come out (a carriage return there ends the line); nothing else may be
// lost.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDecodedLines.h"

#include <algorithm>
#include <vector>

#include "text/TextCodec.h"
#include "text/Utf8.h"
#include "wire/TextConsoleLine.h"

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
            std::min<size_t>(1 + (seed >> 16) % CONSOLE_CHUNK_BYTES, stream.size() - at);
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

bool IsDroppedControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
}

std::string WithoutStrayBytes(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), char(STRAY_BYTE)), text.end());
    return text;
}

// The stream as it must come out, but for stray bytes: without its NULs, and
// where the console drops controls, with each CR, CR LF or LF one line feed
// and no other control character. Bytes that go (NULs, controls, 0x85) do not
// part a CR from its LF.
std::string Kept(const std::string& stream, bool dropsControls)
{
    std::string kept;
    bool afterCarriageReturn = false;
    for (const char c : stream)
    {
        if (c == '\0' || c == char(STRAY_BYTE))
        {
            if (c == char(STRAY_BYTE))
                kept.push_back(c);
            continue;
        }
        if (dropsControls && c == '\r')
        {
            kept.push_back('\n');
            afterCarriageReturn = true;
            continue;
        }
        if (dropsControls && c == '\n' && afterCarriageReturn)
        {
            afterCarriageReturn = false;
            continue;
        }
        if (dropsControls && IsDroppedControl(c))
            continue;
        kept.push_back(c);
        afterCarriageReturn = false;
    }
    return kept;
}

void CheckDecoded(const std::string& cleaned)
{
    const wxString text = FromWireBytes(cleaned);
    FUZZ_CHECK(text.find(wxUniChar(0)) == wxString::npos);
    FUZZ_CHECK(DecodesLineByLine(cleaned, text));
}

void CheckCleaned(const std::string& cleaned, bool dropsControls)
{
    FUZZ_CHECK(cleaned.find('\0') == std::string::npos);
    FUZZ_CHECK(HasNoStrayByte(cleaned));
    if (dropsControls)
        FUZZ_CHECK(std::none_of(cleaned.begin(), cleaned.end(), IsDroppedControl));
    CheckDecoded(cleaned);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const std::string stream = FuzzBytes(data + 2, size - 2);
    const bool dropsControls = data[0] & 1;
    ConsoleChunkCleaner cleaner(dropsControls);
    std::string joined;
    for (const std::string& chunk : CutIntoChunks(stream, data[0] | data[1] << 8))
    {
        const std::string cleaned = cleaner.Clean(chunk.data(), chunk.size());
        CheckCleaned(cleaned, dropsControls);
        FUZZ_CHECK(cleaned.size() <= chunk.size() + 3);
        joined += cleaned;
    }
    const std::string flushed = cleaner.Flush();
    CheckCleaned(flushed, dropsControls);
    FUZZ_CHECK(cleaner.HeldBack().empty());
    joined += flushed;
    // NULs go wherever they stand: only they, the dropped controls and 0x85
    // bytes may go missing.
    const std::string kept = Kept(stream, dropsControls);
    FUZZ_CHECK(WithoutStrayBytes(joined) == WithoutStrayBytes(kept));
    if (stream.find(char(STRAY_BYTE)) == std::string::npos)
        FUZZ_CHECK(joined == kept);
    return 0;
}
