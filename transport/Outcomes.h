#pragma once
// What a transport reports, as values: how a login ended, how an answer ended,
// what became of a line handed to it. No words here: the controller turns
// every outcome into what the window says (controller/OutcomeTexts.h), so that
// naming an outcome never asks which transport brought it.

#include <wx/string.h>

#include <cstdint>

enum class LoginOutcome
{
    Accepted,
    Refused,    // the server refused the password
    Banned,     // ... and said the address is banned
    NoAnswer,   // the server said nothing, hung up, or sent no login answer
    Unreachable // no connection could be made to the address
};

// How an exchange ended.
enum class AnswerEnd
{
    EndSign,   // the server's own sign: a marker's reply, an end packet, the one packet
    Silence,   // the server gave no end sign and went quiet
    Refused,   // the server refused the command; the transport closed the connection
    BadSize,   // a size no packet has; the transport closed the connection
    Lost,      // the server closed the connection, or it failed, during the exchange
    Unanswered // nothing came back within the bound; the connection stays
};

struct Answer
{
    wxString text; // what the server sent for the command, decoded; empty on Refused
    AnswerEnd end = AnswerEnd::EndSign;
    // Bytes of the answer beyond the kept bound, read and dropped.
    unsigned long long droppedBytes = 0;
    // BadSize: the size field that was read (0 when none came whole).
    int32_t badSize = 0;
    // Lost: the connection ended before a first packet of the answer came
    // whole, so not even a size was read.
    bool nothingFramed = false;
};

// What became of a line handed to the transport.
enum class SendOutcome
{
    AnswerComing, // an exchange is under way; OnAnswer ends it
    Written,      // the line went out; the server's text streams back as console text
    NotConnected, // nothing was sent: there is no connection to send on
    TooLong       // nothing was sent: the server would not take the line whole
};

// Why a transport gave its connection up between exchanges.
enum class GaveUp
{
    Refused, // the server refused commands on this connection
    BadSize  // it sent a size no packet has
};

// Progress that is neither an answer nor the end of anything.
enum class TransportNotice
{
    // A console that asks for its password before anything else has not
    // asked within a few seconds of the connection.
    PasswordNotAsked
};
