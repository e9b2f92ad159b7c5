#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/tables/CharSetList.h"

class TDicInfo;

// The spell checker of the composers: Hunspell dictionaries (name.aff with name.dic) found in a
// list of folders, the first of which is the user's own. A dictionary is loaded on first use of its
// name and kept; the words the user adds are kept per language in the user's folder. Used by one
// thread at a time.
class TSpellChecker {
public:
    TSpellChecker();
    ~TSpellChecker();
    TSpellChecker(const TSpellChecker&) = delete;
    TSpellChecker& operator=(const TSpellChecker&) = delete;

    // Each folder ends with "/".
    void SetDicPaths(const QStringList& aFolders) { FDicPaths = aFolders; }
    [[nodiscard]] const QStringList& DicPaths() const { return FDicPaths; }
    // The dictionaries' folders of this system and of the user (the user's first).
    [[nodiscard]] static QStringList DefaultDicPaths(const QString& aUserFolder);

    // Selects the dictionary, loading it on first use; a name without dictionary files, or one
    // that is not a plain language tag, leaves the current dictionary in use.
    void SetLanguage(const QString& aLanguage);
    [[nodiscard]] QString Language() const;
    [[nodiscard]] bool Initialized() const;

    // False without a dictionary and for a word the dictionary's encoding cannot hold.
    [[nodiscard]] bool CheckSpelling(const QString& aWord) const;
    // True when the dictionary had at least one suggestion; aSuggestions is replaced then.
    bool GetSuggestions(const QString& aWord, QStringList& aSuggestions) const;
    // The current dictionary accepts the word from now on, also after a restart.
    bool AddToDictionary(const QString& aWord);

    // Lists the names with both files in the folders; false, the list unchanged, when no folder
    // holds a .dic file.
    bool FindDictioneries();
    [[nodiscard]] const QStringList& AvlblDics() const { return FAvlblDics; }

    // Letters, digits, "_" and "-" only: the name makes file names.
    [[nodiscard]] static bool IsLanguageName(const QString& aName);

private:
    [[nodiscard]] TDicInfo* Current() const;
    [[nodiscard]] QString UserWordsPath(const QString& aLanguage) const;
    void LoadUserWords(TDicInfo& aInfo) const;

    TCharSetList FCharSetList;
    QStringList FDicPaths;
    QStringList FAvlblDics;
    std::vector<std::unique_ptr<TDicInfo>> FDicInfoArray;
    int FDicIdx = -1;
};
