#pragma once
// The one table that turns what a transport reports into what the window
// says. A console kind names which set of connection words it speaks
// (StatusWords): RCON's, the netport's, or those of a console that answers its
// login; the texts that do not depend on it stand alone.

#include <wx/string.h>

#include <cstdint>

#include "controller/StatusMessage.h"
#include "games/ConsoleKind.h"
#include "transport/Outcomes.h"

struct ConnectionWords
{
    StatusMessage alreadyConnected;
    StatusMessage unableToConnect;
    // Said when the connection is up, before the password is asked for.
    StatusMessage connectionUp;
    StatusMessage loginAccepted;
    StatusMessage disconnected;
    StatusMessage notConnected;
};

const ConnectionWords& WordsOf(StatusWords words);

// What a login outcome says; `refusalNote` follows "Authentication failed."
// where the server punishes a wrong password.
wxString LoginText(const ConnectionWords& words, LoginOutcome outcome, const char* refusalNote);

// What the answers pane shows for an answer: the server's text, or the
// client's own words where the exchange ended without a usable one, and a
// line telling what was not kept.
wxString AnswerText(const Answer& answer);

// What the answers pane shows when the transport gave its connection up.
wxString GaveUpText(GaveUp why, int32_t badSize);

wxString NoticeText(TransportNotice notice);

extern const StatusMessage DISCONNECTING;
extern const StatusMessage STATUS_NOT_CONNECTED;
extern const StatusMessage WAITING_FOR_ANSWER;
extern const StatusMessage CONNECTION_LOST;

// "Not sent: the command is N bytes too long for this server."
wxString CommandTooLongText(size_t excessBytes);
