/*
 * Installs dictionary files in two stages: names and contents are first checked with the bytes
 * held in memory, and the target folder is touched only afterwards. Both entry points gather their
 * data as pairs keyed by language name, one from two local files and the other from the entries of
 * an archive. They share the same name check and the same writer, so a name accepted by one is
 * accepted by the other. The caller's output argument is set only after the writing has succeeded.
 */
#include "compose/spelling/DictionaryInstaller.h"

#include <map>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "compose/spelling/SpellChecker.h"
#include "core/SafeZipArchive.h"

namespace {

// In the archive path an empty array means that this half has not been seen yet, which works
// because empty files are refused.
struct TPair {
    QByteArray Aff;
    QByteArray Dic;
};

// The size is tested before reading, so an oversized file is never loaded. A file of exactly
// 67108864 bytes passes, one byte more fails, and an empty result counts as failure.
bool ReadLocal(const QString& aPath, QByteArray& aBytes) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > TDictionaryInstaller::MaxFileSize) {
        return false;
    }
    aBytes = file.readAll();
    return !aBytes.isEmpty();
}

// QSaveFile replaces the target only on commit, and a short write skips the commit, so an existing
// file then keeps its old content.
bool WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QSaveFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size() && file.commit();
}

// The .dic first: the checker lists a name only once its .aff is there too.
bool WritePairs(const std::map<QString, TPair>& aPairs, const QString& aFolder) {
    if (aPairs.empty() || !QDir().mkpath(aFolder)) {
        return false;
    }
    const QString folder = QDir(aFolder).absolutePath() + u'/';
    for (const auto& [name, pair] : aPairs) {
        if (!WriteFile(folder + name + QStringLiteral(".dic"), pair.Dic) ||
            !WriteFile(folder + name + QStringLiteral(".aff"), pair.Aff)) {
            return false;
        }
    }
    return true;
}

// The language and kind of a file name; false for any other name.
bool SplitName(const QString& aFileName, QString& aLanguage, bool& aIsAff) {
    // For "en_US.aff" the language is "en_US". "en.US.aff" gives "en.US", which fails the name
    // check, and "sub/en.aff" fails because it differs from its own bare file name. The suffix may
    // be in any case. Both outputs are set even when the result is false.
    const QFileInfo info(aFileName);
    const QString suffix = info.suffix().toLower();
    aLanguage = info.completeBaseName();
    aIsAff = suffix == QStringLiteral("aff");
    return (aIsAff || suffix == QStringLiteral("dic")) && aFileName == info.fileName() &&
           TSpellChecker::IsLanguageName(aLanguage);
}

} // namespace

bool TDictionaryInstaller::InstallPair(const QString& aAffPath, const QString& aDicPath,
                                       const QString& aFolder, QString& aLanguage) {
    QString affName;
    QString dicName;
    // Each flag starts at the value that makes the test below fail.
    bool affIsAff = false;
    bool dicIsAff = true;
    // The folder part is stripped first, since SplitName refuses a name with a path. The base
    // names are compared case-sensitively.
    if (!SplitName(QFileInfo(aAffPath).fileName(), affName, affIsAff) || !affIsAff ||
        !SplitName(QFileInfo(aDicPath).fileName(), dicName, dicIsAff) || dicIsAff || affName != dicName) {
        return false;
    }
    TPair pair;
    if (!ReadLocal(aAffPath, pair.Aff) || !ReadLocal(aDicPath, pair.Dic)) {
        return false;
    }
    if (!WritePairs({{affName, pair}}, aFolder)) {
        return false;
    }
    aLanguage = affName;
    return true;
}

bool TDictionaryInstaller::InstallZip(const QString& aZipPath, const QString& aFolder,
                                      QStringList& aLanguages) {
    TSafeZipArchive archive;
    if (!archive.OpenFile(aZipPath) || archive.Files().empty()) {
        return false;
    }
    std::map<QString, TPair> pairs;
    for (const TSafeZipArchive::TEntry& entry : archive.Files()) {
        QString language;
        bool isAff = false;
        if (!SplitName(entry.Name, language, isAff)) {
            return false;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !archive.CopyTo(entry, buffer, MaxFileSize)) {
            return false;
        }
        // "en.aff" and "en.AFF" land in the same slot, so a slot that is already filled means a
        // duplicate, and the whole archive is refused.
        QByteArray& slot = isAff ? pairs[language].Aff : pairs[language].Dic;
        if (!slot.isEmpty() || bytes.isEmpty()) {
            return false;
        }
        slot = bytes;
    }
    // Entries may come in any order, so a missing half shows only after the loop, and this test
    // has to precede the writing.
    for (const auto& [name, pair] : pairs) {
        if (pair.Aff.isEmpty() || pair.Dic.isEmpty()) {
            return false;
        }
    }
    if (!WritePairs(pairs, aFolder)) {
        return false;
    }
    aLanguages.clear();
    for (const auto& [name, pair] : pairs) {
        aLanguages.append(name);
    }
    return true;
}
