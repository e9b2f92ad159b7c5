#include "broker/logins/HTTPChallenge.h"

namespace {

bool IsTokenChar(char aChar) {
    return aChar > ' ' && aChar < 127 && aChar != ',' && aChar != '=' && aChar != '"';
}

// Reads the challenges of one header value.
class TChallengeReader {
public:
    explicit TChallengeReader(const QByteArray& aValue) : FValue(aValue) {}

    std::optional<THTTPChallenge> FirstLogin() {
        std::optional<THTTPChallenge> current;
        for (;;) {
            SkipWhile([](char aChar) { return aChar == ' ' || aChar == '\t' || aChar == ','; });
            if (FPos >= FValue.size())
                break;
            const QByteArray token = ReadToken();
            if (token.isEmpty())
                return std::nullopt; // not a header this reader understands
            SkipWhile([](char aChar) { return aChar == ' ' || aChar == '\t'; });
            if (FPos < FValue.size() && FValue[FPos] == '=') {
                ++FPos;
                SkipWhile([](char aChar) { return aChar == '='; }); // the padding of a token68
                const QByteArray value = ReadValue();
                if (current && token.compare("realm", Qt::CaseInsensitive) == 0)
                    current->Realm = QString::fromUtf8(value);
                continue;
            }
            if (current)
                return current;
            if (token.compare("basic", Qt::CaseInsensitive) == 0)
                current = THTTPChallenge {QStringLiteral("Basic"), {}};
            else if (token.compare("digest", Qt::CaseInsensitive) == 0)
                current = THTTPChallenge {QStringLiteral("Digest"), {}};
        }
        return current;
    }

private:
    template <typename TPredicate> void SkipWhile(TPredicate aPredicate) {
        while (FPos < FValue.size() && aPredicate(FValue[FPos]))
            ++FPos;
    }

    QByteArray ReadToken() {
        const qsizetype start = FPos;
        SkipWhile(IsTokenChar);
        return FValue.mid(start, FPos - start);
    }

    QByteArray ReadValue() {
        if (FPos >= FValue.size() || FValue[FPos] != '"')
            return ReadToken();
        QByteArray value;
        for (++FPos; FPos < FValue.size(); ++FPos) {
            const char c = FValue[FPos];
            if (c == '"') {
                ++FPos;
                break;
            }
            if (c == '\\' && FPos + 1 < FValue.size())
                ++FPos;
            value += FValue[FPos];
        }
        return value;
    }

    const QByteArray& FValue;
    qsizetype FPos {0};
};

} // namespace

std::optional<THTTPChallenge> THTTPChallenge::Find(const QList<QByteArray>& aHeaderValues) {
    for (const QByteArray& value : aHeaderValues)
        if (std::optional<THTTPChallenge> found = TChallengeReader(value).FirstLogin())
            return found;
    return std::nullopt;
}
