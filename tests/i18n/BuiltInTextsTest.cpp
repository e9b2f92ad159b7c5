#include "i18n/BuiltInTexts.h"

#include <ostream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "i18n/TranslationList.h"
#include "i18n/Translations.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TLanguageCase {
    const char* Name;
    int32_t Code;
    QString First;
    QString Last;
};

const TLanguageCase LanguageCases[] = {
    {"English", 9, u"Select the downloads directory"_s, u"Copy image to clipboard"_s},
    {"Spanish", 10, u"Seleccione el directorio de descargas"_s, u"Copiar imagen al portapapeles"_s},
    {"French", 12, u"Sélectionner le répertoire de téléchargements"_s,
     u"Copier l'image dans le presse-papiers"_s},
};

void PrintTo(const TLanguageCase& aCase, std::ostream* aStream) {
    *aStream << aCase.Name;
}

class BuiltInLanguageTest : public ::testing::TestWithParam<TLanguageCase> {};

TEST_P(BuiltInLanguageTest, HoldsAllTextsNonEmptyOnOneLine) {
    const int32_t code = GetParam().Code;
    EXPECT_EQ(BuiltInText(code, 0), GetParam().First);
    EXPECT_EQ(BuiltInText(code, 1884), GetParam().Last);
    EXPECT_TRUE(BuiltInText(code, 1885).isEmpty());
    EXPECT_TRUE(BuiltInText(code, -1).isEmpty());
    int32_t nonEmpty = 0;
    for (int32_t i = 0; i < TranslationItemCount; ++i) {
        const QString text = BuiltInText(code, i);
        if (!text.trimmed().isEmpty())
            ++nonEmpty;
        EXPECT_FALSE(text.contains(u'\n') || text.contains(u'\r')) << i;
        EXPECT_EQ(text.contains(u"%s"_s), i == 1351) << i;
        EXPECT_EQ(text.contains(u'%'), i == 1351 || i == 1573) << i;
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << i;
    }
    EXPECT_EQ(nonEmpty, TranslationItemCount);
    for (const int32_t number : {1297, 1351, 1425, 1500, 1685, 1731})
        EXPECT_TRUE(BuiltInText(code, number).contains(u"Corvalune"_s)) << number;
}

// English is the original; the translations are checked against it.
class TranslatedLanguageTest : public ::testing::TestWithParam<TLanguageCase> {};

TEST_P(TranslatedLanguageTest, TranslatesEveryTextOfTheEnglishTable) {
    int32_t sameAsEnglish = 0;
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        sameAsEnglish += BuiltInText(GetParam().Code, i) == BuiltInText(9, i) ? 1 : 0;
    // Names, abbreviations and protocol words stay as they are; everything else is translated.
    EXPECT_LT(sameAsEnglish, 120);
}

INSTANTIATE_TEST_SUITE_P(Languages, BuiltInLanguageTest, ::testing::ValuesIn(LanguageCases),
                         [](const ::testing::TestParamInfo<TLanguageCase>& aInfo) {
                             return aInfo.param.Name;
                         });
INSTANTIATE_TEST_SUITE_P(Translations, TranslatedLanguageTest,
                         ::testing::ValuesIn(LanguageCases + 1, LanguageCases + 3),
                         [](const ::testing::TestParamInfo<TLanguageCase>& aInfo) {
                             return aInfo.param.Name;
                         });

struct TKnownText {
    int32_t Code;
    int32_t Number;
    QString Text;
};

const TKnownText KnownTexts[] = {
    {9, 585, u"Save"_s},
    {9, 586, u"Open"_s},
    {9, 587, u"Media Player"_s},
    {9, 588, u"Default"_s},
    {9, 890, u"Send \"referer\"  header"_s},
    {9, 1351,
     u"Corvalune has identified %s as a possible threat to your security. This website may trick you into "
     "doing something dangerous like installing software, download software without your consent or "
     "revealing your personal information."_s},
    {9, 1573, u"Scale factor (%)"_s},
    {10, 1573, u"Escala (%)"_s},
    {12, 1573, u"Facteur d'échelle (%)"_s},
    {10, 1555, u"Se produjo un error en la conexión a "_s},
    {12, 28, u"Historique de navigation effacé avec succès. "_s},
    {12, 92, u" à partir de"_s},
    {12, 619, u"Bleu-vert foncé. "_s},
    {12, 1098, u"Dépassement de délai  "_s},
    {12, 1585, u"Editeur de erveur NNTP "_s},
    {12, 1616, u"Erreur interne de rendu "_s},
};

TEST(BuiltInTextsTest, KnownTextsStandExactly) {
    for (const TKnownText& known : KnownTexts) {
        SCOPED_TRACE((QString::number(known.Code) + u'/' + QString::number(known.Number)).toStdString());
        EXPECT_EQ(BuiltInText(known.Code, known.Number), known.Text);
    }
    for (const int32_t code : {9, 10, 12})
        EXPECT_TRUE(BuiltInText(code, 1351).contains(u" %s "_s)) << code;
}

// The English messages of the HTTP error statuses, in their order from 400 up, then "Unknown".
TEST(BuiltInTextsTest, HttpStatusMessagesInEnglish) {
    const QStringList messages = {u"Bad Request"_s,
                                  u"Unauthorized"_s,
                                  u"Payment Required"_s,
                                  u"Forbidden"_s,
                                  u"Not Found"_s,
                                  u"Method Not Allowed"_s,
                                  u"Not Acceptable"_s,
                                  u"Proxy Authentication Required"_s,
                                  u"Request Timeout"_s,
                                  u"Conflict"_s,
                                  u"Gone"_s,
                                  u"Length Required"_s,
                                  u"Precondition Failed"_s,
                                  u"Request Entity Too Large"_s,
                                  u"Request-URI Too Long"_s,
                                  u"Unsupported Media Type"_s,
                                  u"Requested Range Not Satisfiable"_s,
                                  u"Expectation Failed"_s,
                                  u"I'm a teapot"_s,
                                  u"Authentication Timeout"_s,
                                  u"Enhance Your Calm"_s,
                                  u"Unprocessable Entity"_s,
                                  u"Locked"_s,
                                  u"Failed Dependency"_s,
                                  u"Unordered Collection"_s,
                                  u"Upgrade Required"_s,
                                  u"Precondition Required"_s,
                                  u"Too Many Requests"_s,
                                  u"Request Header Fields Too Large"_s,
                                  u"Login Timeout"_s,
                                  u"No Response"_s,
                                  u"Retry With"_s,
                                  u"Blocked by Windows Parental Controls"_s,
                                  u"Unavailable For Legal Reasons"_s,
                                  u"Request Header Too Large"_s,
                                  u"Cert Error"_s,
                                  u"No Cert"_s,
                                  u"HTTP to HTTPS"_s,
                                  u"Client Closed Request"_s,
                                  u"Internal Server Error"_s,
                                  u"Not Implemented"_s,
                                  u"Bad Gateway"_s,
                                  u"Service Unavailable"_s,
                                  u"Gateway Timeout"_s,
                                  u"HTTP Version Not Supported"_s,
                                  u"Variant Also Negotiates"_s,
                                  u"Insufficient Storage"_s,
                                  u"Loop Detected"_s,
                                  u"Bandwidth Limit Exceeded"_s,
                                  u"Not Extended"_s,
                                  u"Network Authentication Required"_s,
                                  u"Origin Error"_s,
                                  u"Web server is down"_s,
                                  u"Connection timed out"_s,
                                  u"Proxy Declined Request"_s,
                                  u"A timeout occurred"_s,
                                  u"Network read timeout error"_s,
                                  u"Network connect timeout error"_s,
                                  u"Unknown"_s};
    ASSERT_EQ(messages.size(), 59);
    for (qsizetype i = 0; i < messages.size(); ++i)
        EXPECT_EQ(BuiltInText(9, 701 + static_cast<int32_t>(i)), messages[i]) << 701 + i;
}

TEST(BuiltInTextsTest, UnknownLanguageHasNoTexts) {
    for (const int32_t code : {0, 7, 11, -9})
        EXPECT_TRUE(BuiltInText(code, 0).isEmpty()) << code;
}

// An export and import through a translation file drops the spaces at the ends of the built-in
// texts, and nothing else.
TEST(BuiltInTextsTest, FileRoundTripDropsOnlyOuterSpaces) {
    QTemporaryDir folder;
    for (const int32_t code : {10, 12}) {
        SCOPED_TRACE(code);
        TTranslationList list;
        auto* language = new TTranslations;
        list.Add(language);
        language->SetLangCode(code);
        for (int32_t i = 0; i < TranslationItemCount; ++i)
            language->SetItem(i, BuiltInText(code, i));
        const QString path = folder.filePath(QString::number(code) + u".tran"_s);
        ASSERT_TRUE(list.ExportTranslation(0, path));
        ASSERT_TRUE(list.ImportTranslation(path));
        const TTranslations* imported = list.Items[1];
        for (int32_t i = 0; i < TranslationItemCount; ++i)
            ASSERT_EQ(imported->GetItem(i), BuiltInText(code, i).trimmed()) << i;
    }
    EXPECT_EQ(BuiltInText(12, 92), u" à partir de"_s);
}

struct TRestoreCase {
    const char* Name;
    int32_t Code;
    int32_t SubCode;
    int32_t Restored;
};

constexpr TRestoreCase RestoreCases[] = {
    {"Spanish", 10, 0, 2},
    {"English", 9, 0, 2},
    {"NotBuiltIn", 7, 0, 0},
    {"BuiltInCodeOtherSubCode", 10, 1, 0},
};

class RestoreBuiltInTest : public ::testing::TestWithParam<TRestoreCase> {};

// One emptied text of a built-in language comes back; the user's other edits stay.
TEST_P(RestoreBuiltInTest, FillsOnlyEmptyTextsOfBuiltInLanguages) {
    const TRestoreCase& row = GetParam();
    TTranslations language;
    language.SetLangCode(row.Code);
    language.SetLangSubCode(row.SubCode);
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        language.SetItem(i, u"edit "_s + QString::number(i));
    language.SetItem(10, QString());
    language.SetItem(1884, QString());

    EXPECT_EQ(RestoreEmptyBuiltInTexts(language), row.Restored);
    const bool restored = row.Restored > 0;
    EXPECT_EQ(language.GetItem(10), restored ? BuiltInText(row.Code, 10) : QString());
    EXPECT_EQ(language.GetItem(1884), restored ? BuiltInText(row.Code, 1884) : QString());
    EXPECT_EQ(language.GetItem(11), u"edit 11"_s);
    EXPECT_EQ(language.GetItem(0), u"edit 0"_s);
    EXPECT_EQ(RestoreEmptyBuiltInTexts(language), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, RestoreBuiltInTest, ::testing::ValuesIn(RestoreCases),
                         [](const ::testing::TestParamInfo<TRestoreCase>& aInfo) {
                             return aInfo.param.Name;
                         });

} // namespace
