/*
 * Runs each operation of the plain language inside one critical section and keeps the single
 * process-wide instance. The overrides hand the base-class version to RunLocked, which answers a
 * fallback when the section cannot be entered or a standard exception comes out. Bulk loads hold
 * the section while the base code calls back into the virtual accessors, so the same thread enters
 * it again and the section has to allow that. The instance fills itself with English texts before
 * it is registered with core, and it is unregistered before it is destroyed.
 */
#include "i18n/TranslationsEx.h"

#include <exception>
#include <utility>

#include "core/CriticalSectionLock.h"
#include "i18n/BuiltInTexts.h"
#include "i18n/I18nLog.h"
#include "platform/base/SwallowedError.h"

namespace {

// Runs aWork inside aLock; aFallback when the lock cannot be entered or the work fails.
template <typename TWork, typename TResult>
TResult RunLocked(TCriticalSectionWrapper& aLock, TWork&& aWork, TResult aFallback) {
    // Left by the destructor on each way out, the return from the catch block included.
    const TCriticalSectionLock lock(aLock);
    if (!lock.Owned())
        return aFallback;
    try {
        return std::forward<TWork>(aWork)();
    } catch (const std::exception&) {
        plat::LogSwallowedError(lcI18n());
        return aFallback;
    }
}

// For work without a result: the lambda's true only satisfies the form above and is dropped, so
// the caller of a setter is not told whether it took effect.
template <typename TWork> void RunLocked(TCriticalSectionWrapper& aLock, TWork&& aWork) {
    RunLocked(
        aLock,
        [&] {
            std::forward<TWork>(aWork)();
            return true;
        },
        false);
}

} // namespace

TTranslationsEx::TTranslationsEx() {
    DefaultEnglishValues();
}

TTranslationsEx::~TTranslationsEx() {
    // Readers on other threads that still come see the lock gone and get empty answers.
    ListCS.Destroy();
}

void TTranslationsEx::SetLangName(const QString& aValue) {
    RunLocked(ListCS, [&] { TTranslations::SetLangName(aValue); });
}

void TTranslationsEx::SetLangID(int32_t aValue) {
    RunLocked(ListCS, [&] { TTranslations::SetLangID(aValue); });
}

void TTranslationsEx::SetLangCode(int32_t aValue) {
    RunLocked(ListCS, [&] { TTranslations::SetLangCode(aValue); });
}

void TTranslationsEx::SetLangSubCode(int32_t aValue) {
    RunLocked(ListCS, [&] { TTranslations::SetLangSubCode(aValue); });
}

void TTranslationsEx::SetItem(int32_t aIndex, const QString& aItem) {
    RunLocked(ListCS, [&] { TTranslations::SetItem(aIndex, aItem); });
}

QString TTranslationsEx::LangName() const {
    return RunLocked(
        ListCS, [&] { return TTranslations::LangName(); }, QString());
}

// NoLangID as the fallback makes a language that cannot be read look unstored instead of like some
// stored one.
int32_t TTranslationsEx::LangID() const {
    return RunLocked(
        ListCS, [&] { return TTranslations::LangID(); }, NoLangID);
}

int32_t TTranslationsEx::LangCode() const {
    return RunLocked(
        ListCS, [&] { return TTranslations::LangCode(); }, 0);
}

int32_t TTranslationsEx::LangSubCode() const {
    return RunLocked(
        ListCS, [&] { return TTranslations::LangSubCode(); }, 0);
}

QString TTranslationsEx::GetItem(int32_t aIndex) const {
    return RunLocked(
        ListCS, [&] { return TTranslations::GetItem(aIndex); }, QString());
}

void TTranslationsEx::LoadFromTranslations(const TTranslations* aSrcTrans) {
    RunLocked(ListCS, [&] { TTranslations::LoadFromTranslations(aSrcTrans); });
}

bool TTranslationsEx::LoadFromFile(const QString& aFilePath) {
    return RunLocked(
        ListCS, [&] { return TTranslations::LoadFromFile(aFilePath); }, false);
}

bool TTranslationsEx::SaveToFile(const QString& aFilePath) const {
    return RunLocked(
        ListCS, [&] { return TTranslations::SaveToFile(aFilePath); }, false);
}

void TTranslationsEx::DefaultEnglishValues() {
    DefaultValues(BuiltInEnglishCode);
}

void TTranslationsEx::DefaultSpanishValues() {
    DefaultValues(BuiltInSpanishCode);
}

void TTranslationsEx::DefaultFrenchValues() {
    DefaultValues(BuiltInFrenchCode);
}

void TTranslationsEx::DefaultValues(int32_t aLangCode) {
    // One lock spans the code and all the texts, so no other thread reads a half-replaced set. The
    // base-class calls bypass the overrides, which would enter the section again for each text.
    RunLocked(ListCS, [&] {
        TTranslations::SetLangCode(aLangCode);
        for (int32_t i = 0; i < TranslationItemCount; ++i)
            TTranslations::SetItem(i, BuiltInText(aLangCode, i));
    });
}

namespace {

// Registers the language with core for exactly as long as it lives.
struct TGlobalTranslationsHolder {
    TTranslationsEx Translations;

    TGlobalTranslationsHolder() { SetUITextSource(&Translations); }
    // A destructor's body runs before its members are destroyed, so core lets go of the pointer
    // while Translations still exists.
    ~TGlobalTranslationsHolder() { SetUITextSource(nullptr); }
    TGlobalTranslationsHolder(const TGlobalTranslationsHolder&) = delete;
    TGlobalTranslationsHolder& operator=(const TGlobalTranslationsHolder&) = delete;
};

} // namespace

TTranslationsEx& GlobalTranslations() {
    static TGlobalTranslationsHolder holder;
    return holder.Translations;
}

namespace {

// Made while the program's modules are initialised, so core finds its texts before any window.
[[maybe_unused]] const TTranslationsEx& InitialGlobalTranslations = GlobalTranslations();

} // namespace
