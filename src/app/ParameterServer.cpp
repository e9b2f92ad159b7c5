/*
 * Listens on a local socket and turns each complete request into a synchronous WM_COPYDATA to the
 * target window. Listen starts the server, Accept checks the peer's user and arms a time limit,
 * and Read runs again as bytes arrive until header and data are complete. The window's result is
 * then written back and the connection closed; a connection carries one request. Sockets are freed
 * through deleteLater, since their own signals may still be running.
 */
#include "app/ParameterServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include "app/AppLog.h"
#include "app/ParameterHandOver.h"
#include "platform/base/Messages.h"

namespace {

// A peer that stops half-way is dropped after this; a whole request takes a fraction of it.
constexpr int RequestTimeoutMs = 30000;

// The kernel supplies the peer's user id, so the peer cannot choose it. A failed or short lookup
// counts as another user.
bool PeerIsThisUser(const QLocalSocket& aSocket) {
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    const auto fd = static_cast<int>(aSocket.socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return false;
    return credentials.uid == geteuid();
}

} // namespace

TParameterServer::TParameterServer(QString aPath, plat::HWND aTarget, std::function<void()> aOnTaken,
                                   QObject* aParent)
    : QObject(aParent), FPath(std::move(aPath)), FTarget(aTarget), FOnTaken(std::move(aOnTaken)) {}

TParameterServer::~TParameterServer() {
    if (FServer)
        FServer->close();
}

bool TParameterServer::Listen() {
    if (FPath.isEmpty())
        return false;
    // listen() fails while a socket file still exists at the path, so it is removed first.
    QLocalServer::removeServer(FPath);
    FServer = std::make_unique<QLocalServer>();
    // The access option has to be set before listen(), which creates the socket with it.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer.get(), &QLocalServer::newConnection, this, &TParameterServer::Accept);
    if (FServer->listen(FPath))
        return true;
    qCWarning(lcCorvalune) << "cannot listen for parameters:" << FServer->errorString();
    FServer.reset();
    return false;
}

void TParameterServer::Accept() {
    // One signal may stand for several waiting connections, so the queue is emptied here.
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            qCWarning(lcCorvalune) << "refused a parameter hand-over from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The timer is the socket's child and goes with it. It is not restarted when more bytes
        // arrive, so the limit covers the whole exchange.
        auto* limit = new QTimer(socket);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        limit->start(RequestTimeoutMs);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // Bytes that came before readyRead was connected may not be announced again.
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void TParameterServer::Read(QLocalSocket* aSocket) {
    if (aSocket->bytesAvailable() < CopyDataHeaderSize)
        return;
    // Peeking leaves the header in the buffer, so the next call can start from the beginning if
    // the data is still incomplete.
    const QByteArray header = aSocket->peek(CopyDataHeaderSize);
    const uint32_t data = qFromLittleEndian<uint32_t>(header.constData());
    const uint32_t size = qFromLittleEndian<uint32_t>(header.constData() + 4);
    // Checked before waiting for the data, so an oversized request is dropped on its header alone;
    // a size equal to the limit passes.
    if (size > MaxCopyDataBytes) {
        aSocket->abort();
        aSocket->deleteLater();
        return;
    }
    if (aSocket->bytesAvailable() < CopyDataHeaderSize + static_cast<qint64>(size))
        return;
    aSocket->skip(CopyDataHeaderSize);
    QByteArray bytes = aSocket->read(size);
    // Later bytes on this connection no longer lead to a second message.
    disconnect(aSocket, &QLocalSocket::readyRead, this, nullptr);

    // The record and its bytes live only until this function returns, so the window must copy what
    // it wants to keep.
    plat::COPYDATASTRUCT copyData;
    copyData.dwData = data;
    copyData.cbData = size;
    copyData.lpData = bytes.data();
    const plat::LRESULT result =
        plat::SendMessage(FTarget, plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&copyData));

    QByteArray answer(4, '\0');
    qToLittleEndian<int32_t>(static_cast<int32_t>(result), answer.data());
    aSocket->write(answer);
    // Closing waits until the answer has been written out; the disconnected signal then deletes
    // the socket.
    aSocket->disconnectFromServer();
    if (result == 1 && FOnTaken)
        FOnTaken();
}
