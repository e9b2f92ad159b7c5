#pragma once

#include <QString>
#include <QStringList>

// How the server compares nicknames and channel names (its CASEMAPPING). Servers echo joins and
// messages in their own letter case, so every lookup of a channel or a user goes through this.
class TIRCCaseMapping {
public:
    enum class TKind { Ascii, Rfc1459, StrictRfc1459 };

    TIRCCaseMapping() = default;
    explicit TIRCCaseMapping(TKind aKind) : FKind(aKind) {}

    // The mapping an ISUPPORT line announces; aCurrent when it names none or an unknown one.
    [[nodiscard]] static TIRCCaseMapping FromISupport(const QStringList& aParameters,
                                                      TIRCCaseMapping aCurrent);

    [[nodiscard]] TKind Kind() const { return FKind; }
    // The lower-case form under this mapping.
    [[nodiscard]] QString Fold(const QString& aName) const;
    [[nodiscard]] bool Equal(const QString& aLeft, const QString& aRight) const;

private:
    [[nodiscard]] char16_t FoldChar(char16_t aChar) const;

    // rfc1459 is the protocol's default until the server says otherwise.
    TKind FKind = TKind::Rfc1459;
};
