/*
 * Keeps the loaded dictionaries in an array and routes each query to the one that the current
 * index selects. Selecting a language reuses a loaded entry or tries the folders in order, then
 * adds the user's stored words before the entry becomes current. Added words go both into the
 * loaded dictionary and into a text file in the first folder, which is read back at the next load.
 * The folder list must therefore be set before a language is selected or dictionaries are
 * searched.
 */
#include "compose/spelling/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "compose/spelling/DicInfo.h"

namespace {

constexpr qsizetype kLongestUserWord = 100;

bool IsPlainWord(const QString& aWord) {
    if (aWord.isEmpty() || aWord.size() > kLongestUserWord) {
        return false;
    }
    for (const QChar c : aWord) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'/') {
            return false;
        }
    }
    return true;
}

} // namespace

// Constructor and destructor are defined here because the header only declares TDicInfo, and
// unique_ptr needs the complete type to delete it.
TSpellChecker::TSpellChecker() = default;

TSpellChecker::~TSpellChecker() = default;

// The order matters: the first folder that can load a name wins, and the first one also receives
// the user's words. aUserFolder is used as given, so it must already end with "/".
QStringList TSpellChecker::DefaultDicPaths(const QString& aUserFolder) {
    return {aUserFolder, QStringLiteral("/usr/share/hunspell/"), QStringLiteral("/usr/share/myspell/")};
}

// With no dots or slashes accepted, a name cannot point into another folder: "en_US" passes, while
// "../x" fails at its first character.
bool TSpellChecker::IsLanguageName(const QString& aName) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,63}$"));
    return plain.match(aName).hasMatch();
}

// An index of -1 means that nothing is selected. The pointer stays valid when the array grows,
// because the array moves only the owning pointers.
TDicInfo* TSpellChecker::Current() const {
    return FDicIdx >= 0 ? FDicInfoArray[size_t(FDicIdx)].get() : nullptr;
}

QString TSpellChecker::Language() const {
    return Current() != nullptr ? Current()->Language() : QString();
}

bool TSpellChecker::Initialized() const {
    return Current() != nullptr && Current()->Initialized();
}

void TSpellChecker::SetLanguage(const QString& aLanguage) {
    // A loaded name is found here without touching the disk, so its files are not read a second
    // time.
    for (size_t i = FDicInfoArray.size(); i-- > 0;) {
        if (FDicInfoArray[i]->Language() == aLanguage) {
            FDicIdx = int(i);
            return;
        }
    }
    if (!IsLanguageName(aLanguage)) {
        return;
    }
    for (const QString& folder : FDicPaths) {
        auto info = std::make_unique<TDicInfo>(aLanguage);
        info->Initialize(folder, FCharSetList);
        // A folder without a loadable pair is passed over. If none has one, the index is unchanged
        // and the previous dictionary stays current.
        if (info->Initialized()) {
            LoadUserWords(*info);
            FDicInfoArray.push_back(std::move(info));
            FDicIdx = int(FDicInfoArray.size()) - 1;
            return;
        }
    }
}

bool TSpellChecker::CheckSpelling(const QString& aWord) const {
    return Initialized() && Current()->Check(aWord);
}

bool TSpellChecker::GetSuggestions(const QString& aWord, QStringList& aSuggestions) const {
    if (!Initialized()) {
        return false;
    }
    const QStringList found = Current()->Suggestions(aWord);
    if (found.isEmpty()) {
        return false;
    }
    aSuggestions = found;
    return true;
}

// An empty path, when no folders are set, makes loading find nothing and storing fail.
QString TSpellChecker::UserWordsPath(const QString& aLanguage) const {
    return FDicPaths.isEmpty() ? QString() : FDicPaths.first() + aLanguage + QStringLiteral(".words");
}

void TSpellChecker::LoadUserWords(TDicInfo& aInfo) const {
    QFile file(UserWordsPath(aInfo.Language()));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QStringList words = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& word : words) {
        // Trimming also drops the carriage return of a file saved with CRLF line ends.
        if (IsPlainWord(word.trimmed())) {
            (void)aInfo.Add(word.trimmed());
        }
    }
}

bool TSpellChecker::AddToDictionary(const QString& aWord) {
    TDicInfo* info = Current();
    // The word enters memory before the file is written, so false can also mean that it is
    // accepted for now but was not stored.
    if (info == nullptr || !IsPlainWord(aWord) || !info->Add(aWord)) {
        return false;
    }
    const QString path = UserWordsPath(info->Language());
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QByteArray words;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly)) {
        words = old.readAll();
        old.close();
    }
    // Without this, a file ending in "abc" and a new word "def" would merge into "abcdef".
    if (!words.isEmpty() && !words.endsWith('\n')) {
        words += '\n';
    }
    words += aWord.toUtf8() + '\n';
    // Written whole and swapped in, so a failed write never loses the words added before.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(words) == words.size() && file.commit();
}

bool TSpellChecker::FindDictioneries() {
    QStringList found;
    bool anyFile = false;
    for (const QString& folder : FDicPaths) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name)) {
            anyFile = true;
            const qsizetype dot = name.lastIndexOf(u'.');
            const QString base = name.left(dot);
            // A name present in several folders is listed once, at its first place.
            if (dot > 0 && IsLanguageName(base) && QFile::exists(folder + base + QStringLiteral(".aff")) &&
                !found.contains(base)) {
                found.append(base);
            }
        }
    }
    if (!anyFile) {
        return false;
    }
    // When .dic files exist but none forms a usable pair, the list is emptied and the result is
    // false.
    FAvlblDics = found;
    return !FAvlblDics.isEmpty();
}
