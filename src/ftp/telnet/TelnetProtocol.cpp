#include "ftp/telnet/TelnetProtocol.h"

#include <initializer_list>

namespace {

// Sub-negotiation data beyond this is dropped: no option the client knows needs more.
constexpr qsizetype MaxSubData = 1024;

QByteArray Bytes(std::initializer_list<uint8_t> aBytes) {
    QByteArray bytes;
    for (const uint8_t byte : aBytes)
        bytes.append(static_cast<char>(byte));
    return bytes;
}

QByteArray Command(uint8_t aVerb, uint8_t aOption) {
    return Bytes({TTelnetProtocol::IAC, aVerb, aOption});
}

} // namespace

TTelnetProtocol::TReceived TTelnetProtocol::Receive(const QByteArray& aBytes) {
    TReceived result;
    for (const char c : aBytes) {
        const auto byte = static_cast<uint8_t>(c);
        switch (FState) {
        case TState::Data:
            if (byte == IAC) {
                FSeenIAC = true;
                FState = TState::Command;
            } else {
                result.Data.append(c);
            }
            break;
        case TState::Command:
            FState = TState::Data;
            if (byte == IAC)
                result.Data.append(c);
            else if (byte == WILL || byte == WONT || byte == DO || byte == DONT) {
                FVerb = byte;
                FState = TState::Option;
            } else if (byte == SB)
                FState = TState::SubOption;
            // Anything else (NOP, GA, AYT, EOR, ...) carries nothing for a line-mode view.
            break;
        case TState::Option:
            Negotiate(FVerb, byte, result.Answers);
            FState = TState::Data;
            break;
        case TState::SubOption:
            FSubOption = byte;
            FSubData.clear();
            FState = TState::SubData;
            break;
        case TState::SubData:
            if (byte == IAC)
                FState = TState::SubIAC;
            else if (FSubData.size() < MaxSubData)
                FSubData.append(c);
            break;
        case TState::SubIAC:
            if (byte == IAC) {
                if (FSubData.size() < MaxSubData)
                    FSubData.append(c);
                FState = TState::SubData;
            } else if (byte == SE) {
                EndSubnegotiation(result.Answers);
                FState = TState::Data;
            } else if (byte == SB) {
                // An unterminated one followed by the next: the first is dropped.
                FState = TState::SubOption;
            } else {
                FState = TState::SubData;
            }
            break;
        }
    }
    return result;
}

void TTelnetProtocol::Negotiate(uint8_t aVerb, uint8_t aOption, QByteArray& aAnswers) {
    switch (aVerb) {
    case WILL:
        if (!FServer[aOption]) {
            const bool agree = aOption == OptEcho || aOption == OptEndOfRecord || aOption == OptBinary;
            FServer[aOption] = agree;
            aAnswers += Command(agree ? DO : DONT, aOption);
        }
        break;
    case WONT:
        if (FServer[aOption]) {
            FServer[aOption] = false;
            aAnswers += Command(DONT, aOption);
        }
        break;
    case DO:
        if (!FClient[aOption]) {
            const bool agree = aOption == OptEcho || aOption == OptTerminalType || aOption == OptBinary;
            FClient[aOption] = agree;
            aAnswers += Command(agree ? WILL : WONT, aOption);
        }
        break;
    case DONT:
        if (FClient[aOption]) {
            FClient[aOption] = false;
            aAnswers += Command(WONT, aOption);
        }
        break;
    default:
        break;
    }
}

void TTelnetProtocol::EndSubnegotiation(QByteArray& aAnswers) {
    if (FSubOption != OptTerminalType || FSubData.isEmpty() ||
        static_cast<uint8_t>(FSubData.at(0)) != TypeSend)
        return;
    aAnswers += Bytes({IAC, SB, OptTerminalType, TypeIs});
    aAnswers += TerminalType;
    aAnswers += Bytes({IAC, SE});
}

QByteArray TTelnetProtocol::Encode(const QByteArray& aText) const {
    QByteArray bytes;
    bytes.reserve(aText.size() + 2);
    for (const char c : aText) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == IAC) {
            bytes.append(c).append(c);
        } else if (c == '\r') {
            bytes.append('\r');
            // In binary mode the Enter key is the bare CR a terminal sends.
            if (!FClient[OptBinary])
                bytes.append(FSeenIAC ? '\0' : '\n');
        } else {
            bytes.append(c);
        }
    }
    return bytes;
}
