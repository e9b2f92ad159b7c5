#pragma once

#include <array>
#include <cstdint>

#include <QByteArray>

// The Telnet side of a session without the socket: it takes the bytes the server sent and gives
// back their data bytes and the answers the negotiation needs, and turns a line to send into its
// bytes on the wire. The client agrees to the server's ECHO, END-OF-RECORD and BINARY and offers
// ECHO, TERMINAL-TYPE ("dumb") and BINARY; everything else is refused. BINARY is what lets text
// outside ASCII through: without it a server may read a byte above 127 as a control character
// (inetutils telnetd takes the 0x9C of a UTF-8 character for the quit key). Only a change of an
// option's state is answered, so two parties that refuse each other never loop. One session, one
// thread at a time.
class TTelnetProtocol {
public:
    static constexpr uint8_t IAC = 255;
    static constexpr uint8_t DONT = 254;
    static constexpr uint8_t DO = 253;
    static constexpr uint8_t WONT = 252;
    static constexpr uint8_t WILL = 251;
    static constexpr uint8_t SB = 250;
    static constexpr uint8_t SE = 240;
    static constexpr uint8_t EOR = 239;
    static constexpr uint8_t OptBinary = 0;
    static constexpr uint8_t OptEcho = 1;
    static constexpr uint8_t OptTerminalType = 24;
    static constexpr uint8_t OptEndOfRecord = 25;
    static constexpr uint8_t TypeIs = 0;
    static constexpr uint8_t TypeSend = 1;
    static constexpr const char* TerminalType = "dumb";

    struct TReceived {
        QByteArray Data;    // what the server sent as text, commands taken out
        QByteArray Answers; // what the client must send back at once
    };

    // Any part of the stream: a command cut between two calls is completed by the next one.
    [[nodiscard]] TReceived Receive(const QByteArray& aBytes);
    // The bytes of aText: a data byte 255 doubled, and every CR sent as CR LF until the server has
    // shown itself a Telnet server by sending a command, as CR NUL from then on, and as a bare CR
    // while the client sends in binary mode.
    [[nodiscard]] QByteArray Encode(const QByteArray& aText) const;
    // True once the server has sent any IAC.
    [[nodiscard]] bool ServerSpeaksTelnet() const { return FSeenIAC; }
    // Whether the option is on for the server (WILL agreed) or for the client (DO agreed).
    [[nodiscard]] bool ServerOption(uint8_t aOption) const { return FServer[aOption]; }
    [[nodiscard]] bool ClientOption(uint8_t aOption) const { return FClient[aOption]; }

private:
    enum class TState : uint8_t { Data, Command, Option, SubOption, SubData, SubIAC };

    void Negotiate(uint8_t aVerb, uint8_t aOption, QByteArray& aAnswers);
    void EndSubnegotiation(QByteArray& aAnswers);

    TState FState = TState::Data;
    uint8_t FVerb = 0;
    uint8_t FSubOption = 0;
    QByteArray FSubData;
    bool FSeenIAC = false;
    std::array<bool, 256> FServer {};
    std::array<bool, 256> FClient {};
};
