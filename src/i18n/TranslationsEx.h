#pragma once

#include "core/CriticalSectionWrapper.h"
#include "core/UITextSource.h"
#include "i18n/Translations.h"

// A language that many threads read and the settings store replaces: every operation runs under
// ListCS, so each single read or write is atomic. Starts as the built-in English language.
class TTranslationsEx : public TTranslations, public TUITextSource {
public:
    TTranslationsEx();
    ~TTranslationsEx() override;

    void SetLangName(const QString& aValue) override;
    void SetLangID(int32_t aValue) override;
    void SetLangCode(int32_t aValue) override;
    void SetLangSubCode(int32_t aValue) override;
    void SetItem(int32_t aIndex, const QString& aItem) override;
    [[nodiscard]] QString LangName() const override;
    [[nodiscard]] int32_t LangID() const override;
    [[nodiscard]] int32_t LangCode() const override;
    [[nodiscard]] int32_t LangSubCode() const override;
    [[nodiscard]] QString GetItem(int32_t aIndex) const override;
    // Holds this object's lock while it reads the source, so the texts and the id change as one
    // step for readers. A locked source's lock is taken inside this one.
    void LoadFromTranslations(const TTranslations* aSrcTrans) override;
    [[nodiscard]] bool LoadFromFile(const QString& aFilePath) override;
    [[nodiscard]] bool SaveToFile(const QString& aFilePath) const override;

    // Set LangCode to 9, 10 or 12 and all texts to the built-in ones of that language; name, id
    // and sub-code stay.
    void DefaultEnglishValues();
    void DefaultSpanishValues();
    void DefaultFrenchValues();

private:
    mutable TCriticalSectionWrapper ListCS;

    void DefaultValues(int32_t aLangCode);
};

// The one process-wide language, made when the program's modules are initialised and registered
// as the source of core's user-interface texts until program end.
[[nodiscard]] TTranslationsEx& GlobalTranslations();
