#include "mail/viewer/AttachmentFileName.h"

#include <algorithm>

#include <QStringList>

namespace {

constexpr qsizetype MaxNameBytes = 255;

// Control characters, and the format characters that reorder or hide text ("photo<RLO>gnp.exe").
[[nodiscard]] bool Unwanted(QChar aChar) {
    const QChar::Category category = aChar.category();
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

// Names that other systems give to devices; a file named so cannot be copied there.
[[nodiscard]] bool DeviceName(const QString& aName) {
    static const QStringList devices {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    const QString stem = aName.section(QLatin1Char('.'), 0, 0).trimmed();
    return devices.contains(stem, Qt::CaseInsensitive);
}

// Cut to the byte limit, keeping the extension and whole characters.
[[nodiscard]] QString FitLength(const QString& aName) {
    if (aName.toUtf8().size() <= MaxNameBytes)
        return aName;
    const qsizetype dot = aName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 && aName.size() - dot <= 16 ? aName.mid(dot) : QString();
    QString stem = aName.left(aName.size() - extension.size());
    const qsizetype room = MaxNameBytes - extension.toUtf8().size();
    while (!stem.isEmpty() && stem.toUtf8().size() > room) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem + extension;
}

} // namespace

QString SafeAttachmentFileName(const QString& aProposed) {
    QString name;
    name.reserve(aProposed.size());
    for (const QChar c : aProposed)
        if (!Unwanted(c))
            name.append(c);
    // Either separator starts a new path element: names come from every kind of system.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    static const QString edges = QStringLiteral(". \t");
    qsizetype first = 0;
    while (first < name.size() && edges.contains(name.at(first)))
        ++first;
    qsizetype last = name.size();
    while (last > first && edges.contains(name.at(last - 1)))
        --last;
    name = name.mid(first, last - first);
    if (name.isEmpty())
        return {};
    if (DeviceName(name))
        name.prepend(QLatin1Char('_'));
    return FitLength(name);
}
