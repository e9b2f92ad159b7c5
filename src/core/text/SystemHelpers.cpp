#include "core/text/SystemHelpers.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/text/Encodings.h"

namespace {

[[nodiscard]] QString WithoutSeparator(QString aPath) {
    if (aPath.isEmpty() || !QDir::isAbsolutePath(aPath))
        return {};
    while (aPath.size() > 1 && aPath.endsWith(QLatin1Char('/')))
        aPath.chop(1);
    return aPath;
}

[[nodiscard]] QString GetSpecialFolderPath(QStandardPaths::StandardLocation aLocation) {
    return WithoutSeparator(QStandardPaths::writableLocation(aLocation));
}

struct TUserEntry {
    QString Name;
    QString Home;
};

// The effective user's entry of the password database; empty texts when there is none.
[[nodiscard]] TUserEntry ReadUserEntry() {
    const long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return {QString::fromLocal8Bit(found->pw_name), QFile::decodeName(found->pw_dir)};
}

// $HOME, else the password database's home; never a guess such as the root, which is what Qt
// falls back to.
[[nodiscard]] QString HomeFolder() {
    const QString home = WithoutSeparator(qEnvironmentVariable("HOME"));
    if (!home.isEmpty())
        return home;
    return WithoutSeparator(ReadUserEntry().Home);
}

// An XDG base folder: the variable when it holds an absolute path (a relative one is invalid and
// ignored), else the default below the home folder.
[[nodiscard]] QString XdgFolder(const char* aVariable, const QString& aDefaultBelowHome) {
    const QString folder = WithoutSeparator(qEnvironmentVariable(aVariable));
    if (!folder.isEmpty())
        return folder;
    const QString home = HomeFolder();
    return home.isEmpty() ? QString() : (home == QStringLiteral("/") ? QString() : home) + aDefaultBelowHome;
}

struct TPaperSize {
    int32_t Code;
    int32_t Width;
    int32_t Height;
};

// ISO 216 A and B series, ISO 269 C series, then the American and other sheets of the print set-up.
constexpr std::array<TPaperSize, 41> PaperSizes {{
    {1, 841, 1189},  {2, 594, 841},    {3, 420, 594},   {4, 297, 420},  {5, 210, 297},  {6, 148, 210},
    {7, 105, 148},   {8, 74, 105},     {9, 52, 74},     {10, 37, 52},   {11, 26, 37},   {12, 216, 279},
    {13, 216, 356},  {14, 279, 432},   {15, 432, 279},  {16, 127, 203}, {17, 140, 216}, {18, 203, 267},
    {19, 216, 330},  {20, 1000, 1414}, {21, 707, 1000}, {22, 500, 707}, {23, 353, 500}, {24, 250, 353},
    {25, 176, 250},  {26, 125, 176},   {27, 88, 125},   {28, 62, 88},   {29, 44, 62},   {30, 31, 44},
    {31, 917, 1297}, {32, 648, 917},   {33, 458, 648},  {34, 324, 458}, {35, 229, 324}, {36, 162, 229},
    {37, 114, 162},  {38, 81, 114},    {39, 57, 81},    {40, 40, 57},   {41, 28, 40},
}};

// The scrambling of the hidden constants: the low byte of character i is XOR-ed with a mask that
// changes with i, so repeated characters do not show as repeated digits. The high byte stays, so a
// scrambled character is never half of a surrogate pair, which UTF-16 decoding would replace.
[[nodiscard]] char16_t HiddenStringMask(qsizetype aIndex) {
    return static_cast<char16_t>((0x3A + 0xE7 * static_cast<uint32_t>(aIndex)) & 0xFF);
}

} // namespace

QString GetLocalComputerName() {
    std::array<char, 257> name {};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name.data());
}

QString GetLoggedOnUserName() {
    const QString name = ReadUserEntry().Name;
    if (!name.isEmpty())
        return name;
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("Unknown") : user;
}

bool DeleteToRecycleBin(const QString& aPath) {
    if (aPath.isEmpty())
        return false;
    QFile file(aPath);
    return file.moveToTrash();
}

bool ShellRenameFile(const QString& aOldPath, const QString& aNewPath) {
    if (aOldPath.isEmpty() || aNewPath.isEmpty())
        return false;
    const QByteArray oldName = QFile::encodeName(aOldPath);
    const QByteArray newName = QFile::encodeName(aNewPath);
    if (::renameat2(AT_FDCWD, oldName.constData(), AT_FDCWD, newName.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: the check and the rename are two steps there.
    struct stat info {};
    if (::lstat(newName.constData(), &info) == 0 || errno != ENOENT)
        return false;
    return std::rename(oldName.constData(), newName.constData()) == 0;
}

bool WriteFileWhole(const QString& aFileName, const QByteArray& aBytes) {
    QSaveFile file(aFileName);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size() && file.commit();
}

QString NewGUIDString() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString GetLocalAppDataFolder() {
    return XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString GetRoamingAppDataFolder() {
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString GetRuntimeFolder() {
    return GetSpecialFolderPath(QStandardPaths::RuntimeLocation);
}

QString GetProgramFilesFolder() {
    // Where installed programs' executables lie, the start folder when the user picks one.
    const QString folder = QStringLiteral("/usr/bin");
    return QDir(folder).exists() ? folder : QString();
}

QString GetMyPicturesFolder() {
    return GetSpecialFolderPath(QStandardPaths::PicturesLocation);
}

QString GetDocumentsFolder() {
    return GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
}

uint16_t GetDefaultAnsiCodePage() {
    return 65001;
}

bool LocaleUsesMetric(const QLocale& aLocale) {
    return aLocale.measurementSystem() != QLocale::ImperialUSSystem;
}

void GetPaperSizeMM(int32_t aPaperCode, int32_t& aWidth, int32_t& aHeight) {
    aWidth = 0;
    aHeight = 0;
    for (const TPaperSize& size : PaperSizes) {
        if (size.Code == aPaperCode) {
            aWidth = size.Width;
            aHeight = size.Height;
            return;
        }
    }
}

bool DecodeHiddenString(const QString& aText, QString& aResult) {
    aResult.clear();
    if (aText.size() % 4 != 0 || !IsHexString(aText))
        return false;
    QString text;
    HexTextToString(aText, 1200, text);
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(text[i].unicode() ^ HiddenStringMask(i)));
    aResult = text;
    return true;
}
