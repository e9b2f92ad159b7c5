/*
 * Turns a four-part version into dotted text and back, and judges whether one runtime version can
 * replace another.
 */
#include "platform/cef/FileVersion.h"

#include <QStringList>

namespace plat {

QString FormatFileVersion(const TFileVersionInfo& aVersion) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(aVersion.MajorVer)
        .arg(aVersion.MinorVer)
        .arg(aVersion.Release)
        .arg(aVersion.Build);
}

bool ParseFileVersion(const QString& aText, TFileVersionInfo& aVersion) {
    const QStringList parts = aText.trimmed().split(QLatin1Char('.'));
    if (parts.size() > 4)
        return false;
    uint16_t numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts.at(i).toUInt(&ok);
        // toUInt accepts a leading plus sign, so that is refused separately.
        if (!ok || value > 0xFFFF || parts.at(i).startsWith(QLatin1Char('+')))
            return false;
        numbers[i] = static_cast<uint16_t>(value);
    }
    // Written last, so a failed parse leaves the caller's value as it was.
    aVersion = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

bool RuntimeVersionCompatible(const TFileVersionInfo& aFound, const TFileVersionInfo& aBuiltWith) {
    // Built with 6.4, a found 6.5 passes; 6.3 and 7.0 do not.
    return aFound.MajorVer == aBuiltWith.MajorVer && aFound.MinorVer >= aBuiltWith.MinorVer;
}

} // namespace plat
