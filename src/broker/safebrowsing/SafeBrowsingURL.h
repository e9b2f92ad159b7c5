#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An address as the safe-browsing lists see it: the canonical form (tabs and line breaks dropped,
// the fragment cut, escapes undone until none is left, the host's dots tidied and a numeric IPv4
// host written as four decimals, the path's dot segments and doubled slashes resolved, then every
// control, blank, non-ASCII, "#" and "%" byte escaped), its host-suffix and path-prefix expressions
// and their SHA-256 hashes. Pure, any thread.
class TSafeBrowsingURL {
public:
    // The canonical address, scheme included; empty when it has no host. aAddress is read as UTF-8
    // bytes; without a scheme it is an http address.
    [[nodiscard]] static QString Canonicalize(const QByteArray& aAddress);
    [[nodiscard]] static QString Canonicalize(const QString& aAddress) {
        return Canonicalize(aAddress.toUtf8());
    }
    // The expressions of a canonical address (host and path, no scheme): up to five hosts (the
    // exact one, then the last five labels shortened from the left, never the top-level label
    // alone; an IP host only itself) by up to six paths (the exact path with and without its query,
    // then "/" and up to three more directory prefixes). Each appears once, the first time.
    [[nodiscard]] static QStringList Expressions(const QString& aCanonical);
    // SHA-256 of the expression's bytes in upper-case hexadecimal.
    [[nodiscard]] static QString FullHash(const QString& aExpression);
    // The full hashes of every expression of aAddress, in the order of Expressions.
    [[nodiscard]] static QStringList FullHashes(const QString& aAddress);
};
