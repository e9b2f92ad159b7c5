#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reads the phishing list as it is downloaded: comma-separated lines, the first a header, the
// address in each line's second field; and gives the hash under which an address is listed. The
// list comes from the network, so its size, its line count and each field are capped.
class TPhishingListReader {
public:
    static constexpr qsizetype MaxLines = 2000000;
    static constexpr qsizetype MaxFieldLength = 8192;

    // The second field of every line after the first, in order, one entry per line (the last line
    // may be empty); false when the text holds no line or more than MaxLines.
    [[nodiscard]] static bool ReadAddresses(const QByteArray& aCSV, QStringList& aAddresses);
    // The text between the first and second commas outside double quotes, trimmed and without the
    // quotes around it; empty for a line with fewer than two such commas or a field over the cap.
    [[nodiscard]] static QString SecondField(QStringView aLine);
    // The address with its character references decoded, read as a typed address (scheme http,
    // path "/"), as the SHA-256 of its canonical text; empty for an empty address.
    [[nodiscard]] static QString AddressHash(const QString& aAddress);
    // "&name;", "&#NNN;" and "&#xHHHH;" decoded; a reference that is not one is kept as written, and
    // an "&" without a ";" after it ends the decoding.
    [[nodiscard]] static QString DecodeReferences(const QString& aText);
};
