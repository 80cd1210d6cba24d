// ReadStatusAnswer on any text: every entry starts with its Steam id, every
// label with its key, and on small answers the result equals a slow reading
// that follows the parsing steps literally, copying the rest each time. The
// same text collected chunk by chunk finds its end marker at the right chunk.
#include "tests/fuzz/FuzzCheck.h"

#include "console/StatusAnswer.h"
#include "net/TextCodec.h"

namespace
{
const wxString KEYS[] = {"hostname: ", "map     : ", "players : "};
const wxString HEADER = "# userid name uniqueid connected ping loss state rate adr";
constexpr size_t REFERENCE_LIMIT = 4096; // the slow reading is quadratic

wxString TakeKeyLine(wxString& rest, const wxString& key)
{
    const int start = rest.Find(key);
    if (start == wxNOT_FOUND)
        return wxString();
    const wxString fromKey = rest.Mid(start);
    const int lineFeed = fromKey.Find('\n');
    rest = lineFeed == wxNOT_FOUND ? wxString() : fromKey.Mid(lineFeed);
    return lineFeed == wxNOT_FOUND ? fromKey : fromKey.Left(lineFeed);
}

wxString NameOf(const wxString& line)
{
    const int open = line.Find('"');
    if (open == wxNOT_FOUND)
        return wxString();
    const int close = line.Mid(open + 1).Find('"');
    return close == wxNOT_FOUND ? wxString("\"") : line.Mid(open, close + 2);
}

StatusAnswer SlowReading(wxString rest)
{
    StatusAnswer answer;
    answer.hostnameLine = TakeKeyLine(rest, KEYS[0]);
    answer.mapLine = TakeKeyLine(rest, KEYS[1]);
    answer.playersLine = TakeKeyLine(rest, KEYS[2]);
    TakeKeyLine(rest, HEADER);
    while (!rest.StartsWith("#end") && rest.Find("#end") != wxNOT_FOUND)
    {
        const int lineFeed = rest.Find('\n');
        const wxString line = lineFeed == wxNOT_FOUND ? rest : rest.Left(lineFeed);
        const int steam = line.Find("STEAM_");
        const wxString id = steam == wxNOT_FOUND ? wxString() : line.Mid(steam).BeforeFirst(' ');
        if (!id.empty())
            answer.playerEntries.push_back(id + " " + NameOf(line));
        rest = lineFeed == wxNOT_FOUND ? wxString() : rest.Mid(lineFeed + 1);
    }
    return answer;
}

// Collected in small chunks, the text reports its end marker with the first
// chunk that completes one, however the marker is split, and not before.
void CheckCollection(const wxString& text)
{
    wxString buffer;
    for (size_t at = 0, step = 1; at < text.length(); at += step, step = 1 + (step * 7 + at) % 13)
    {
        const bool found = AppendAndFindStatusEnd(buffer, text.Mid(at, step));
        FUZZ_CHECK(buffer == text.Left(at + step));
        FUZZ_CHECK(found == (buffer.Find("#end") != wxNOT_FOUND));
        if (found)
            return;
    }
}

void CheckLabel(const wxString& label, const wxString& key)
{
    FUZZ_CHECK(label.empty() || label.StartsWith(key));
    FUZZ_CHECK(label.Find('\n') == wxNOT_FOUND);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text = FromWireBytes(reinterpret_cast<const char*>(data), size);
    const StatusAnswer answer = ReadStatusAnswer(text);
    CheckLabel(answer.hostnameLine, KEYS[0]);
    CheckLabel(answer.mapLine, KEYS[1]);
    CheckLabel(answer.playersLine, KEYS[2]);
    for (const wxString& entry : answer.playerEntries)
    {
        const wxString id = PlayerEntryId(entry);
        FUZZ_CHECK(id.StartsWith("STEAM_"));
        FUZZ_CHECK(id.Find(' ') == wxNOT_FOUND);
        FUZZ_CHECK(entry.length() > id.length() && entry[id.length()] == ' ');
    }
    if (text.length() <= REFERENCE_LIMIT)
    {
        CheckCollection(text);
        const StatusAnswer slow = SlowReading(text);
        FUZZ_CHECK(answer.hostnameLine == slow.hostnameLine);
        FUZZ_CHECK(answer.mapLine == slow.mapLine);
        FUZZ_CHECK(answer.playersLine == slow.playersLine);
        FUZZ_CHECK(answer.playerEntries == slow.playerEntries);
    }
    return 0;
}
