#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include <QString>

// How many texts every language holds, numbered 0 .. TranslationItemCount - 1.
inline constexpr int32_t TranslationItemCount = 1885;
// The id of a language that the settings database has not stored; every negative id means the same.
inline constexpr int32_t NoLangID = std::numeric_limits<int32_t>::min();

// One user-interface language: its name, stored id, Windows language codes and its 1885 texts.
// Not locked: its users guard it (TTranslationsEx is the locked form).
class TTranslations {
public:
    TTranslations() = default;
    virtual ~TTranslations() = default;
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    virtual void SetLangName(const QString& aValue);
    virtual void SetLangID(int32_t aValue);
    virtual void SetLangCode(int32_t aValue);
    virtual void SetLangSubCode(int32_t aValue);
    // An index outside 0 .. 1884 is ignored.
    virtual void SetItem(int32_t aIndex, const QString& aItem);
    [[nodiscard]] virtual QString LangName() const;
    [[nodiscard]] virtual int32_t LangID() const;
    [[nodiscard]] virtual int32_t LangCode() const;
    [[nodiscard]] virtual int32_t LangSubCode() const;
    // Empty for an index outside 0 .. 1884.
    [[nodiscard]] virtual QString GetItem(int32_t aIndex) const;
    // Takes the name, id, codes and texts of aSrcTrans; nothing for a null source.
    virtual void LoadFromTranslations(const TTranslations* aSrcTrans);
    // Reads a translation file into this language; false when it cannot be read. Fields and texts
    // the file does not name keep their values.
    [[nodiscard]] virtual bool LoadFromFile(const QString& aFilePath);
    // Writes this language as a translation file, replacing an existing one.
    [[nodiscard]] virtual bool SaveToFile(const QString& aFilePath) const;

    // Copies the 1885 texts of aSrcTrans (not its name, id or codes); nothing for a null source.
    void CopyFromTranslations(const TTranslations* aSrcTrans);
    // The lowest index whose text equals aString exactly, or -1.
    [[nodiscard]] int32_t SearchItem(const QString& aString) const;
    [[nodiscard]] static constexpr int32_t Count() { return TranslationItemCount; }

private:
    std::array<QString, TranslationItemCount> FList;
    QString FName;
    int32_t FLangID {NoLangID};
    int32_t FLangCode {0};
    int32_t FLangSubCode {0};
};
