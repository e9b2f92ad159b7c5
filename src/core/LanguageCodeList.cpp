#include "core/LanguageCodeList.h"

#include "core/UITextSource.h"

namespace {

struct TRow {
    const char16_t* Description;
    const char16_t* LanguageCode;
    uint16_t WinLangCode;
    uint16_t WinLangSubCode;
};

// Row 0's description is the translated text TextAll.
constexpr TRow Rows[TLanguageCodeList::RowCount] = {
    {u"", u"*", 0, 0},
    {u"Arabic", u"ar", 1, 0},
    {u"Afrikaans", u"af", 54, 0},
    {u"Afrikaans (South Africa)", u"af-ZA", 54, 1},
    {u"Albanian", u"sq", 28, 0},
    {u"Albanian (Albania)", u"sq-AL", 28, 1},
    {u"Arabic (Algeria)", u"ar-DZ", 1, 5},
    {u"Arabic (Bahrain)", u"ar-BH", 1, 15},
    {u"Arabic (Egypt)", u"ar-EG", 1, 3},
    {u"Arabic (Iraq)", u"ar-IQ", 1, 2},
    {u"Arabic (Jordan)", u"ar-JO", 1, 11},
    {u"Arabic (Kuwait)", u"ar-KW", 1, 13},
    {u"Arabic (Lebanon)", u"ar-LB", 1, 12},
    {u"Arabic (Libya)", u"ar-LY", 1, 4},
    {u"Arabic (Morocco)", u"ar-MA", 1, 6},
    {u"Arabic (Oman)", u"ar-OM", 1, 8},
    {u"Arabic (Qatar)", u"ar-QA", 1, 16},
    {u"Arabic (Saudi Arabia)", u"ar-SA", 1, 1},
    {u"Arabic (Syria)", u"ar-SY", 1, 10},
    {u"Arabic (Tunisia)", u"ar-TN", 1, 7},
    {u"Arabic (U.A.E.)", u"ar-AE", 1, 14},
    {u"Arabic (Yemen)", u"ar-YE", 1, 9},
    {u"Armenian", u"hy", 43, 0},
    {u"Armenian (Armenia)", u"hy-AM", 43, 1},
    {u"Azeri", u"az", 44, 0},
    {u"Azeri (Cyrillic, Azerbaijan)", u"az-AZ-Cyrl", 44, 2},
    {u"Azeri (Latin, Azerbaijan)", u"az-AZ-Latn", 44, 1},
    {u"Basque", u"eu", 45, 0},
    {u"Basque (Basque)", u"eu-ES", 45, 1},
    {u"Belarusian", u"be", 35, 0},
    {u"Belarusian (Belarus)", u"be-BY", 35, 1},
    {u"Bengali (India)", u"bn-IN", 69, 1},
    {u"Bosnian (Bosnia and Herzegovina)", u"bs-BA-Latn", 26, 5},
    {u"Bulgarian", u"bg", 2, 0},
    {u"Bulgarian (Bulgaria)", u"bg-BG", 2, 1},
    {u"Catalan", u"ca", 3, 0},
    {u"Catalan (Catalan)", u"ca-ES", 3, 1},
    {u"Chinese (People's Republic of China)", u"zh-CN", 4, 2},
    {u"Chinese (Hong Kong S.A.R.)", u"zh-HK", 4, 3},
    {u"Chinese (Macao S.A.R.)", u"zh-MO", 4, 5},
    {u"Chinese (Simplified)", u"zh-CHS", 4, 2},
    {u"Chinese (Singapore)", u"zh-SG", 4, 4},
    {u"Chinese (Taiwan)", u"zh-TW", 4, 1},
    {u"Chinese (Traditional)", u"zh-CHT", 4, 1},
    {u"Croatian", u"hr", 26, 0},
    {u"Croatian (Bosnia and Herzegovina)", u"hr-BA", 26, 4},
    {u"Croatian (Croatia)", u"hr-HR", 26, 1},
    {u"Czech", u"cs", 5, 0},
    {u"Czech (Czech Republic)", u"cs-CZ", 5, 1},
    {u"Danish", u"da", 6, 0},
    {u"Danish (Denmark)", u"da-DK", 6, 1},
    {u"Divehi", u"div", 101, 0},
    {u"Divehi (Maldives)", u"div-MV", 101, 1},
    {u"Dutch", u"nl", 19, 0},
    {u"Dutch (Belgium)", u"nl-BE", 19, 2},
    {u"Dutch (Netherlands)", u"nl-NL", 19, 1},
    {u"English", u"en", 9, 0},
    {u"English (Australia)", u"en-AU", 9, 3},
    {u"English (Belize)", u"en-BZ", 9, 10},
    {u"English (Canada)", u"en-CA", 9, 4},
    {u"English (Caribbean)", u"en-CB", 9, 9},
    {u"English (Ireland)", u"en-IE", 9, 6},
    {u"English (Jamaica)", u"en-JM", 9, 8},
    {u"English (New Zealand)", u"en-NZ", 9, 5},
    {u"English (Republic of the Philippines)", u"en-PH", 9, 13},
    {u"English (South Africa)", u"en-ZA", 9, 7},
    {u"English (Trinidad and Tobago)", u"en-TT", 9, 11},
    {u"English (United Kingdom)", u"en-GB", 9, 2},
    {u"English (United States)", u"en-US", 9, 1},
    {u"English (Zimbabwe)", u"en-ZW", 9, 12},
    {u"Estonian", u"et", 37, 0},
    {u"Estonian (Estonia)", u"et-EE", 37, 1},
    {u"Faroese", u"fo", 56, 0},
    {u"Faroese (Faroe Islands)", u"fo-FO", 56, 1},
    {u"Finnish", u"fi", 11, 0},
    {u"Finnish (Finland)", u"fi-FI", 11, 1},
    {u"French", u"fr", 12, 0},
    {u"French (Belgium)", u"fr-BE", 12, 2},
    {u"French (Canada)", u"fr-CA", 12, 3},
    {u"French (France)", u"fr-FR", 12, 1},
    {u"French (Luxembourg)", u"fr-LU", 12, 5},
    {u"French (Principality of Monaco)", u"fr-MC", 12, 6},
    {u"French (Switzerland)", u"fr-CH", 12, 4},
    {u"Galician", u"gl", 86, 0},
    {u"Galician (Galician)", u"gl-ES", 86, 1},
    {u"Georgian", u"ka", 55, 0},
    {u"Georgian (Georgia)", u"ka-GE", 55, 1},
    {u"German", u"de", 7, 0},
    {u"German (Austria)", u"de-AT", 7, 3},
    {u"German (Germany)", u"de-DE", 7, 1},
    {u"German (Liechtenstein)", u"de-LI", 7, 5},
    {u"German (Luxembourg)", u"de-LU", 7, 4},
    {u"German (Switzerland)", u"de-CH", 7, 2},
    {u"Greek", u"el", 8, 0},
    {u"Greek (Greece)", u"el-GR", 8, 1},
    {u"Gujarati", u"gu", 71, 0},
    {u"Gujarati (India)", u"gu-IN", 71, 1},
    {u"Hebrew", u"he", 13, 0},
    {u"Hebrew (Israel)", u"he-IL", 13, 1},
    {u"Hindi", u"hi", 57, 0},
    {u"Hindi (India)", u"hi-IN", 57, 1},
    {u"Hungarian", u"hu", 14, 0},
    {u"Hungarian (Hungary)", u"hu-HU", 14, 1},
    {u"Icelandic", u"is", 15, 0},
    {u"Icelandic (Iceland)", u"is-IS", 15, 1},
    {u"Indonesian", u"id", 33, 0},
    {u"Indonesian (Indonesia)", u"id-ID", 33, 1},
    {u"Italian", u"it", 16, 0},
    {u"Italian (Italy)", u"it-IT", 16, 1},
    {u"Italian (Switzerland)", u"it-CH", 16, 2},
    {u"Japanese", u"ja", 17, 0},
    {u"Japanese (Japan)", u"ja-JP", 17, 1},
    {u"Kannada", u"kn", 75, 0},
    {u"Kannada (India)", u"kn-IN", 75, 1},
    {u"Kazakh", u"kk", 63, 0},
    {u"Kazakh (Kazakhstan)", u"kk-KZ", 63, 1},
    {u"Kiswahili", u"sw", 65, 0},
    {u"Kiswahili (Kenya)", u"sw-KE", 65, 1},
    {u"Konkani", u"kok", 87, 0},
    {u"Konkani (India)", u"kok-IN", 87, 1},
    {u"Korean", u"ko", 18, 1},
    {u"Korean (Korea)", u"ko-KR", 18, 1},
    {u"Kyrgyz", u"ky", 64, 0},
    {u"Kyrgyz (Kyrgyzstan)", u"ky-KG", 64, 1},
    {u"Latvian", u"lv", 38, 0},
    {u"Latvian (Latvia)", u"lv-LV", 38, 1},
    {u"Lithuanian", u"lt", 39, 0},
    {u"Lithuanian (Lithuania)", u"lt-LT", 39, 1},
    {u"Macedonian", u"mk", 47, 0},
    {u"Macedonian (Former Yugoslav Republic of Macedonia)", u"mk-MK", 47, 1},
    {u"Malay", u"ms", 62, 0},
    {u"Malay (Brunei Darussalam)", u"ms-BN", 62, 2},
    {u"Malay (Malaysia)", u"ms-MY", 62, 1},
    {u"Malayalam (India)", u"ml-IN", 76, 1},
    {u"Maltese (Malta)", u"mt-MT", 58, 1},
    {u"Maori (New Zealand)", u"mi-NZ", 129, 1},
    {u"Marathi", u"mr", 78, 0},
    {u"Marathi (India)", u"mr-IN", 78, 1},
    {u"Mongolian", u"mn", 80, 0},
    {u"Mongolian (Cyrillic, Mongolia)", u"mn-MN", 80, 1},
    {u"Northern Sotho (South Africa)", u"ns-ZA", 108, 1},
    {u"Norwegian", u"no", 20, 0},
    {u"Norwegian, Bokmål (Norway)", u"nb-NO", 20, 1},
    {u"Norwegian, Nynorsk (Norway)", u"nn-NO", 20, 2},
    {u"Persian", u"fa", 41, 0},
    {u"Persian (Iran)", u"fa-IR", 41, 1},
    {u"Polish", u"pl", 21, 0},
    {u"Polish (Poland)", u"pl-PL", 21, 1},
    {u"Portuguese", u"pt", 22, 0},
    {u"Portuguese (Brazil)", u"pt-BR", 22, 1},
    {u"Portuguese (Portugal)", u"pt-PT", 22, 2},
    {u"Punjabi", u"pa", 70, 0},
    {u"Punjabi (India)", u"pa-IN", 70, 1},
    {u"Quechua (Bolivia)", u"quz-BO", 107, 1},
    {u"Quechua (Ecuador)", u"quz-EC", 107, 2},
    {u"Quechua (Peru)", u"quz-PE", 107, 3},
    {u"Romanian", u"ro", 24, 0},
    {u"Romanian (Romania)", u"ro-RO", 24, 1},
    {u"Russian", u"ru", 25, 0},
    {u"Russian (Russia)", u"ru-RU", 25, 1},
    {u"Sami (Inari) (Finland)", u"smn-FI", 59, 9},
    {u"Sami (Lule) (Norway)", u"smj-NO", 59, 4},
    {u"Sami (Lule) (Sweden)", u"smj-SE", 59, 5},
    {u"Sami (Northern) (Finland)", u"se-FI", 59, 3},
    {u"Sami (Northern) (Norway)", u"se-NO", 59, 1},
    {u"Sami (Northern) (Sweden)", u"se-SE", 59, 2},
    {u"Sami (Skolt) (Finland)", u"sms-FI", 59, 8},
    {u"Sami (Southern) (Norway)", u"sma-NO", 59, 6},
    {u"Sami (Southern) (Sweden)", u"sma-SE", 59, 7},
    {u"Sanskrit", u"sa", 79, 0},
    {u"Sanskrit (India)", u"sa-IN", 79, 1},
    {u"Serbian", u"sr", 26, 0},
    {u"Serbian (Cyrillic, Serbia and Montenegro)", u"sr-SP-Cyrl", 26, 3},
    {u"Serbian (Cyrillic) (Bosnia and Herzegovina)", u"sr-BA-Cyrl", 26, 7},
    {u"Serbian (Latin, Serbia and Montenegro)", u"sr-SP-Latn", 26, 2},
    {u"Serbian (Latin) (Bosnia and Herzegovina)", u"sr-BA-Latn", 26, 6},
    {u"Slovak", u"sk", 27, 0},
    {u"Slovak (Slovakia)", u"sk-SK", 27, 1},
    {u"Slovenian", u"sl", 36, 0},
    {u"Slovenian (Slovenia)", u"sl-SI", 36, 1},
    {u"Spanish", u"es", 10, 0},
    {u"Spanish (Argentina)", u"es-AR", 10, 11},
    {u"Spanish (Bolivia)", u"es-BO", 10, 16},
    {u"Spanish (Chile)", u"es-CL", 10, 13},
    {u"Spanish (Colombia)", u"es-CO", 10, 9},
    {u"Spanish (Costa Rica)", u"es-CR", 10, 5},
    {u"Spanish (Dominican Republic)", u"es-DO", 10, 7},
    {u"Spanish (Ecuador)", u"es-EC", 10, 12},
    {u"Spanish (El Salvador)", u"es-SV", 10, 17},
    {u"Spanish (Guatemala)", u"es-GT", 10, 4},
    {u"Spanish (Honduras)", u"es-HN", 10, 18},
    {u"Spanish (Mexico)", u"es-MX", 10, 2},
    {u"Spanish (Nicaragua)", u"es-NI", 10, 19},
    {u"Spanish (Panama)", u"es-PA", 10, 6},
    {u"Spanish (Paraguay)", u"es-PY", 10, 15},
    {u"Spanish (Peru)", u"es-PE", 10, 10},
    {u"Spanish (Puerto Rico)", u"es-PR", 10, 20},
    {u"Spanish (Spain; traditional sort)", u"es-ES", 10, 1},
    {u"Spanish (Spain; modern sort)", u"es-ES", 10, 3},
    {u"Spanish (Uruguay)", u"es-UY", 10, 14},
    {u"Spanish (Venezuela)", u"es-VE", 10, 8},
    {u"Swedish", u"sv", 29, 0},
    {u"Swedish (Finland)", u"sv-FI", 29, 2},
    {u"Swedish (Sweden)", u"sv-SE", 29, 1},
    {u"Syriac", u"syr", 90, 0},
    {u"Syriac (Syria)", u"syr-SY", 90, 1},
    {u"Tamil", u"ta", 73, 0},
    {u"Tamil (India)", u"ta-IN", 73, 1},
    {u"Tatar", u"tt", 68, 0},
    {u"Tatar (Russia)", u"tt-RU", 68, 1},
    {u"Telugu", u"te", 74, 0},
    {u"Telugu (India)", u"te-IN", 74, 1},
    {u"Thai", u"th", 30, 0},
    {u"Thai (Thailand)", u"th-TH", 30, 1},
    {u"Tswana (South Africa)", u"tn-ZA", 50, 1},
    {u"Turkish", u"tr", 31, 0},
    {u"Turkish (Turkey)", u"tr-TR", 31, 1},
    {u"Ukrainian", u"uk", 34, 0},
    {u"Ukrainian (Ukraine)", u"uk-UA", 34, 1},
    {u"Urdu", u"ur", 32, 0},
    {u"Urdu (Islamic Republic of Pakistan)", u"ur-PK", 32, 1},
    {u"Uzbek", u"uz", 67, 0},
    {u"Uzbek (Cyrillic, Uzbekistan)", u"uz-UZ-Cyrl", 67, 2},
    {u"Uzbek (Latin, Uzbekistan)", u"uz-UZ-Latn", 67, 1},
    {u"Vietnamese", u"vi", 42, 0},
    {u"Vietnamese (Vietnam)", u"vi-VN", 42, 1},
    {u"Welsh (United Kingdom)", u"cy-GB", 82, 1},
    {u"Xhosa (South Africa)", u"xh-ZA", 52, 1},
    {u"Zulu (South Africa)", u"zu-ZA", 53, 1},
};

constexpr int32_t TextAll = 1013;

[[nodiscard]] bool IsRow(int32_t aIndex) {
    return aIndex >= 0 && aIndex < TLanguageCodeList::RowCount;
}

[[nodiscard]] char16_t AsciiLower(char16_t aChar) {
    return aChar >= u'A' && aChar <= u'Z' ? static_cast<char16_t>(aChar + (u'a' - u'A')) : aChar;
}

// Letters A to Z without regard to case, every other character exactly.
[[nodiscard]] bool SameText(QStringView aLeft, QStringView aRight) {
    if (aLeft.size() != aRight.size())
        return false;
    for (qsizetype i = 0; i < aLeft.size(); ++i)
        if (AsciiLower(aLeft.at(i).unicode()) != AsciiLower(aRight.at(i).unicode()))
            return false;
    return true;
}

} // namespace

TLanguageCodeList::TLanguageCodeList() {
    UpdateTranslation();
}

void TLanguageCodeList::UpdateTranslation() {
    const QString text = UIText(TextAll);
    FAllDescription = text.isEmpty() ? QStringLiteral("All") : text;
}

int32_t TLanguageCodeList::SearchWinLangCode(int32_t aWinLangCode, int32_t aWinLangSubCode) const {
    for (int32_t i = 0; i < RowCount; ++i)
        if (Rows[i].WinLangCode == aWinLangCode &&
            (aWinLangSubCode == AnySubCode || Rows[i].WinLangSubCode == aWinLangSubCode))
            return i;
    return -1;
}

int32_t TLanguageCodeList::SearchLanguageCode(const QString& aLanguageCode, bool aReplaceUnderscore) const {
    QString code = aLanguageCode;
    if (aReplaceUnderscore)
        code.replace(u'_', u'-');
    for (int32_t i = 0; i < RowCount; ++i)
        if (SameText(code, QStringView(Rows[i].LanguageCode)))
            return i;
    return -1;
}

int32_t TLanguageCodeList::SearchDescription(const QString& aDescription) const {
    for (int32_t i = 0; i < RowCount; ++i)
        if (SameText(aDescription, GetDescription(i)))
            return i;
    return -1;
}

QString TLanguageCodeList::GetDescription(int32_t aIndex) const {
    if (!IsRow(aIndex))
        return {};
    return aIndex == 0 ? FAllDescription : QString::fromUtf16(Rows[aIndex].Description);
}

QString TLanguageCodeList::GetLanguageCode(int32_t aIndex) const {
    return IsRow(aIndex) ? QString::fromUtf16(Rows[aIndex].LanguageCode) : QString();
}

TLanguageInfo TLanguageCodeList::GetItem(int32_t aIndex) const {
    const int32_t row = IsRow(aIndex) ? aIndex : 0;
    return {GetDescription(row), GetLanguageCode(row), Rows[row].WinLangCode, Rows[row].WinLangSubCode};
}

bool TLanguageCodeList::GetAllLanguageDescriptions(QStringList* aDescriptions) const {
    if (aDescriptions == nullptr)
        return false;
    aDescriptions->reserve(aDescriptions->size() + RowCount);
    for (int32_t i = 0; i < RowCount; ++i)
        aDescriptions->append(GetDescription(i));
    return true;
}
