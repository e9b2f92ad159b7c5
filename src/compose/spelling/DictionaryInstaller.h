#pragma once

#include <QString>
#include <QStringList>

// Installs Hunspell dictionaries into the user's dictionaries folder from local files: an .aff and
// .dic pair of one name, or a ZIP archive that holds only such pairs at its top level. Files are
// copied, never run; only "<name>.aff" and "<name>.dic" with a plain language name are written, and
// a pair is written whole or not at all. The checker finds them at its next search.
class TDictionaryInstaller {
public:
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    // aAffPath and aDicPath must share their base name; aLanguage receives it.
    [[nodiscard]] static bool InstallPair(const QString& aAffPath, const QString& aDicPath,
                                          const QString& aFolder, QString& aLanguage);
    // False, writing nothing, for an archive with any other file or with half a pair.
    [[nodiscard]] static bool InstallZip(const QString& aZipPath, const QString& aFolder,
                                         QStringList& aLanguages);
};
