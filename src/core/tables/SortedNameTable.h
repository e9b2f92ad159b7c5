#pragma once

// Row records of the fixed name tables and the one search they all use. The names point at
// static UTF-16 literals, so a table is built without allocating and read from any thread.

#include <cstdint>
#include <span>

#include <QString>
#include <QStringView>

struct TSchemeSearchItem {
    int32_t number = 0;
    QStringView name;
};

struct TCodePageSearchItem {
    int32_t codepage = 0xFFFF; // Windows code page, 0xFFFF when the character set has none
    QStringView name;
};

struct TEntitiesSearchItem {
    int16_t number = 0; // the UTF-16 character the entity stands for
    QStringView name;
};

struct THtmlTagSearchItem {
    int32_t number = 0;
    QStringView name;
};

struct TMimeSearchItem {
    int32_t number = 0;
    QStringView name;
};

// A row of the built-in file-extension table: the extension with its dot, and its media type.
struct TExtensionContentType {
    QStringView Extension;
    QStringView ContentType;
};

namespace SortedNameTable {

// Bisection over count names in ordinal UTF-16 order, nameAt(i) giving the i-th: the sorted
// position of aName, or -1. It keeps the tables' historical probe order, which decides which of
// two equal names answers.
template <typename NameAt>
[[nodiscard]] qsizetype FindSorted(qsizetype aCount, NameAt nameAt, QStringView aName) {
    qsizetype lo = -1;
    qsizetype hi = aCount - 1;
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        const int order = aName.compare(nameAt(mid), Qt::CaseSensitive);
        if (order < 0) {
            hi = mid;
        } else if (order > 0) {
            lo = mid;
        } else {
            return mid;
        }
    }
    if (hi >= 0 && aName.compare(nameAt(hi), Qt::CaseSensitive) == 0) {
        return hi;
    }
    return -1;
}

// Position of the row named exactly aName in rows kept in ordinal order of their names, or -1.
template <typename Row> [[nodiscard]] qsizetype FindRow(std::span<const Row> aRows, QStringView aName) {
    return FindSorted(
        qsizetype(aRows.size()), [aRows](qsizetype i) { return aRows[i].name; }, aName);
}

// The same for rows kept in an order of their own: aOrder lists the row positions in ordinal order
// of the names.
template <typename Row>
[[nodiscard]] qsizetype FindRow(std::span<const Row> aRows, std::span<const uint16_t> aOrder,
                                QStringView aName) {
    const qsizetype sorted = FindSorted(
        qsizetype(aOrder.size()), [aRows, aOrder](qsizetype i) { return aRows[aOrder[i]].name; }, aName);
    return sorted < 0 ? -1 : aOrder[sorted];
}

// A QString over a row's static literal, without copying it.
[[nodiscard]] inline QString NameOf(QStringView aName) {
    return QString::fromRawData(aName.constData(), aName.size());
}

} // namespace SortedNameTable
