/*
 * Splits a 16-bit Windows language identifier into primary and sub-language and looks the pair up
 * in one owned table of language tags. The plain lookups pass straight through to that table,
 * while two builders turn its rows into an Accept-Language text and a spelling dictionary name.
 * Both builders take a negative row index as not found.
 */
#include "broker/settings/HubLanguages.h"

#include <utility>

#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int32_t LangCatalan = 0x03;
constexpr int32_t LangSpanish = 0x0A;
constexpr int32_t LangBasque = 0x2D;
constexpr int32_t LangGalician = 0x56;

// The low 10 bits: 0x0C0A gives 0x0A, Spanish, and SubLanguage gives 3 for the same number.
int32_t PrimaryLanguage(uint16_t aLanguageID) {
    return aLanguageID & 0x3FF;
}

int32_t SubLanguage(uint16_t aLanguageID) {
    return aLanguageID >> 10;
}

} // namespace

THubLanguages::THubLanguages(std::unique_ptr<TLanguageCodeTable> aTable)
    : FLanguageCodes(std::move(aTable)) {}

THubLanguages::~THubLanguages() = default;

int32_t THubLanguages::SearchLanguage(int32_t aLangCode, int32_t aSubLangCode) const {
    return FLanguageCodes ? FLanguageCodes->SearchWinLangCode(aLangCode, aSubLangCode) : 0;
}

int32_t THubLanguages::SearchLanguage(const QString& aLangStr) const {
    return FLanguageCodes ? FLanguageCodes->SearchLanguageCode(aLangStr, false) : 0;
}

QString THubLanguages::GetLanguageDescription(int32_t aIndex) const {
    return FLanguageCodes ? FLanguageCodes->GetDescription(aIndex) : QString();
}

QString THubLanguages::GetLanguageCode(int32_t aIndex) const {
    return FLanguageCodes ? FLanguageCodes->GetLanguageCode(aIndex) : QString();
}

bool THubLanguages::GetAllLanguageDescriptions(QStringList& aDescriptions) const {
    return FLanguageCodes && FLanguageCodes->GetAllLanguageDescriptions(aDescriptions);
}

void THubLanguages::UpdateTranslation() {
    if (FLanguageCodes)
        FLanguageCodes->UpdateTranslation();
}

QString THubLanguages::BuildAcceptLanguageList(uint16_t aLanguageID) const {
    if (!FLanguageCodes)
        return {};
    const int32_t primary = PrimaryLanguage(aLanguageID);
    const int32_t sub = SubLanguage(aLanguageID);
    QString result;
    // Adds nothing for a negative index and reports whether a row was found, so the code below can
    // tell when a wider search is needed.
    const auto append = [&](int32_t aIndex, bool aComma) {
        if (aIndex < 0)
            return false;
        result += FLanguageCodes->GetLanguageCode(aIndex);
        if (aComma)
            result += QLatin1Char(',');
        return true;
    };
    bool found = append(FLanguageCodes->SearchWinLangCode(primary, sub), true);
    // The search stands left of the || so that it runs even after an exact match; the other way
    // round the language-alone tag would be skipped. For 0x0403 the pairs tried are (3, 1), then
    // (3, 0).
    if (sub != 0)
        found = append(FLanguageCodes->SearchWinLangCode(primary, 0), true) || found;
    if (!found)
        static_cast<void>(
            append(FLanguageCodes->SearchWinLangCode(primary, TLanguageCodeTable::AnySubCode), true));
    if (primary == LangCatalan || primary == LangBasque || primary == LangGalician)
        static_cast<void>(append(FLanguageCodes->SearchWinLangCode(LangSpanish, 0), true));
    // Primary language 0 has already looked up the pair (0, 0) above, so it is not added twice.
    if (primary != 0)
        static_cast<void>(append(FLanguageCodes->SearchWinLangCode(0, 0), false));
    // A comma is left over when the last lookup was skipped or found no row.
    if (result.endsWith(QLatin1Char(',')))
        result.chop(1);
    return result;
}

QString THubLanguages::DefaultDicLanguage(uint16_t aLanguageID, const QString& aDicFolder) const {
    QString result = QStringLiteral("en_US");
    if (!FLanguageCodes)
        return result;
    // Only the exact pair counts here; there is no second search for the language alone.
    const int32_t index =
        FLanguageCodes->SearchWinLangCode(PrimaryLanguage(aLanguageID), SubLanguage(aLanguageID));
    if (index < 0)
        return result;
    const QString tag = FLanguageCodes->GetLanguageCode(index).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (!tag.isEmpty() && QFileInfo::exists(aDicFolder + tag + QStringLiteral(".aff")) &&
        QFileInfo::exists(aDicFolder + tag + QStringLiteral(".dic")))
        result = tag;
    return result;
}
