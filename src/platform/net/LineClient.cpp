/*
 * Keeps one receive buffer over a socket and cuts lines, counted byte runs and dot-ended answers
 * out of it. FBuffer holds what the socket delivered and FOffset marks the first byte not yet
 * handed out; the readers share both, so a line read may be followed by a byte read without losing
 * what is already buffered. Writes go straight to the socket. Connecting, disconnecting and
 * switching TLS on or off empty the buffer, since its bytes belong to the stream before the
 * change.
 */
#include "platform/net/LineClient.h"

#include <algorithm>

namespace plat {
namespace {

constexpr int ReadChunk = 64 * 1024;

} // namespace

TNetError TLineClient::Connect(const QString& aHost, uint16_t aPort, TSocketClient::TTLSStart aTLS) {
    FBuffer.clear();
    FOffset = 0;
    FSocket.StartOperation();
    return FSocket.Connect(aHost, aPort, aTLS);
}

TNetError TLineClient::StartTLS() {
    if (FOffset < FBuffer.size())
        return Fail(TNetError::ProtocolError);
    FBuffer.clear();
    FOffset = 0;
    return FSocket.StartTLS();
}

TNetError TLineClient::EndTLS() {
    // Anything after the agreeing answer would straddle the end of TLS.
    if (FOffset < FBuffer.size())
        return Fail(TNetError::ProtocolError);
    FBuffer.clear();
    FOffset = 0;
    return FSocket.EndTLS();
}

void TLineClient::Disconnect() {
    FSocket.Disconnect();
    FBuffer.clear();
    FOffset = 0;
}

TNetError TLineClient::SendLine(const QByteArray& aLine) {
    if (aLine.contains('\r') || aLine.contains('\n'))
        return TNetError::ProtocolError;
    return FSocket.Write(aLine + "\r\n");
}

TNetError TLineClient::SendRaw(const QByteArray& aData) {
    return FSocket.Write(aData);
}

// Empty aData skips the loop and sends just the lone dot. Otherwise the lines are gathered into
// chunks, so that short lines do not each cost a write.
TNetError TLineClient::SendMultiLine(const QByteArray& aData, const TProgress& aProgress) {
    constexpr qsizetype SendChunk = 16 * 1024;
    QByteArray chunk;
    qsizetype start = 0;
    while (start < aData.size()) {
        qsizetype end = aData.indexOf('\n', start);
        const qsizetype next = end < 0 ? aData.size() : end + 1;
        if (end < 0)
            end = aData.size();
        // For "a\r\n" end is 2 and lineEnd 1, so the CR is not sent twice. The test end > start
        // keeps an empty line from looking at the byte before it.
        const qsizetype lineEnd = end > start && aData.at(end - 1) == '\r' ? end - 1 : end;
        if (aData.at(start) == '.')
            chunk.append('.');
        chunk.append(aData.constData() + start, lineEnd - start);
        chunk.append("\r\n");
        start = next;
        // A chunk goes out once it holds 16 KiB or the data is used up. Lines are not split, so a
        // long one makes its chunk larger.
        if (chunk.size() < SendChunk && start < aData.size())
            continue;
        if (const TNetError error = FSocket.Write(chunk); error != TNetError::None)
            return error;
        chunk.clear();
        // start counts bytes of aData, without the dots and CRs added. After a false the server
        // still waits for the rest of the block, so only dropping the connection ends it without
        // the closing dot.
        if (aProgress && !aProgress(start, aData.size())) {
            Disconnect();
            return TNetError::Aborted;
        }
    }
    return FSocket.Write(".\r\n");
}

TNetError TLineClient::Fill() {
    // Used bytes are removed once they make up about half the buffer, so the part moved to the
    // front stays small compared with what was consumed.
    if (FOffset > 0 && FOffset >= FBuffer.size() / 2) {
        FBuffer.remove(0, FOffset);
        FOffset = 0;
    }
    return FSocket.Read(FBuffer, ReadChunk);
}

// For errors after which the place in the stream is lost: the connection goes, so no later call
// can take leftover bytes for an answer.
TNetError TLineClient::Fail(TNetError aError) {
    Disconnect();
    return aError;
}

TNetError TLineClient::ReadLine(QByteArray& aLine) {
    aLine.clear();
    qsizetype searched = FOffset;
    for (;;) {
        const qsizetype end = FBuffer.indexOf('\n', searched);
        if (end >= 0) {
            qsizetype lineEnd = end;
            if (lineEnd > FOffset && FBuffer.at(lineEnd - 1) == '\r')
                --lineEnd;
            if (lineEnd - FOffset > FMaxLineLength)
                return Fail(TNetError::LineTooLong);
            aLine = FBuffer.mid(FOffset, lineEnd - FOffset);
            FOffset = end + 1;
            return TNetError::None;
        }
        // One byte more than the cap may be a CR still waiting for its LF.
        if (FBuffer.size() - FOffset > qsizetype {FMaxLineLength} + 1)
            return Fail(TNetError::LineTooLong);
        // Bytes already searched hold no LF, so the next round starts at the new ones.
        searched = FBuffer.size();
        const qsizetype before = FOffset;
        if (const TNetError error = Fill(); error != TNetError::None) {
            FBuffer.clear();
            FOffset = 0;
            return error;
        }
        // Fill may have moved the unread bytes forward. With 150 bytes buffered and FOffset 100,
        // it removes 100; searched goes from 150 to 50, again the first new byte.
        searched -= before - FOffset;
    }
}

TNetError TLineClient::ReadBytes(QByteArray& aData, int64_t aCount) {
    aData.clear();
    if (aCount < 0)
        return TNetError::ProtocolError;
    // The count may come from the server, so at most 16 MiB is reserved ahead; beyond that memory
    // grows only as bytes arrive.
    aData.reserve(static_cast<qsizetype>(std::min<int64_t>(aCount, 16 * 1024 * 1024)));
    while (aData.size() < aCount) {
        if (FOffset >= FBuffer.size()) {
            FBuffer.clear();
            FOffset = 0;
            if (const TNetError error = FSocket.Read(FBuffer, ReadChunk); error != TNetError::None)
                return error;
        }
        // With 10 bytes wanted and 4 buffered, this takes 4, then 6 after the next read. What
        // follows stays in the buffer for the next reader.
        const qsizetype take = static_cast<qsizetype>(
            std::min<int64_t>(aCount - aData.size(), static_cast<int64_t>(FBuffer.size() - FOffset)));
        aData.append(FBuffer.constData() + FOffset, take);
        FOffset += take;
    }
    return TNetError::None;
}

TNetError TLineClient::SkipBytes(int64_t aCount) {
    if (aCount < 0)
        return TNetError::ProtocolError;
    while (aCount > 0) {
        if (FOffset >= FBuffer.size()) {
            FBuffer.clear();
            FOffset = 0;
            if (const TNetError error = FSocket.Read(FBuffer, ReadChunk); error != TNetError::None)
                return error;
        }
        const qsizetype take =
            static_cast<qsizetype>(std::min<int64_t>(aCount, static_cast<int64_t>(FBuffer.size() - FOffset)));
        FOffset += take;
        aCount -= take;
    }
    return TNetError::None;
}

TNetError TLineClient::ReadMultiLine(const TLineSink& aSink) {
    bool taking = true;
    QByteArray line;
    for (;;) {
        if (const TNetError error = ReadLine(line); error != TNetError::None)
            return error;
        // A lone dot ends the answer, while ".." is the text line ".".
        if (line.startsWith('.')) {
            if (line.size() == 1)
                return TNetError::None;
            line.remove(0, 1);
        }
        if (taking)
            taking = aSink(line);
    }
}

TNetError TLineClient::ReadMultiLine(QByteArray& aBody, int64_t aMaxBytes) {
    aBody.clear();
    bool tooLarge = false;
    const TNetError error = ReadMultiLine([&](const QByteArray& aLine) {
        // The 2 is for CRLF. With a cap of 10, "abcd" and "ab" take 6 and 4 and just fit; one more
        // empty line would need 12.
        if (aBody.size() + aLine.size() + 2 > aMaxBytes) {
            tooLarge = true;
            aBody.clear();
            // The rest of the answer is still to be read, so the memory is given back now.
            aBody.squeeze();
            return false;
        }
        aBody.append(aLine);
        aBody.append("\r\n");
        return true;
    });
    if (error != TNetError::None) {
        aBody.clear();
        return error;
    }
    return tooLarge ? TNetError::TooLarge : TNetError::None;
}

TNetError TLineClient::SkipMultiLine() {
    return ReadMultiLine([](const QByteArray&) { return false; });
}

} // namespace plat
