#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class TLanguageList;
class TTranslationList;

// The interface languages as the main menu and the language manager reach them through the hub.
// The settings store answers aHandle (SDBM_LANGUAGES_LISTED, SDBM_TRANSLATION_UPDATED,
// SDBM_ALL_LANGUAGES_READ, SDBM_ALL_LANGUAGES_SAVED), after which the copies take what it read;
// false when the settings store does not run.
class TLanguageAccess {
public:
    // The interface language's id; NoUILanguage when none is chosen.
    [[nodiscard]] virtual int32_t UILangID() = 0;
    // Also builds the Accept-Language list of the own downloads from it.
    virtual void SetUILangID(int32_t aValue) = 0;
    [[nodiscard]] virtual bool Settings_GetLanguages(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool Settings_CopyLanguagesList(TLanguageList& aList) = 0;
    [[nodiscard]] virtual bool Settings_UpdateTranslation(plat::HWND aHandle, int32_t aLangID) = 0;
    [[nodiscard]] virtual bool Settings_GetAllLanguages(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool Settings_CopyToTranslationsList(TTranslationList& aList) = 0;
    [[nodiscard]] virtual bool Settings_SetAllLanguages(plat::HWND aHandle,
                                                        const TTranslationList* aList) = 0;

protected:
    ~TLanguageAccess() = default;
};
