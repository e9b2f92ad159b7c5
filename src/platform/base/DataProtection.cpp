/*
 * Encrypts and decrypts byte arrays with AES-256-GCM, reading the key from its file on each call.
 * A blob is the version byte, a 12-byte nonce, cipher text as long as the data, and a 16-byte tag,
 * so 10 bytes of data give a 39-byte blob. The entropy is authenticated but not stored in the
 * blob. Protecting may create the key file on the way, while unprotecting only reads it. Both
 * directions must keep to the same layout and feed the entropy before the data.
 */
#include "platform/base/DataProtection.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/base/FileDescriptor.h"
#include "platform/base/Registry.h"

namespace plat {
namespace {

// 32 bytes is the key length AES-256 takes. Key files are also checked against it, so another
// value would make the existing ones unusable.
constexpr int KeySize = 32;
// The length GCM expects by default, which is why neither direction sets a nonce length on its
// context.
constexpr int NonceSize = 12;
constexpr int TagSize = 16;
// The first byte of every blob, so that a later format can be told apart.
constexpr char BlobVersion = 1;

// The key bytes are wiped when they go out of scope.
struct TKey {
    std::array<unsigned char, KeySize> Bytes {};
    ~TKey() { OPENSSL_cleanse(Bytes.data(), Bytes.size()); }
};

// Lets the context be freed on each early return of the long condition chains below.
struct TCipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* aContext) const { EVP_CIPHER_CTX_free(aContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextDeleter>;

// A read may return fewer bytes than asked for, so it goes on from where it stopped. An
// interrupted read is repeated; end of file before aSize bytes counts as failure.
[[nodiscard]] bool ReadAll(int aFd, unsigned char* aBuffer, size_t aSize) {
    size_t done = 0;
    while (done < aSize) {
        const ssize_t n = ::read(aFd, aBuffer + done, aSize - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

[[nodiscard]] bool WriteAll(int aFd, const unsigned char* aBuffer, size_t aSize) {
    size_t done = 0;
    while (done < aSize) {
        const ssize_t n = ::write(aFd, aBuffer + done, aSize - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Missing is kept apart from Unusable because only a missing file may be created. A key file that
// exists but fails the checks is left as it is.
enum class TKeyRead { Read, Missing, Unusable };

// O_NOFOLLOW and the checks on the opened file keep a planted link or a key that others could
// read from being used.
[[nodiscard]] TKeyRead ReadKeyFile(const QByteArray& aPath, TKey& aKey) {
    const TFileDescriptor fd(::open(aPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // A link fails the open with another error than ENOENT, so it counts as Unusable and does not
    // lead to a new key.
    if (fd.Get() < 0)
        return errno == ENOENT ? TKeyRead::Missing : TKeyRead::Unusable;
    struct stat info {};
    // The checks ask the open descriptor, not the path, so they concern the very file that is read
    // next. The mask 077 covers all group and other bits: 0600 leaves 0 and passes, 0640 leaves
    // 040 and is refused.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0 || info.st_size != KeySize)
        return TKeyRead::Unusable;
    return ReadAll(fd.Get(), aKey.Bytes.data(), aKey.Bytes.size()) ? TKeyRead::Read : TKeyRead::Unusable;
}

// The key is written to a private temporary file and linked in under its name, so a reader never
// sees half a key, and of two processes creating it at once the first one's key is kept.
[[nodiscard]] bool CreateKeyFile(const QString& aKeyFile) {
    const QString folder = QFileInfo(aKeyFile).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    // The temporary file lies in the key's own folder because a hard link cannot cross file
    // systems. mkstemp writes the chosen name into this buffer, which the link and unlink below
    // then use.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.protection-XXXXXX"));
    const TFileDescriptor fd(::mkstemp(temp.data()));
    if (fd.Get() < 0)
        return false;
    TKey key;
    // The order matters: the mode is narrowed before any key byte is written, and the bytes are
    // flushed to disk before the file gets its final name.
    bool written = ::fchmod(fd.Get(), S_IRUSR | S_IWUSR) == 0 &&
                   RAND_bytes(key.Bytes.data(), static_cast<int>(key.Bytes.size())) == 1 &&
                   WriteAll(fd.Get(), key.Bytes.data(), key.Bytes.size()) && ::fsync(fd.Get()) == 0;
    // link never replaces an existing file. EEXIST therefore means another process was first,
    // which counts as success: the key made here is dropped and LoadKey reads the one in place.
    if (written && ::link(temp.constData(), QFile::encodeName(aKeyFile).constData()) != 0)
        written = errno == EEXIST;
    ::unlink(temp.constData());
    return written;
}

[[nodiscard]] bool LoadKey(const QString& aKeyFile, bool aCreate, TKey& aKey) {
    if (aKeyFile.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(aKeyFile);
    TKeyRead read = ReadKeyFile(path, aKey);
    // The key is read back from the file, not taken from CreateKeyFile, so that the process that
    // lost the race uses the winner's key too. The second read passes through the same checks.
    if (read == TKeyRead::Missing && aCreate && CreateKeyFile(aKeyFile))
        read = ReadKeyFile(path, aKey);
    return read == TKeyRead::Read;
}

[[nodiscard]] const unsigned char* Bytes(const QByteArray& aData) {
    return reinterpret_cast<const unsigned char*>(aData.constData());
}

[[nodiscard]] unsigned char* Bytes(QByteArray& aData) {
    return reinterpret_cast<unsigned char*>(aData.data());
}

} // namespace

QString DefaultDataProtectionKeyFile() {
    const QString registryFile = TRegistry::DefaultFileName();
    // Without an absolute path the result is empty, and LoadKey refuses an empty name, so no key
    // file lands in the current folder.
    if (!QDir::isAbsolutePath(registryFile))
        return {};
    return QFileInfo(registryFile).absolutePath() + QStringLiteral("/protection.key");
}

std::optional<QByteArray> CryptProtectData(const QString& aKeyFile, const QByteArray& aData,
                                           const QByteArray& aEntropy) {
    TKey key;
    if (!LoadKey(aKeyFile, true, key))
        return std::nullopt;
    QByteArray blob(1 + NonceSize + aData.size() + TagSize, Qt::Uninitialized);
    blob[0] = BlobVersion;
    // These pointers go into blob's own buffer, so blob must not be resized or copied until the
    // tag is written.
    unsigned char* nonce = Bytes(blob) + 1;
    unsigned char* cipherText = nonce + NonceSize;
    const TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The nonce is drawn anew for each blob, as GCM loses its protection when a nonce repeats
    // under one key. The update without an output buffer feeds the entropy as authenticated data;
    // the next one overwrites length with the cipher text's size. The tag can be fetched only
    // after the final step.
    if (!context || RAND_bytes(nonce, NonceSize) != 1 ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes.data(), nonce) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(aEntropy),
                          static_cast<int>(aEntropy.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), cipherText, &length, Bytes(aData), static_cast<int>(aData.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + length, &finalLength) != 1 ||
        length + finalLength != aData.size() ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, cipherText + aData.size()) != 1)
        return std::nullopt;
    return blob;
}

std::optional<QByteArray> CryptUnprotectData(const QString& aKeyFile, const QByteArray& aBlob,
                                             const QByteArray& aEntropy) {
    // The shortest valid blob has 1 + 12 + 16 = 29 bytes and holds empty data. Checking this first
    // keeps cipherSize below from going negative.
    if (aBlob.size() < 1 + NonceSize + TagSize || aBlob[0] != BlobVersion)
        return std::nullopt;
    TKey key;
    if (!LoadKey(aKeyFile, false, key))
        return std::nullopt;
    const unsigned char* nonce = Bytes(aBlob) + 1;
    const unsigned char* cipherText = nonce + NonceSize;
    const int cipherSize = static_cast<int>(aBlob.size()) - 1 - NonceSize - TagSize;
    // The tag is handed to OpenSSL through a non-const pointer, so it gets a copy.
    std::array<unsigned char, TagSize> tag {};
    std::memcpy(tag.data(), cipherText + cipherSize, TagSize);
    QByteArray data(cipherSize, Qt::Uninitialized);
    const TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    // The updates already write plain text before anything is verified. Only the final step
    // compares the tag, which must be set before it, so data counts as genuine only once that step
    // has returned 1.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.Bytes.data(), nonce) != 1 ||
        EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(aEntropy),
                          static_cast<int>(aEntropy.size())) != 1 ||
        EVP_DecryptUpdate(context.get(), Bytes(data), &length, cipherText, cipherSize) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), Bytes(data) + length, &finalLength) != 1 ||
        length + finalLength != cipherSize) {
        // Nothing of a blob that failed its check may leave this function.
        OPENSSL_cleanse(data.data(), static_cast<size_t>(data.size()));
        return std::nullopt;
    }
    return data;
}

} // namespace plat
