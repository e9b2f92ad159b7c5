#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/FakeDownloadManager.h"
#include "support/SpinUntil.h"

// A hub that also keeps the wParam of each message sent to its window.
class TRecordingHub : public TFakeDownloadManager {
public:
    struct TSent {
        uint32_t Msg = 0;
        uint32_t WParam = 0;
    };
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override {
        TFakeDownloadManager::SendDMMessage(aMsg, aWParam, aLParam);
        {
            const std::lock_guard lock(FLock);
            FSent.push_back({aMsg, aWParam});
        }
        // Wakes the test thread's event loop, which may be waiting for this message.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    }
    [[nodiscard]] std::vector<TSent> Sent() const {
        const std::lock_guard lock(FLock);
        return FSent;
    }

private:
    mutable std::mutex FLock;
    std::vector<TSent> FSent;
};

// A window that collects the replies posted to it through the test thread's event loop.
class TBookmarkReplyWindow {
public:
    TBookmarkReplyWindow()
        : FReceiver(std::make_unique<plat::TMessageReceiver>(
              [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) -> plat::LRESULT {
                  Received.push_back({FReceiver->Handle(), aMsg, aWParam, aLParam});
                  return 0;
              })) {}
    [[nodiscard]] plat::HWND Handle() const { return FReceiver->Handle(); }
    [[nodiscard]] bool WaitFor(size_t aCount) {
        return SpinUntil([&] { return Received.size() >= aCount; });
    }
    std::vector<plat::MSG> Received;

private:
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
};

// Runs the sqlite3 tool on a file; its standard output, trimmed.
inline QString RunSqlite(const QString& aFile, const QString& aSQL) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), aFile, aSQL});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QByteArray ReadWholeFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Stops a started store as the hub does.
template <typename TStore> void StopStore(TStore& aStore) {
    aStore.Terminate();
    (void)plat::PostThreadMessage(aStore.ThreadID(), plat::WM_QUIT, 0, 0);
    (void)aStore.WaitFor(60000);
}
