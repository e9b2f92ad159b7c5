/*
 * Folds names the way the server compares them, one UTF-16 unit at a time. FromISupport picks the
 * mapping, and both Fold and Equal go through FoldChar, so they cannot disagree about which names
 * are the same.
 */
#include "irc/IRCCaseMapping.h"

TIRCCaseMapping TIRCCaseMapping::FromISupport(const QStringList& aParameters, TIRCCaseMapping aCurrent) {
    static const QString key = QStringLiteral("CASEMAPPING=");
    for (const QString& parameter : aParameters) {
        if (!parameter.startsWith(key, Qt::CaseInsensitive))
            continue;
        // An unknown value does not end the search; a later parameter may still name a known
        // mapping.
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

char16_t TIRCCaseMapping::FoldChar(char16_t aChar) const {
    if (aChar >= u'A' && aChar <= u'Z')
        return static_cast<char16_t>(aChar + (u'a' - u'A'));
    // The three brackets sit 32 below their partners, like the letters: '[' (0x5B) becomes '{'
    // (0x7B). Under rfc1459 "#Foo[1]~" folds to "#foo{1}^".
    if (FKind != TKind::Ascii && (aChar == u'[' || aChar == u']' || aChar == u'\\'))
        return static_cast<char16_t>(aChar + (u'{' - u'['));
    if (FKind == TKind::Rfc1459 && aChar == u'~')
        return u'^';
    return aChar;
}

QString TIRCCaseMapping::Fold(const QString& aName) const {
    QString folded = aName;
    for (QChar& c : folded)
        c = QChar(FoldChar(c.unicode()));
    return folded;
}

bool TIRCCaseMapping::Equal(const QString& aLeft, const QString& aRight) const {
    // Compared in place: every event of a flood looks its channel up this way.
    if (aLeft.size() != aRight.size())
        return false;
    for (qsizetype i = 0; i < aLeft.size(); ++i)
        if (FoldChar(aLeft.at(i).unicode()) != FoldChar(aRight.at(i).unicode()))
            return false;
    return true;
}
