#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// Makes the default icon set from an installed freedesktop icon theme when the set is missing: a
// table names, for each icon number the program uses, the theme icon and the edge length of the
// PNG to write. Only the theme's PNG files are used (the size asked for, else the nearest larger
// one scaled down, else the nearest smaller one scaled up); its SVG files are never read.
class TDefaultIconSet {
public:
    struct TRow {
        int32_t Number = 0;
        QString ThemeName;
        int32_t Size = 0;
        friend bool operator==(const TRow&, const TRow&) = default;
    };

    // Lines "number<TAB>theme name<TAB>size"; blank lines and lines starting with "#" are skipped.
    // False on any other line, aRows then untouched.
    [[nodiscard]] static bool ParseTable(const QString& aText, std::vector<TRow>& aRows);

    // Builds aSetFolder when it does not exist: every icon found in the theme folder is written,
    // then aLicenceFile is copied in as "LICENSE". The set is made in a sibling folder and renamed
    // into place, so a set is never seen half made. True when the set exists afterwards.
    [[nodiscard]] static bool EnsureSet(const QString& aSetFolder, const QString& aThemeFolder,
                                        const QString& aLicenceFile, const std::vector<TRow>& aRows);

    // The program's own table and the system's Adwaita theme.
    [[nodiscard]] static bool EnsureDefaultSet(const QString& aSetFolder);
};
