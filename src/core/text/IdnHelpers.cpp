#include "core/text/IdnHelpers.h"

#include <memory>

#include <QString>
#include <QList>
#include <QStringView>

#include <idn2.h>

namespace {

struct TIdn2Free {
    void operator()(char* aText) const { idn2_free(aText); }
};
using TIdn2Text = std::unique_ptr<char, TIdn2Free>;

// libidn2 drops characters that the STD3 rules forbid instead of failing on them, so the rules are
// checked here on the converted text: letters, digits and hyphens, no hyphen at either end of a
// label. A full stop that the mapping made (from U+3002, say) separates labels, as it does in a
// typed host name.
bool IsStd3Host(QStringView aHost) {
    for (const QStringView label : aHost.split(u'.')) {
        if (label.isEmpty() || label.front() == u'-' || label.back() == u'-') {
            return false;
        }
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            const bool ok =
                (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-';
            if (!ok) {
                return false;
            }
        }
    }
    return true;
}

bool ToAsciiLabel(const QString& aLabel, QString& aOut) {
    if (aLabel.isEmpty() || !QStringView(aLabel).isValidUtf16()) {
        return false;
    }
    const QByteArray input = aLabel.toUtf8();
    char* raw = nullptr;
    const int rc = idn2_to_ascii_8z(input.constData(), &raw, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    const TIdn2Text output(raw);
    if (rc != IDN2_OK || !output) {
        return false;
    }
    const QString converted = QString::fromUtf8(output.get());
    if (!IsStd3Host(converted)) {
        return false;
    }
    aOut = converted;
    return true;
}

} // namespace

bool NormalizeNFKC(const QString& aText, QString& aOut) {
    aOut.clear();
    if (!QStringView(aText).isValidUtf16()) {
        return false;
    }
    aOut = aText.normalized(QString::NormalizationForm_KC);
    return true;
}

bool HostLabelToASCII(const QString& aLabel, QString& aOut) {
    aOut.clear();
    return ToAsciiLabel(aLabel, aOut);
}

bool HostLabelToUnicode(const QString& aLabel, QString& aOut) {
    aOut.clear();
    if (!aLabel.startsWith(u"xn--", Qt::CaseInsensitive)) {
        aOut = aLabel;
        return true;
    }
    if (!QStringView(aLabel).isValidUtf16()) {
        return false;
    }
    const QByteArray input = aLabel.toUtf8();
    char* raw = nullptr;
    const int rc = idn2_to_unicode_8z8z(input.constData(), &raw, IDN2_NONTRANSITIONAL | IDN2_NFC_INPUT);
    const TIdn2Text output(raw);
    if (rc != IDN2_OK || !output) {
        return false;
    }
    const QString decoded = QString::fromUtf8(output.get());
    // The decoder accepts any Punycode; only a label whose ASCII form is the one given is valid.
    QString again;
    if (!ToAsciiLabel(decoded, again) || again.compare(aLabel, Qt::CaseInsensitive) != 0) {
        return false;
    }
    aOut = decoded;
    return true;
}

bool NormalizeHostName(const QString& aHost, QString& aOut) {
    aOut.clear();
    if (aHost.isEmpty()) {
        return false;
    }
    QString normalized;
    if (!NormalizeNFKC(aHost, normalized)) {
        return false;
    }
    QString result;
    for (const QStringView piece : QStringView(normalized).split(u'.')) {
        if (!piece.isEmpty()) {
            QString label;
            if (!ToAsciiLabel(piece.toString(), label)) {
                return false;
            }
            result += label;
        }
        result += u'.';
    }
    if (result.endsWith(u'.')) {
        result.chop(1);
    }
    aOut = result;
    return true;
}
