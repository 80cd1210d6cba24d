// The netport side: NUL-ended records in, plain text out. A wrong password is
// answered with a refusal and the connection stays open, but every later
// command is ignored; only the first record of a connection can log in.
#include "AnswerChannel.h"
#include "Hex.h"
#include "Sessions.h"
#include "net/NetportLine.h"

namespace
{
const char* const LOGIN_PREFIX = "PASS ";
const char* const BAD_PASSWORD_TEXT = "Bad password.\n";
// A client that never sends a NUL is dropped rather than buffered forever.
constexpr size_t MAX_RECORD_BYTES = size_t(1) << 20;
constexpr size_t MAX_NOLF_BYTES = size_t(64) << 20;
constexpr int STATUS_SPLIT_GAP_MS = 300;

// Text with NULs and lone 0x85 bytes between its words, and a UTF-8 "Å" whose
// second byte is 0x85, which a cleaner must keep.
const char NUL_85_TEXT[] = "one\x85two\0three\n\x85\x85"
                           "four\0\xC3\x85sa\n";

class NetportSession : public AnswerChannel
{
public:
    NetportSession(PeerSocket& peer, ServerContext& context)
        : AnswerChannel(peer), m_context(context)
    {
    }

    void Run();
    std::string Frame(const std::string& text) const override { return text; }

protected:
    bool RunOwnHook(const CommandLine& command) override;

private:
    void OnRecord(const std::string& record);
    void OnLogin(const std::string& record);

    ServerContext& m_context;
    std::string m_pending;
    bool m_firstRecord = true;
    bool m_loggedIn = false;
};

void NetportSession::Run()
{
    while (Peer().Read(m_pending))
    {
        size_t end;
        while (Peer().IsOpen() && (end = m_pending.find('\0')) != std::string::npos)
        {
            const std::string record = m_pending.substr(0, end + 1);
            m_pending.erase(0, end + 1);
            OnRecord(record);
        }
        if (m_pending.size() > MAX_RECORD_BYTES)
            Peer().Close();
    }
}

void NetportSession::OnRecord(const std::string& record)
{
    const bool first = m_firstRecord;
    m_firstRecord = false;
    if (first && record.rfind(LOGIN_PREFIX, 0) == 0)
    {
        OnLogin(record);
        return;
    }
    m_context.log.Line("netport-line hex=" + HexOf(record));
    if (!m_loggedIn)
        return;
    // A record may hold several lines; the client's own start with an empty one.
    size_t start = 0;
    while (start < record.size())
    {
        size_t end = record.find('\n', start);
        if (end == std::string::npos)
            end = record.size() - 1; // the NUL
        const CommandLine command = SplitCommandLine(record.substr(start, end - start));
        if (!command.word.empty())
            Answer(command, m_context.game);
        start = end + 1;
    }
}

void NetportSession::OnLogin(const std::string& record)
{
    const std::string& password = m_context.options.password;
    const size_t end = record.find_first_of(std::string("\r\n\0", 3), 5);
    const bool matches = record.substr(5, end - 5) == password;
    const bool exact = record == BuildNetportLoginLine(password);
    m_context.log.Line(std::string("netport-login exact=") + (exact ? "yes" : "no") +
                       " password=" + (matches ? "match" : "mismatch"));
    m_loggedIn = matches;
    if (!matches)
        Peer().Write(BAD_PASSWORD_TEXT);
}

bool NetportSession::RunOwnHook(const CommandLine& command)
{
    const std::string& word = command.word;
    if (word == "test_status_split")
    {
        const std::string status = m_context.game.StatusText();
        const size_t cut = status.rfind("#end") + 2;
        if (Peer().Write(status.substr(0, cut)))
        {
            SleepMs(STATUS_SPLIT_GAP_MS);
            Peer().Write(status.substr(cut));
        }
    }
    else if (word == "test_nul_85")
        Peer().Write(std::string(NUL_85_TEXT, sizeof NUL_85_TEXT - 1));
    else if (word == "test_nolf")
        StreamText(HookByteCount(command.arguments, MAX_NOLF_BYTES),
                   [](size_t offset, size_t length)
                   { return std::string(length, static_cast<char>('a' + offset / 4096 % 26)); });
    else if (word == "test_status_noend")
        Peer().Write(m_context.game.StatusText(false));
    else
        return false;
    return true;
}
} // namespace

void RunNetportConnection(int fd, ServerContext& context)
{
    ServeConnection<NetportSession>(fd, context, "netport");
}
