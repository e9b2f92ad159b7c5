#include <gtest/gtest.h>

#include "ftp/telnet/TelnetProtocol.h"

namespace {

QByteArray Bytes(std::initializer_list<int> aBytes) {
    QByteArray bytes;
    for (const int b : aBytes)
        bytes.append(static_cast<char>(b));
    return bytes;
}

constexpr int IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;

struct TNegotiationCase {
    const char* Name;
    QByteArray Received;
    QByteArray Answer;
};

class TelnetNegotiation : public testing::TestWithParam<TNegotiationCase> {};

TEST_P(TelnetNegotiation, AnswersAsTheTableSays) {
    TTelnetProtocol protocol;
    const auto received = protocol.Receive(GetParam().Received);
    EXPECT_EQ(received.Answers.toHex(' '), GetParam().Answer.toHex(' '));
    EXPECT_TRUE(received.Data.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, TelnetNegotiation,
    testing::Values(TNegotiationCase {"WillEcho", Bytes({IAC, WILL, 1}), Bytes({IAC, DO, 1})},
                    TNegotiationCase {"WillEndOfRecord", Bytes({IAC, WILL, 25}), Bytes({IAC, DO, 25})},
                    TNegotiationCase {"WillSuppressGoAhead", Bytes({IAC, WILL, 3}), Bytes({IAC, DONT, 3})},
                    TNegotiationCase {"WillBinary", Bytes({IAC, WILL, 0}), Bytes({IAC, DO, 0})},
                    TNegotiationCase {"DoBinary", Bytes({IAC, DO, 0}), Bytes({IAC, WILL, 0})},
                    TNegotiationCase {"WillStatus", Bytes({IAC, WILL, 5}), Bytes({IAC, DONT, 5})},
                    TNegotiationCase {"DoEcho", Bytes({IAC, DO, 1}), Bytes({IAC, WILL, 1})},
                    TNegotiationCase {"DoTerminalType", Bytes({IAC, DO, 24}), Bytes({IAC, WILL, 24})},
                    TNegotiationCase {"DoWindowSize", Bytes({IAC, DO, 31}), Bytes({IAC, WONT, 31})},
                    TNegotiationCase {"DoNewEnviron", Bytes({IAC, DO, 39}), Bytes({IAC, WONT, 39})},
                    // An option that is off already is not answered again: refusals never loop.
                    TNegotiationCase {"WontWhileOff", Bytes({IAC, WONT, 1}), {}},
                    TNegotiationCase {"DontWhileOff", Bytes({IAC, DONT, 24}), {}},
                    TNegotiationCase {"WillThenWont", Bytes({IAC, WILL, 1, IAC, WONT, 1}),
                                      Bytes({IAC, DO, 1, IAC, DONT, 1})},
                    TNegotiationCase {"DoThenDont", Bytes({IAC, DO, 24, IAC, DONT, 24}),
                                      Bytes({IAC, WILL, 24, IAC, WONT, 24})},
                    TNegotiationCase {"WillTwice", Bytes({IAC, WILL, 1, IAC, WILL, 1}), Bytes({IAC, DO, 1})},
                    TNegotiationCase {"TerminalTypeSend", Bytes({IAC, DO, 24, IAC, SB, 24, 1, IAC, SE}),
                                      Bytes({IAC, WILL, 24, IAC, SB, 24, 0, 'd', 'u', 'm', 'b', IAC, SE})},
                    TNegotiationCase {"OtherSubnegotiation", Bytes({IAC, SB, 31, 0, 80, 0, 24, IAC, SE}), {}},
                    TNegotiationCase {"TerminalTypeIsIgnored", Bytes({IAC, SB, 24, 0, 'x', IAC, SE}), {}}),
    [](const testing::TestParamInfo<TNegotiationCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(TelnetProtocol, TakesCommandsOutOfTheDataAndDoublesNothingBack) {
    TTelnetProtocol protocol;
    const auto received = protocol.Receive(Bytes(
        {'a', IAC, 241, 'b', IAC, IAC, 'c', IAC, 249, IAC, 239, 'd', IAC, SB, 1, 2, IAC, IAC, IAC, SE, 'e'}));
    // NOP, GA and EOR vanish; IAC IAC is one data byte 255; a sub-negotiation carries no data.
    EXPECT_EQ(received.Data, QByteArray("ab\xff"
                                        "cde"));
}

TEST(TelnetProtocol, CompletesACommandCutBetweenTwoReads) {
    TTelnetProtocol protocol;
    const QByteArray stream = Bytes({'x', IAC, DO, 24, IAC, SB, 24, 1, IAC, SE, IAC, IAC, 'y'});
    QByteArray data;
    QByteArray answers;
    for (const char c : stream) {
        const auto received = protocol.Receive(QByteArray(1, c));
        data += received.Data;
        answers += received.Answers;
    }
    EXPECT_EQ(data, QByteArray("x\xffy"));
    EXPECT_EQ(answers, Bytes({IAC, WILL, 24, IAC, SB, 24, 0, 'd', 'u', 'm', 'b', IAC, SE}));
}

TEST(TelnetProtocol, EndsLinesWithCRLFThenCRNULThenInBinaryModeWithCR) {
    TTelnetProtocol protocol;
    EXPECT_EQ(protocol.Encode("ls\r"), QByteArray("ls\r\n"));
    EXPECT_FALSE(protocol.ServerSpeaksTelnet());
    static_cast<void>(protocol.Receive(Bytes({IAC, 241})));
    EXPECT_TRUE(protocol.ServerSpeaksTelnet());
    EXPECT_EQ(protocol.Encode("ls\r"), QByteArray("ls\r\0", 4));
    static_cast<void>(protocol.Receive(Bytes({IAC, DO, 0})));
    EXPECT_EQ(protocol.Encode("ls\r"), QByteArray("ls\r"));
}

TEST(TelnetProtocol, DoublesADataByte255) {
    const TTelnetProtocol protocol;
    EXPECT_EQ(protocol.Encode(QByteArray("a\xff"
                                         "b\r")),
              QByteArray("a\xff\xff"
                         "b\r\n"));
}

} // namespace
