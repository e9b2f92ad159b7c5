#include "ui/DefaultIconSet.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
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

// The set's record of the icons the program gave it: a line "number<TAB>theme name<TAB>size<TAB>
// SHA-1 of the file" each. An icon it names that the set lacks was removed by the user; a file whose
// hash differs was changed by the user. Either stays as the user left it.
const QString RecordName = QStringLiteral(".written");

struct TWrittenIcon {
    TDefaultIconSet::TRow Row;
    QByteArray Hash;
};
using TWrittenRecord = QHash<int32_t, TWrittenIcon>;

QByteArray FileHash(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result().toHex();
}

// Lines that do not read are skipped: the icons they named count as never given.
TWrittenRecord ReadRecord(const QString& aSetFolder) {
    TWrittenRecord record;
    QFile file(aSetFolder + u'/' + RecordName);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.trimmed().split(u'\t');
        TWrittenIcon icon;
        if (fields.size() == 4 && TryDigitsToInt(fields[0], icon.Row.Number) &&
            TryDigitsToInt(fields[2], icon.Row.Size)) {
            icon.Row.ThemeName = fields[1];
            icon.Hash = fields[3].toLatin1();
            record.insert(icon.Row.Number, icon);
        }
    }
    return record;
}

[[nodiscard]] bool SaveRecord(const QString& aFolder, const TWrittenRecord& aRecord) {
    QList<int32_t> numbers = aRecord.keys();
    std::sort(numbers.begin(), numbers.end());
    QByteArray text;
    for (const int32_t number : numbers) {
        const TWrittenIcon& icon = aRecord.value(number);
        text += QString::number(number).toUtf8() + '\t' + icon.Row.ThemeName.toUtf8() + '\t' +
                QString::number(icon.Row.Size).toUtf8() + '\t' + icon.Hash + '\n';
    }
    QSaveFile file(aFolder + u'/' + RecordName);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// The rows of aRows an existing set is to be given: those it never had, and those whose file is
// still the one written from another row of an earlier table.
std::vector<TDefaultIconSet::TRow> RowsToComplete(const QString& aSetFolder,
                                                  const std::vector<TDefaultIconSet::TRow>& aRows,
                                                  const TWrittenRecord& aRecord) {
    std::vector<TDefaultIconSet::TRow> rows;
    for (const TDefaultIconSet::TRow& row : aRows) {
        const QString file = aSetFolder + u'/' + TImgLibrary::IconFileName(row.Number);
        const auto given = aRecord.constFind(row.Number);
        if (given == aRecord.cend()) {
            // A set made before the record, or one the user made: only what it lacks.
            if (!QFileInfo::exists(file))
                rows.push_back(row);
        } else if (given->Row != row && QFileInfo::exists(file) && FileHash(file) == given->Hash) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Writes icon aRow into aFolder, replacing the file at once, and records it; false when the theme
// lacks it or the file cannot be written.
bool WriteIcon(const QString& aFolder, const TThemeIndex& aTheme, const TDefaultIconSet::TRow& aRow,
               TWrittenRecord& aRecord) {
    const QImage icon = ThemeIcon(aTheme, aRow.ThemeName, aRow.Size);
    if (icon.isNull()) {
        qCWarning(lcUi) << "icon theme has no" << aRow.ThemeName << "for icon" << aRow.Number;
        return false;
    }
    const QString path = aFolder + u'/' + TImgLibrary::IconFileName(aRow.Number);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !icon.save(&file, "PNG") || !file.commit())
        return false;
    aRecord.insert(aRow.Number, {aRow, FileHash(path)});
    return true;
}

// Writes every icon of aRows found in aTheme into a work folder beside aSetFolder, with the licence
// and the record, and renames the folder into place.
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
    TWrittenRecord record;
    for (const TDefaultIconSet::TRow& row : aRows)
        static_cast<void>(WriteIcon(building, aTheme, row, record));
    const bool licenced = QFile::copy(aLicenceFile, building + QStringLiteral("/LICENSE"));
    if (record.isEmpty() || !licenced || !SaveRecord(building, record) || !QDir().rename(building, setPath))
        return QDir(setPath).exists();
    work.setAutoRemove(false);
    return true;
}

// Gives an existing set the icons of aRows, in place, and adds them to its record.
bool CompleteSet(const QString& aSetFolder, const TThemeIndex& aTheme,
                 const std::vector<TDefaultIconSet::TRow>& aRows) {
    TWrittenRecord record = ReadRecord(aSetFolder);
    bool written = false;
    for (const TDefaultIconSet::TRow& row : aRows)
        written = WriteIcon(aSetFolder, aTheme, row, record) || written;
    return !written || SaveRecord(aSetFolder, record);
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
    : FSetFolder(aSetFolder) {
    const bool exists = QDir(aSetFolder).exists();
    FRows = exists ? RowsToComplete(aSetFolder, aRows, ReadRecord(aSetFolder)) : std::move(aRows);
    if (FRows.empty())
        return;
    // A walk of directories only: the icons it finds are decoded when asked for.
    FTheme = std::make_unique<const TTheme>(TTheme {IndexTheme(aThemeFolder)});
    FWriter = std::thread([this, aLicenceFile, exists] {
        const bool done = exists ? CompleteSet(FSetFolder, FTheme->Index, FRows)
                                 : WriteSet(FSetFolder, FTheme->Index, aLicenceFile, FRows);
        if (!done)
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
