/*
 * Locates the helper process, resources and locales of Qt WebEngine and tests whether they are
 * there. The resource and locale checks turn their names into full paths in CheckFolder, which
 * hands them to CheckFilesExist. The checks add to aMissing and do not clear it, so a caller can
 * run several and show one combined list. Apart from that, the machine field of an ELF header is
 * read, in a form that can be compared with OwnELFMachine.
 */
#include "platform/cef/RuntimeFiles.h"

#include <elf.h>

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QtEndian>

namespace plat {
namespace {

// A variable that is set but empty counts as unset.
QString FromEnvironmentOr(const char* aVariable, const QString& aFallback) {
    const QString value = qEnvironmentVariable(aVariable);
    return value.isEmpty() ? aFallback : value;
}

QString WithSlash(const QString& aFolder) {
    return aFolder.endsWith(QLatin1Char('/')) ? aFolder : aFolder + QLatin1Char('/');
}

void AppendMissing(QString& aMissing, const QString& aName) {
    aMissing += aName + QLatin1Char('\n');
}

// A missing folder misses every file of its list.
bool CheckFolder(const QString& aFolder, const QStringList& aNames, QString& aMissing) {
    QStringList files;
    for (const QString& name : aNames)
        files.append(WithSlash(aFolder) + name);
    // WithSlash turns an empty folder into "/", so without the first test the names would be
    // looked up in the root directory.
    if (!aFolder.isEmpty() && QFileInfo(aFolder).isDir())
        return CheckFilesExist(files, aMissing);
    for (const QString& file : files)
        AppendMissing(aMissing, file);
    return false;
}

} // namespace

TCefRuntimeFiles TCefRuntimeFiles::FromEnvironment() {
    TCefRuntimeFiles files;
    files.HelperProcess = FromEnvironmentOr("QTWEBENGINEPROCESS_PATH",
                                            QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                                QStringLiteral("/QtWebEngineProcess"));
    files.ResourcesDir =
        FromEnvironmentOr("QTWEBENGINE_RESOURCES_PATH",
                          QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/resources"));
    files.LocalesDir =
        FromEnvironmentOr("QTWEBENGINE_LOCALES_PATH", QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                                          QStringLiteral("/qtwebengine_locales"));
    return files;
}

QStringList DefaultRequiredLocales() {
    return SplitLocaleCodes(
        QStringLiteral("am,ar,bg,bn,ca,cs,da,de,el,en-GB,en-US,es,es-419,et,fa,fi,fil,fr,gu,he,hi,hr,hu,id,"
                       "it,ja,kn,ko,lt,lv,"
                       "ml,mr,ms,nb,nl,pl,pt-BR,pt-PT,ro,ru,sk,sl,sr,sv,sw,ta,te,th,tr,uk,vi,zh-CN,zh-TW"));
}

// Quotes are dropped and runs of separators give no empty items: de, "a b",,fr yields de, a b and
// fr. An unclosed quote takes the rest of the text into one item.
QStringList SplitLocaleCodes(const QString& aCodes) {
    QStringList codes;
    QString current;
    bool quoted = false;
    for (const QChar c : aCodes) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char(',') || c.isSpace())) {
            if (!current.isEmpty())
                codes.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        codes.append(current);
    return codes;
}

bool CheckSubprocessPath(const QString& aPath, QString& aMissing) {
    const QFileInfo info(aPath);
    if (!aPath.isEmpty() && info.isFile() && info.isExecutable())
        return true;
    AppendMissing(aMissing, aPath.isEmpty() ? QStringLiteral("QtWebEngineProcess") : aPath);
    return false;
}

bool CheckResources(const QString& aFolder, QString& aMissing, bool aCheckDevTools) {
    QStringList names = {QStringLiteral("qtwebengine_resources.pak"),
                         QStringLiteral("qtwebengine_resources_100p.pak"),
                         QStringLiteral("qtwebengine_resources_200p.pak")};
    if (aCheckDevTools)
        names.append(QStringLiteral("qtwebengine_devtools_resources.pak"));
    return CheckFolder(aFolder, names, aMissing);
}

bool CheckLocales(const QString& aFolder, QString& aMissing, const QString& aRequired) {
    QStringList codes = SplitLocaleCodes(aRequired);
    // Text made of separators alone also gives no codes and so falls back to the default list.
    if (codes.isEmpty())
        codes = DefaultRequiredLocales();
    QStringList names;
    for (const QString& code : codes)
        names.append(code + QStringLiteral(".pak"));
    return CheckFolder(aFolder, names, aMissing);
}

// The loop goes on after a miss, so that aMissing names all absent files and not just the first.
// Empty entries are passed over.
bool CheckFilesExist(const QStringList& aFiles, QString& aMissing) {
    bool all = true;
    for (const QString& file : aFiles) {
        if (!file.isEmpty() && !QFileInfo(file).isFile()) {
            AppendMissing(aMissing, file);
            all = false;
        }
    }
    return all;
}

bool GetELFMachine(const QString& aFile, uint16_t& aMachine) {
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The identification bytes are followed by a two-byte type and the two-byte machine, at the
    // same place in 32-bit and 64-bit files, so four more bytes are enough.
    const QByteArray header = file.read(EI_NIDENT + 4);
    if (header.size() < EI_NIDENT + 4 || std::memcmp(header.constData(), ELFMAG, SELFMAG) != 0)
        return false;
    const auto* machine = reinterpret_cast<const uchar*>(header.constData() + EI_NIDENT + 2);
    // The file's own byte order decides, not the host's: the bytes 3E 00 in a little-endian file
    // give 0x003E, which is EM_X86_64. aMachine stays untouched when the order is unknown.
    switch (header.at(EI_DATA)) {
    case ELFDATA2LSB:
        aMachine = qFromLittleEndian<uint16_t>(machine);
        return true;
    case ELFDATA2MSB:
        aMachine = qFromBigEndian<uint16_t>(machine);
        return true;
    default:
        return false;
    }
}

// Chosen when the program is compiled; a processor not listed here gives EM_NONE.
uint16_t OwnELFMachine() {
#if defined(__x86_64__)
    return EM_X86_64;
#elif defined(__aarch64__)
    return EM_AARCH64;
#elif defined(__i386__)
    return EM_386;
#elif defined(__arm__)
    return EM_ARM;
#elif defined(__powerpc64__)
    return EM_PPC64;
#elif defined(__s390x__)
    return EM_S390;
#elif defined(__riscv)
    return EM_RISCV;
#else
    return EM_NONE;
#endif
}

} // namespace plat
