#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QString>

class Hunspell;
class TCharSetList;

// One loaded Hunspell dictionary and the code page of its encoding, in which words go to the
// library and suggestions come back.
class TDicInfo {
public:
    static constexpr int32_t UnknownCodePage = 0xFFFF;

    explicit TDicInfo(const QString& aLanguage);
    ~TDicInfo();
    TDicInfo(const TDicInfo&) = delete;
    TDicInfo& operator=(const TDicInfo&) = delete;

    // Loads aFolder + Language + ".aff"/".dic" when both exist; the code page follows the
    // dictionary's encoding (unknown when the character-set table does not know its name).
    void Initialize(const QString& aFolder, const TCharSetList& aCharSets);
    [[nodiscard]] bool Initialized() const { return FSpell != nullptr; }
    [[nodiscard]] const QString& Language() const { return FLanguage; }
    [[nodiscard]] int32_t CodePage() const { return FCodePage; }
    // The encoding name as the dictionary declares it; empty when not loaded.
    [[nodiscard]] QString Encoding() const;

    // False when not loaded or when the word has no form in the dictionary's encoding.
    [[nodiscard]] bool Check(const QString& aWord) const;
    [[nodiscard]] QStringList Suggestions(const QString& aWord) const;
    // Accepts the word from now on (in memory); false when it has no form in the encoding.
    bool Add(const QString& aWord);

private:
    [[nodiscard]] bool ToDictionary(const QString& aWord, std::string& aBytes) const;

    std::unique_ptr<Hunspell> FSpell;
    int32_t FCodePage = UnknownCodePage;
    QString FLanguage;
};
