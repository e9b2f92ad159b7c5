#include "core/PublicSuffixRules.h"

#include <QFile>
#include <QStringTokenizer>

#include "core/text/IdnHelpers.h"

namespace {

[[nodiscard]] bool IsAsciiText(QStringView aText) {
    for (const QChar c : aText)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Whether aName holds a capital or a character outside ASCII.
[[nodiscard]] bool NeedsConversion(QStringView aName) {
    for (const QChar c : aName)
        if (c.unicode() > 0x7F || (c >= u'A' && c <= u'Z'))
            return true;
    return false;
}

// aName in ASCII lower case: "xn--" labels for international ones, no trailing dot.
[[nodiscard]] bool AsciiDomain(QStringView aName, QString& aOut) {
    if (aName.endsWith(u'.'))
        aName.chop(1);
    if (aName.isEmpty())
        return false;
    if (IsAsciiText(aName)) {
        aOut = aName.toString().toLower();
        return true;
    }
    QString normalized;
    QString ascii;
    if (!NormalizeNFKC(aName.toString(), normalized) || !NormalizeHostName(normalized, ascii) ||
        ascii.isEmpty())
        return false;
    aOut = ascii.toLower();
    return true;
}

} // namespace

bool TPublicSuffixRules::ReadRule(QStringView aLine, QString& aName, TKind& aKind) {
    QStringView line = aLine.trimmed();
    if (line.isEmpty() || line.startsWith(u"//"))
        return false;
    // A rule ends at the first blank; anything after it is a remark.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line.at(i).isSpace()) {
            line.truncate(i);
            break;
        }
    aKind = Plain;
    if (line.startsWith(u'!')) {
        aKind = Exception;
        line = line.mid(1);
    } else if (line.startsWith(u"*.")) {
        aKind = Wildcard;
        line = line.mid(2);
    }
    return AsciiDomain(line, aName);
}

bool TPublicSuffixRules::AddRule(QStringView aLine) {
    QString name;
    TKind kind = Plain;
    if (!ReadRule(aLine, name, kind))
        return false;
    uint8_t& kinds = FRules[name];
    if ((kinds & kind) == 0)
        ++FRuleCount;
    kinds |= kind;
    return true;
}

void TPublicSuffixRules::LoadRules(const QString& aFilePath) {
    QFile file(aFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Decoded once and cut into views: reading and decoding a line at a time took half the
    // loading, which lies on the first window's path.
    const QString text = QString::fromUtf8(file.readAll());
    TPublicSuffixRules loaded;
    for (const QStringView line : QStringTokenizer(text, u'\n'))
        static_cast<void>(loaded.AddRule(line));
    *this = std::move(loaded);
}

uint8_t TPublicSuffixRules::KindsOf(QStringView aName) const {
    const auto found = FRules.find(aName);
    return found == FRules.end() ? 0 : found->second;
}

bool TPublicSuffixRules::CheckDomain(QStringView aDomain) const {
    if (aDomain.startsWith(u'.'))
        aDomain = aDomain.mid(1);
    if (aDomain.endsWith(u'.'))
        aDomain.chop(1);
    // The usual domain is lower-case ASCII already and is looked up as it stands.
    QString converted;
    if (NeedsConversion(aDomain)) {
        if (!AsciiDomain(aDomain, converted))
            return false;
        aDomain = converted;
    }
    if (aDomain.isEmpty())
        return false;
    if (FRules.empty())
        return true;
    const uint8_t own = KindsOf(aDomain);
    if ((own & Exception) != 0)
        return true;
    if ((own & (Plain | Wildcard)) != 0)
        return false;
    // One label under a wildcard rule is a suffix too.
    const qsizetype dot = aDomain.indexOf(u'.');
    return dot < 0 || (KindsOf(aDomain.mid(dot + 1)) & Wildcard) == 0;
}

bool TPublicSuffixRules::HasRule(QStringView aRule) const {
    QString name;
    TKind kind = Plain;
    return ReadRule(aRule, name, kind) && (KindsOf(name) & kind) != 0;
}
