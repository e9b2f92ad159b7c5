/*
 * Packs a second start's parameters into one request, sends it over a local socket and blocks
 * until the answer comes or a wait times out. The parameters become one text, the text becomes
 * UTF-16 bytes, and EncodeCopyDataRequest puts the header before them. The waits drive the socket
 * themselves, so no event loop has to run.
 */
#include "app/ParameterHandOver.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include "app/CorvaluneMainFrm.h"
#include "platform/base/RuntimeFolder.h"

namespace {

// A hand-over is a few hundred bytes to a process on the same machine; this only keeps a hung
// instance from holding the second start forever.
constexpr int HandOverTimeoutMs = 30000;

} // namespace

QString ParametersServerPath() {
    const QString folder = plat::UserRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/TCorvaluneMainFrm");
}

QString GetParametersText(const QStringList& aParameters) {
    return aParameters.join(QLatin1Char('\r'));
}

// For the text "ab" the four bytes follow an eight-byte header whose second number is 4, so the
// request is 12 bytes long.
QByteArray EncodeCopyDataRequest(uint32_t aData, const QByteArray& aBytes) {
    QByteArray request(CopyDataHeaderSize, '\0');
    qToLittleEndian<uint32_t>(aData, request.data());
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(aBytes.size()), request.data() + 4);
    request.append(aBytes);
    return request;
}

bool SendParametersMessage(const QString& aServerPath, const QString& aText) {
    if (aServerPath.isEmpty() || aText.isEmpty())
        return false;
    // Two bytes for each UTF-16 unit, in the machine's byte order and without a terminating zero;
    // the receiver has to go by the length.
    const QByteArray bytes(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
    if (bytes.size() > static_cast<qsizetype>(MaxCopyDataBytes))
        return false;
    QLocalSocket socket;
    socket.connectToServer(aServerPath);
    if (!socket.waitForConnected(HandOverTimeoutMs))
        return false;
    socket.write(EncodeCopyDataRequest(static_cast<uint32_t>(ParametersCopyDataTag), bytes));
    // The timeout applies to each wait, not to the whole transfer, so a slow receiver that keeps
    // reading is not cut off.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(HandOverTimeoutMs))
            return false;
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(HandOverTimeoutMs))
            return false;
    const QByteArray answer = socket.read(4);
    return qFromLittleEndian<int32_t>(answer.constData()) == 1;
}

void SendParametersToFirstInstance(const QStringList& aParameters) {
    static_cast<void>(SendParametersMessage(ParametersServerPath(), GetParametersText(aParameters)));
}
