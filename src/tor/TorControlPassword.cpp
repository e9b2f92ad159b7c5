/*
 * Keeps tor's control password in a file that outlives the run, and makes the hash of it that
 * tor's configuration takes. LoadOrCreateTorPassword gives back the stored text or writes a new
 * random one; HashTorPassword turns such a text into its salted form. The one-argument form draws
 * a new salt per call, so hashing one password twice gives different strings.
 */
#include "tor/TorControlPassword.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

namespace tor {

QString HashTorPassword(const QString& aPassword, const QByteArray& aSalt) {
    constexpr unsigned char countByte = 0x60;
    // For 0x60 this is (16 + 0) << (6 + 6) = 65536. It counts bytes hashed, not rounds: an 8-byte
    // salt with a 64-character password makes a 72-byte block, fed whole 910 times and then for
    // its first 16 bytes.
    constexpr int count = (16 + (countByte & 15)) << ((countByte >> 4) + 6);
    const QByteArray block = aSalt + aPassword.toUtf8();
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    for (int left = count; left > 0; left -= block.size())
        sha1.addData(QByteArrayView(block).first(std::min<qsizetype>(left, block.size())));
    return QStringLiteral("16:") +
           QString::fromLatin1((aSalt + char(countByte) + sha1.result()).toHex().toUpper());
}

QString HashTorPassword(const QString& aPassword) {
    QByteArray salt(8, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 2);
    return HashTorPassword(aPassword, salt);
}

std::optional<QString> LoadOrCreateTorPassword(const QString& aPath) {
    const QByteArray path = QFile::encodeName(aPath);
    int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat info {};
        QByteArray text(128, '\0');
        // Checked on the open descriptor, so the answer holds for the very file that is read. Mode
        // 0600 passes, 0640 does not.
        const bool privateFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                                 info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
        const ssize_t read = privateFile ? ::read(fd, text.data(), text.size()) : -1;
        ::close(fd);
        if (read < 0)
            return std::nullopt;
        text.truncate(read);
        if (!text.trimmed().isEmpty())
            return QString::fromLatin1(text.trimmed());
        // Left empty by a run that ended between making the file and writing it: made anew, or
        // tor could never be started again.
        if (::unlink(path.constData()) != 0)
            return std::nullopt;
    }
    QByteArray random(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), 8);
    const QByteArray password = random.toHex();
    // O_EXCL makes this fail if a file has appeared at the path meanwhile, instead of writing into
    // it.
    fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    const bool written = ::write(fd, password.constData(), password.size()) == password.size();
    ::close(fd);
    // A partly written password would be taken for a whole one by the next call.
    if (!written) {
        QFile::remove(aPath);
        return std::nullopt;
    }
    return QString::fromLatin1(password);
}

} // namespace tor
