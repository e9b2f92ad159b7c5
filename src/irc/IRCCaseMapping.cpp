#include "irc/IRCCaseMapping.h"

TIRCCaseMapping TIRCCaseMapping::FromISupport(const QStringList& aParameters, TIRCCaseMapping aCurrent) {
    static const QString key = QStringLiteral("CASEMAPPING=");
    for (const QString& parameter : aParameters) {
        if (!parameter.startsWith(key, Qt::CaseInsensitive))
            continue;
        const QString value = parameter.mid(key.size()).toLower();
        if (value == u"ascii")
            return TIRCCaseMapping(TKind::Ascii);
        if (value == u"rfc1459")
            return TIRCCaseMapping(TKind::Rfc1459);
        if (value == u"strict-rfc1459")
            return TIRCCaseMapping(TKind::StrictRfc1459);
    }
    return aCurrent;
}

QString TIRCCaseMapping::Fold(const QString& aName) const {
    QString folded = aName;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(u + (u'a' - u'A'));
        else if (FKind != TKind::Ascii && (u == u'[' || u == u']' || u == u'\\'))
            c = QChar(u + (u'{' - u'['));
        else if (FKind == TKind::Rfc1459 && u == u'~')
            c = QChar(u'^');
    }
    return folded;
}

bool TIRCCaseMapping::Equal(const QString& aLeft, const QString& aRight) const {
    return aLeft.size() == aRight.size() && Fold(aLeft) == Fold(aRight);
}
