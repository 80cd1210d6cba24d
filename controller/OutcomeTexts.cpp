/*
 * Turns a transport's outcomes into text for the status bar and the answers pane. Three
 * ConnectionWords tables, one per StatusWords value, are chosen by WordsOf. LoginText draws on the
 * chosen table. The answer, give-up and notice texts need no table. LookedUp texts pass through
 * wxGetTranslation when shown; AsWritten ones do not.
 */
#include "controller/OutcomeTexts.h"

namespace
{
// RCON says nothing when the connection comes up and reports success only once its login is
// accepted.
const ConnectionWords RCON_WORDS = {
    .alreadyConnected = LookedUp(wxTRANSLATE("Can't connect RCON: Already connected.")),
    .unableToConnect = AsWritten("Unable to connect."),
    .connectionUp = SaysNothing(),
    .loginAccepted = AsWritten("RCON connected."),
    .disconnected = LookedUp(wxTRANSLATE("RCON disconnected.")),
    .notConnected = AsWritten("Can't execute RCON command: Not connected."),
};

// The netport never hears whether its password was taken: it is connected
// once the connection is up.
const ConnectionWords UNANSWERED_LOGIN_WORDS = {
    .alreadyConnected = LookedUp(wxTRANSLATE("Can't connect: Already connected.")),
    .unableToConnect = LookedUp(wxTRANSLATE("Unable to connect.")),
    .connectionUp = LookedUp(wxTRANSLATE("Connected.")),
    .loginAccepted = SaysNothing(),
    .disconnected = LookedUp(wxTRANSLATE("Disconnected.")),
    .notConnected = LookedUp(wxTRANSLATE("Can't execute command: Not connected.")),
};

// Consoles that answer their login are connected once they say yes.
const ConnectionWords ANSWERED_LOGIN_WORDS = {
    .alreadyConnected = UNANSWERED_LOGIN_WORDS.alreadyConnected,
    .unableToConnect = UNANSWERED_LOGIN_WORDS.unableToConnect,
    .connectionUp = SaysNothing(),
    .loginAccepted = UNANSWERED_LOGIN_WORDS.connectionUp,
    .disconnected = UNANSWERED_LOGIN_WORDS.disconnected,
    .notConnected = UNANSWERED_LOGIN_WORDS.notConnected,
};

const char AUTH_FAILED[] = "Authentication failed.";
const char BANNED[] = "Your IP is banned.";
const char NO_AUTHENTICATION[] = "ERROR: No authentication.";
const char PASSWORD_NOT_ASKED[] =
    "The server has not asked for a password: is this the console's port and word?";

// The size is passed to %d as an int.
wxString InvalidSizeText(int32_t size)
{
    // The client's own words for a size no packet has, as servers' admins
    // have always read them.
    return wxString::Format("Recieved invalid packet size %d.\n", static_cast<int>(size));
}

// Starts and ends with a line feed, so the note stands on a line of its own after the answer text.
wxString CutText(unsigned long long droppedBytes)
{
    return wxString::Format("\n[%llu more bytes of this answer were not kept]\n", droppedBytes);
}
} // namespace

const StatusMessage DISCONNECTING = LookedUp(wxTRANSLATE("Disconnecting..."));
const StatusMessage STATUS_NOT_CONNECTED =
    LookedUp(wxTRANSLATE("Can't get status: Not connected."));
const StatusMessage WAITING_FOR_ANSWER = AsWritten("Waiting for answer...");
const StatusMessage CONNECTION_LOST = AsWritten("Connection lost.");

// Any value the switch does not return for, AnsweredLogin included, falls out to
// ANSWERED_LOGIN_WORDS, so a table is always returned.
const ConnectionWords& WordsOf(StatusWords words)
{
    switch (words)
    {
    case StatusWords::RCon:
        return RCON_WORDS;
    case StatusWords::UnansweredLogin:
        return UNANSWERED_LOGIN_WORDS;
    case StatusWords::AnsweredLogin:
        break;
    }
    return ANSWERED_LOGIN_WORDS;
}

wxString LoginText(const ConnectionWords& words, LoginOutcome outcome, const char* refusalNote)
{
    switch (outcome)
    {
    case LoginOutcome::Accepted:
        // Where the table says nothing on login, as the netport's does, the caller gets an empty
        // string.
        return words.loginAccepted.Says() ? words.loginAccepted.Shown() : wxString();
    case LoginOutcome::Refused:
        // With a note, the text is "Authentication failed." and the note, joined by one space.
        return refusalNote ? wxString(AUTH_FAILED) + " " + refusalNote : wxString(AUTH_FAILED);
    case LoginOutcome::Banned:
        return BANNED;
    // NoAnswer and Unreachable both end in the table's unableToConnect text, which all three
    // tables set, so Shown never reads a null text.
    case LoginOutcome::NoAnswer:
    case LoginOutcome::Unreachable:
        break;
    }
    return words.unableToConnect.Shown();
}

wxString AnswerText(const Answer& answer)
{
    switch (answer.end)
    {
    // Refused and BadSize replace whatever text the server sent.
    case AnswerEnd::Refused:
        return NO_AUTHENTICATION;
    case AnswerEnd::BadSize:
        return InvalidSizeText(answer.badSize);
    case AnswerEnd::Lost:
        // A connection lost before any packet was framed is reported as an invalid size of 0.
        if (answer.nothingFramed)
            return InvalidSizeText(0);
        break;
    case AnswerEnd::EndSign:
    case AnswerEnd::Silence:
    case AnswerEnd::Unanswered:
        break;
    }
    // For example, 4096 dropped bytes append "[4096 more bytes of this answer were not kept]"
    // after the text.
    if (answer.droppedBytes == 0)
        return answer.text;
    return answer.text + CutText(answer.droppedBytes);
}

wxString GaveUpText(GaveUp why, int32_t badSize)
{
    // Every reason other than Refused is reported as an invalid packet size, using badSize.
    return why == GaveUp::Refused ? wxString(NO_AUTHENTICATION) : InvalidSizeText(badSize);
}

wxString NoticeText(TransportNotice notice)
{
    // PasswordNotAsked is the only value named here, and every value reaches the same text.
    switch (notice)
    {
    case TransportNotice::PasswordNotAsked:
        break;
    }
    return PASSWORD_NOT_ASKED;
}

wxString CommandTooLongText(size_t excessBytes)
{
    // A line the server could not take is never sent, not even in part: the
    // server would drop the connection.
    return wxString::Format("Not sent: the command is %zu bytes too long for this server.",
                            excessBytes);
}
