#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>

#include "platform/net/SocketClient.h"

namespace plat {

// The reading and writing shared by the line protocols (POP3, IMAP, SMTP, NNTP) over one socket:
// lines end in CRLF (a bare LF is taken too), no line may exceed the line cap, and multi-line
// answers end with a line holding a single dot, with a leading dot doubled on the wire.
// A caller that gives up on a multi-line answer still reads it to its end, so that the next
// answer read is the one to the next command.
// Connecting starts an operation with the socket's deadline; a client starts another for each of
// its commands, so that no answer, however it is paced, holds the thread past the deadline.
class TLineClient {
public:
    // Called for each line of a multi-line answer (unstuffed, without its line end); false drops
    // the rest of the answer, which is still read to its end.
    using TLineSink = std::function<bool(const QByteArray& aLine)>;
    using TProgress = std::function<bool(int64_t aWritten, int64_t aTotal)>;

    static constexpr int DefaultMaxLineLength = 64 * 1024;

    TLineClient() = default;

    // The socket, for its time-outs and TLS settings and for Abort.
    [[nodiscard]] TSocketClient& Socket() { return FSocket; }
    [[nodiscard]] const TSocketClient& Socket() const { return FSocket; }
    // Longest line taken, without its line end; below 1 takes the default.
    void SetMaxLineLength(int aLength) { FMaxLineLength = aLength > 0 ? aLength : DefaultMaxLineLength; }

    // Starts an operation, then connects.
    [[nodiscard]] TNetError Connect(const QString& aHost, uint16_t aPort, TSocketClient::TTLSStart aTLS);
    // Starts the next operation: its calls fail with DeadlinePassed once the deadline has passed.
    void StartOperation() { FSocket.StartOperation(); }
    // Starts TLS after the server agreed to it. Bytes the server sent after that answer and before
    // the handshake would be taken as if encrypted, so they fail the upgrade.
    [[nodiscard]] TNetError StartTLS();
    // Ends TLS after the server agreed to it; the connection goes on in the clear.
    [[nodiscard]] TNetError EndTLS();
    void Disconnect();

    // Sends aLine and CRLF. A line holding CR or LF is refused unsent: it would be two commands.
    [[nodiscard]] TNetError SendLine(const QByteArray& aLine);
    // Sends aData as it is.
    [[nodiscard]] TNetError SendRaw(const QByteArray& aData);
    // Sends aData as a multi-line block: each line ended by CRLF (a bare LF taken as a line end, a
    // missing last one added), a leading dot doubled, then the lone dot. aProgress hears the bytes
    // of aData sent so far after each chunk; when it answers false the connection is dropped and
    // the result is Aborted.
    [[nodiscard]] TNetError SendMultiLine(const QByteArray& aData, const TProgress& aProgress);
    // Reads one line without its line end.
    [[nodiscard]] TNetError ReadLine(QByteArray& aLine);
    // Reads exactly aCount bytes (an IMAP literal) into aData.
    [[nodiscard]] TNetError ReadBytes(QByteArray& aData, int64_t aCount);
    // Reads aCount bytes and drops them.
    [[nodiscard]] TNetError SkipBytes(int64_t aCount);
    // Reads a multi-line answer into aBody, lines unstuffed and joined by CRLF, each ended by it.
    // An answer over aMaxBytes is read to its end, aBody is left empty and the result is TooLarge.
    [[nodiscard]] TNetError ReadMultiLine(QByteArray& aBody, int64_t aMaxBytes);
    // Reads a multi-line answer line by line into aSink.
    [[nodiscard]] TNetError ReadMultiLine(const TLineSink& aSink);
    // Reads a multi-line answer to its end and drops it.
    [[nodiscard]] TNetError SkipMultiLine();

private:
    [[nodiscard]] TNetError Fill();
    [[nodiscard]] TNetError Fail(TNetError aError);

    TSocketClient FSocket;
    QByteArray FBuffer;
    qsizetype FOffset {0};
    int FMaxLineLength {DefaultMaxLineLength};
};

} // namespace plat
