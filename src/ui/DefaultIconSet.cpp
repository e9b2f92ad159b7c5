#include "ui/DefaultIconSet.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "core/text/TextHelpers.h"
#include "ui/ImgLibrary.h"
#include "ui/UiLog.h"

namespace {

constexpr int32_t LargestIconSize = 1024;

// A theme PNG of one fixed size.
struct TThemeFile {
    int32_t Size = 0;
    QString Path;
};

// Every PNG of the theme's fixed-size folders by icon name, in the order of the folders' names. The
// theme is walked once for the whole set: walking it for each icon made a fresh profile's first
// window wait about a second on tens of thousands of file look-ups.
using TThemeIndex = QHash<QString, std::vector<TThemeFile>>;

TThemeIndex IndexTheme(const QString& aThemeFolder) {
    TThemeIndex index;
    const QDir theme(aThemeFolder);
    for (const QString& sizeFolder : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Folders such as "48x48"; "scalable" and others hold no PNG of a fixed size.
        const QStringList edges = sizeFolder.split(u'x');
        int32_t size = 0;
        if (edges.size() != 2 || edges[0] != edges[1] || !TryDigitsToInt(edges[0], size) || size <= 0 ||
            size > LargestIconSize)
            continue;
        const QDir sized(theme.filePath(sizeFolder));
        for (const QString& context : sized.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Unsorted and unfiltered: a name occurs once in a folder, so only the folders' order
            // (sorted above) decides between equal sizes, and the sorted, wildcard-matched listing
            // of thousands of files cost a fresh profile's first window tens of milliseconds.
            QDirIterator files(sized.filePath(context), QDir::Files);
            while (files.hasNext()) {
                const QFileInfo file = files.nextFileInfo();
                if (file.fileName().endsWith(u".png"))
                    index[file.fileName().chopped(4)].push_back({size, file.filePath()});
            }
        }
    }
    return index;
}

// The theme's PNG of aName closest to aSize: the exact size, else the smallest larger, else the
// largest smaller. Null when the theme has none.
QImage ThemeIcon(const TThemeIndex& aTheme, const QString& aName, int32_t aSize) {
    const auto better = [aSize](int32_t aCandidate, int32_t aCurrent) {
        if (aCurrent == 0)
            return true;
        const bool candidateLarger = aCandidate >= aSize;
        const bool currentLarger = aCurrent >= aSize;
        if (candidateLarger != currentLarger)
            return candidateLarger;
        return candidateLarger ? aCandidate < aCurrent : aCandidate > aCurrent;
    };
    const auto files = aTheme.constFind(aName);
    if (files == aTheme.cend())
        return {};
    const TThemeFile* best = nullptr;
    for (const TThemeFile& file : *files) {
        if (better(file.Size, best == nullptr ? 0 : best->Size))
            best = &file;
    }
    if (best == nullptr)
        return {};
    QImageReader reader(best->Path, "png");
    reader.setDecideFormatFromContent(false);
    // PNG is built in: probing would load every image-format plugin on the first window's path.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() != aSize || image.height() != aSize)
        image = image.scaled(aSize, aSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Writes every icon of aRows found in aTheme into a work folder beside aSetFolder, copies the
// licence in and renames the folder into place.
bool WriteSet(const QString& aSetFolder, const TThemeIndex& aTheme, const QString& aLicenceFile,
              const std::vector<TDefaultIconSet::TRow>& aRows) {
    const QString setPath = QDir::cleanPath(aSetFolder);
    const QFileInfo setInfo(setPath);
    if (!QDir().mkpath(setInfo.absolutePath()))
        return false;
    // A folder of this process's own, so that two programs starting at once do not mix their work.
    QTemporaryDir work(setInfo.absolutePath() + QStringLiteral("/.") + setInfo.fileName() +
                       QStringLiteral("-XXXXXX"));
    if (!work.isValid())
        return false;
    const QString building = work.path();
    int32_t written = 0;
    for (const TDefaultIconSet::TRow& row : aRows) {
        const QImage icon = ThemeIcon(aTheme, row.ThemeName, row.Size);
        if (icon.isNull()) {
            qCWarning(lcUi) << "icon theme has no" << row.ThemeName << "for icon" << row.Number;
            continue;
        }
        if (icon.save(building + u'/' + TImgLibrary::IconFileName(row.Number), "PNG"))
            ++written;
    }
    const bool licenced = QFile::copy(aLicenceFile, building + QStringLiteral("/LICENSE"));
    if (written == 0 || !licenced || !QDir().rename(building, setPath))
        return QDir(setPath).exists();
    work.setAutoRemove(false);
    return true;
}

bool ReadProgramTable(std::vector<TDefaultIconSet::TRow>& aRows) {
    QFile table(QStringLiteral(":/icons/default-icon-set.tsv"));
    return table.open(QIODevice::ReadOnly) &&
           TDefaultIconSet::ParseTable(QString::fromUtf8(table.readAll()), aRows);
}

const QString DefaultThemeFolder = QStringLiteral("/usr/share/icons/Adwaita");
const QString DefaultThemeLicence = QStringLiteral("/usr/share/doc/adwaita-icon-theme/copyright");

} // namespace

bool TDefaultIconSet::ParseTable(const QString& aText, std::vector<TRow>& aRows) {
    std::vector<TRow> rows;
    for (const QString& rawLine : aText.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        TRow row;
        if (fields.size() != 3 || !TryDigitsToInt(fields[0], row.Number) ||
            !TryDigitsToInt(fields[2], row.Size) || row.Size <= 0 || row.Size > LargestIconSize)
            return false;
        row.ThemeName = fields[1];
        // Names go into paths: plain theme names only.
        if (row.ThemeName.isEmpty() || row.ThemeName.contains(u'/') || row.ThemeName.startsWith(u'.'))
            return false;
        rows.push_back(row);
    }
    aRows = std::move(rows);
    return true;
}

struct TDefaultIconSetMaker::TTheme {
    TThemeIndex Index;
};

TDefaultIconSetMaker::TDefaultIconSetMaker(const QString& aSetFolder, const QString& aThemeFolder,
                                           const QString& aLicenceFile,
                                           std::vector<TDefaultIconSet::TRow> aRows)
    : FSetFolder(aSetFolder), FRows(std::move(aRows)) {
    if (QDir(aSetFolder).exists())
        return;
    // A walk of directories only: the icons it finds are decoded when asked for.
    FTheme = std::make_unique<const TTheme>(TTheme {IndexTheme(aThemeFolder)});
    FWriter = std::thread([this, aLicenceFile] {
        if (!WriteSet(FSetFolder, FTheme->Index, aLicenceFile, FRows))
            qCWarning(lcUi) << "the default icon set could not be made in" << FSetFolder;
    });
}

std::unique_ptr<TDefaultIconSetMaker> TDefaultIconSetMaker::ForDefaultSet(const QString& aSetFolder) {
    std::vector<TDefaultIconSet::TRow> rows;
    if (!ReadProgramTable(rows))
        return nullptr;
    return std::make_unique<TDefaultIconSetMaker>(aSetFolder, DefaultThemeFolder, DefaultThemeLicence,
                                                  std::move(rows));
}

TDefaultIconSetMaker::~TDefaultIconSetMaker() {
    if (FWriter.joinable())
        FWriter.join();
}

QImage TDefaultIconSetMaker::Icon(int32_t aNumber) const {
    if (FTheme == nullptr)
        return {};
    const auto row = std::find_if(FRows.cbegin(), FRows.cend(), [aNumber](const TDefaultIconSet::TRow& aRow) {
        return aRow.Number == aNumber;
    });
    if (row == FRows.cend())
        return {};
    const QImage icon = ThemeIcon(FTheme->Index, row->ThemeName, row->Size);
    return icon.isNull() ? icon : icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool TDefaultIconSetMaker::Wait() {
    if (FWriter.joinable())
        FWriter.join();
    return QDir(FSetFolder).exists();
}
