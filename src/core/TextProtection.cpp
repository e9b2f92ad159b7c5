#include "core/TextProtection.h"

#include <array>
#include <memory>

#include <QByteArray>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "core/text/Encodings.h"
#include "platform/base/DataProtection.h"

namespace {

constexpr qsizetype SaltSize = 8;
const QByteArray SaltHead = QByteArrayLiteral("Salted__");

struct TCipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* aContext) const { EVP_CIPHER_CTX_free(aContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextDeleter>;

// Key and vector of the pass-phrase form, wiped when they go out of scope.
struct TKeyAndVector {
    std::array<unsigned char, 32> Key {};
    std::array<unsigned char, 16> Vector {};
    ~TKeyAndVector() {
        OPENSSL_cleanse(Key.data(), Key.size());
        OPENSSL_cleanse(Vector.data(), Vector.size());
    }
};

[[nodiscard]] QByteArray Utf16LeBytes(const QString& aText) {
    QByteArray bytes;
    bytes.reserve(aText.size() * 2);
    for (const QChar c : aText) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// False for an odd number of bytes, which no UTF-16 text gives.
[[nodiscard]] bool Utf16LeText(const QByteArray& aBytes, QString& aText) {
    if (aBytes.size() % 2 != 0)
        return false;
    aText.resize(aBytes.size() / 2);
    for (qsizetype i = 0; i < aText.size(); ++i)
        aText[i] = QChar(static_cast<char16_t>(static_cast<uint8_t>(aBytes[2 * i]) |
                                               (static_cast<uint8_t>(aBytes[2 * i + 1]) << 8)));
    return true;
}

// Strict: a stored text with any other character, or half a byte, is no such field.
[[nodiscard]] bool FromHex(const QString& aHex, QByteArray& aBytes) {
    if (aHex.size() % 2 != 0 || !IsHexString(aHex))
        return false;
    HexTextToByteArray(aHex, aBytes);
    return !aBytes.isEmpty();
}

[[nodiscard]] const unsigned char* Bytes(const QByteArray& aData) {
    return reinterpret_cast<const unsigned char*>(aData.constData());
}

[[nodiscard]] bool DeriveKey(const QByteArray& aPassPhrase, const unsigned char* aSalt, TKeyAndVector& aKey) {
    return EVP_BytesToKey(EVP_aes_256_cbc(), EVP_md5(), aSalt, Bytes(aPassPhrase),
                          static_cast<int>(aPassPhrase.size()), 1, aKey.Key.data(),
                          aKey.Vector.data()) == static_cast<int>(aKey.Key.size());
}

} // namespace

QString ProtectStringToHex(const QString& aText, const QString& aEntropy, const QString& aKeyFile) {
    if (aText.isEmpty() || aEntropy.isEmpty())
        return {};
    const auto blob = plat::CryptProtectData(aKeyFile, Utf16LeBytes(aText), Utf16LeBytes(aEntropy));
    return blob ? BytesToHexText(*blob) : QString();
}

QString UnprotectHexString(const QString& aHex, const QString& aEntropy, const QString& aKeyFile) {
    QByteArray blob;
    if (aHex.isEmpty() || aEntropy.isEmpty() || !FromHex(aHex, blob))
        return {};
    const auto data = plat::CryptUnprotectData(aKeyFile, blob, Utf16LeBytes(aEntropy));
    QString text;
    if (!data || !Utf16LeText(*data, text))
        return {};
    return text;
}

bool EncryptStringToHex(const QString& aText, const QString& aPassPhrase, QString& aResult) {
    aResult.clear();
    if (aText.isEmpty())
        return true;
    if (aPassPhrase.isEmpty())
        return false;
    const QByteArray plain = Utf16LeBytes(aText);
    QByteArray out = SaltHead;
    out.resize(SaltHead.size() + SaltSize + plain.size() + EVP_MAX_BLOCK_LENGTH);
    auto* salt = reinterpret_cast<unsigned char*>(out.data()) + SaltHead.size();
    unsigned char* cipherText = salt + SaltSize;
    TKeyAndVector key;
    const TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    if (!context || RAND_bytes(salt, SaltSize) != 1 || !DeriveKey(Utf16LeBytes(aPassPhrase), salt, key) ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.Key.data(), key.Vector.data()) !=
            1 ||
        EVP_EncryptUpdate(context.get(), cipherText, &length, Bytes(plain), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(context.get(), cipherText + length, &finalLength) != 1)
        return false;
    out.resize(SaltHead.size() + SaltSize + length + finalLength);
    aResult = BytesToHexText(out);
    return true;
}

bool DecryptHexString(const QString& aHex, const QString& aPassPhrase, QString& aResult) {
    aResult.clear();
    if (aHex.isEmpty())
        return true;
    QByteArray bytes;
    if (aPassPhrase.isEmpty() || !FromHex(aHex, bytes))
        return false;
    const unsigned char* salt = nullptr;
    qsizetype start = 0;
    if (bytes.startsWith(SaltHead)) {
        if (bytes.size() < SaltHead.size() + SaltSize)
            return false;
        salt = Bytes(bytes) + SaltHead.size();
        start = SaltHead.size() + SaltSize;
    }
    const int cipherSize = static_cast<int>(bytes.size() - start);
    QByteArray plain(cipherSize + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    TKeyAndVector key;
    const TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int finalLength = 0;
    const bool decrypted =
        context && cipherSize > 0 && DeriveKey(Utf16LeBytes(aPassPhrase), salt, key) &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.Key.data(), key.Vector.data()) ==
            1 &&
        EVP_DecryptUpdate(context.get(), out, &length, Bytes(bytes) + start, cipherSize) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) == 1;
    if (decrypted) {
        plain.resize(length + finalLength);
        if (!Utf16LeText(plain, aResult))
            aResult.clear();
    }
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    return decrypted && !aResult.isEmpty();
}
