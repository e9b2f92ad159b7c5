#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <QImage>
#include <QString>

// Makes the default icon set from an installed freedesktop icon theme when the set is missing, and
// gives an existing one the icons it lacks: a table names, for each icon number the program uses,
// the theme icon and the edge length of the PNG to write. Only the theme's PNG files are used (the size asked
// for, else the nearest larger one scaled down, else the nearest smaller one scaled up); its SVG files are
// never read.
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
};

// Makes a missing icon set on a thread of its own, so that a first start does not wait while a
// hundred PNG files are written. Until the set is in place, Icon gives each of its icons from the
// theme: the image the set will hold. The set keeps a record (".written") of the icons it was
// given, so that a later table reaches an existing set: it gains the icons it never had, and one
// still as written from an earlier row is written anew; a file the user changed or added stays,
// and one the user removed stays removed.
class TDefaultIconSetMaker {
public:
    // Starts making aSetFolder when it is missing: every icon of aRows found in the theme folder is
    // written, then aLicenceFile is copied in as "LICENSE". The set is made in a sibling folder and
    // renamed into place, so a set is never seen half made. An existing set is given in place what
    // its record says it is to gain, each file replaced at once.
    TDefaultIconSetMaker(const QString& aSetFolder, const QString& aThemeFolder, const QString& aLicenceFile,
                         std::vector<TDefaultIconSet::TRow> aRows);
    // The program's table and the system's Adwaita theme; nullptr when the table cannot be read.
    [[nodiscard]] static std::unique_ptr<TDefaultIconSetMaker> ForDefaultSet(const QString& aSetFolder);
    // Waits for the writing.
    ~TDefaultIconSetMaker();
    TDefaultIconSetMaker(const TDefaultIconSetMaker&) = delete;
    TDefaultIconSetMaker& operator=(const TDefaultIconSetMaker&) = delete;

    // Icon aNumber as the set will hold it, premultiplied ARGB; null when the table or the theme
    // lacks it, or when the set is not to be given it. Any thread.
    [[nodiscard]] QImage Icon(int32_t aNumber) const;
    // Waits until the writing has ended; true when the set exists.
    [[nodiscard]] bool Wait();

private:
    struct TTheme;

    QString FSetFolder;
    // The rows being written.
    std::vector<TDefaultIconSet::TRow> FRows;
    // Read only once made, by the writer and by Icon alike.
    std::unique_ptr<const TTheme> FTheme;
    std::thread FWriter;
};
