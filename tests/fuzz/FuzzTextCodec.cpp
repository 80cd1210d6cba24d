// The text codec on any bytes: line by line, valid UTF-8 comes back unchanged
// and anything else decodes one character per byte; bytes valid as a whole
// come back whole; an unfinished character is only ever reported at the end
// of bytes that are not yet valid.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDecodedLines.h"

#include "text/TextCodec.h"
#include "text/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes = FuzzBytes(data, size);
    const wxString text = FromWireBytes(bytes);
    const bool valid = IsValidUtf8(bytes.data(), bytes.size());
    FUZZ_CHECK(DecodesLineByLine(bytes, text));
    if (valid)
        FUZZ_CHECK(ToWireBytes(text) == bytes);

    const size_t tail = IncompleteUtf8Tail(bytes.data(), bytes.size());
    FUZZ_CHECK(tail <= 3 && tail <= bytes.size());
    FUZZ_CHECK(!valid || tail == 0);
    // An unfinished character is a lead byte followed only by continuation bytes.
    if (tail > 0)
    {
        const auto lead = static_cast<unsigned char>(bytes[bytes.size() - tail]);
        FUZZ_CHECK(lead >= 0xC2 && lead <= 0xF4);
        for (size_t i = bytes.size() - tail + 1; i < bytes.size(); ++i)
            FUZZ_CHECK((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80);
        FUZZ_CHECK(!IsValidUtf8(bytes.data() + bytes.size() - tail, tail));
    }
    return 0;
}
