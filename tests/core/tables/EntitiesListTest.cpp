#include "core/tables/EntitiesList.h"

#include <set>

#include <QChar>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

TEST(EntitiesListTest, EveryRowIsFoundByNameAndByCharacter) {
    const TEntitiesList list;
    ASSERT_EQ(list.Count(), 252);
    ASSERT_EQ(list.ItemList().size(), 252u);
    EXPECT_EQ(list.ItemList().front().name, u"AElig");
    EXPECT_EQ(list.ItemList().back().name, u"zwnj");
    std::set<uint16_t> characters;
    for (const auto& row : list.ItemList()) {
        SCOPED_TRACE(row.name.toString().toStdString());
        const auto character = uint16_t(row.number);
        EXPECT_TRUE(characters.insert(character).second) << "character used twice";
        EXPECT_LE(character, 0x2666);
        EXPECT_EQ(list.GetTagByName(row.name), row.number);
        EXPECT_EQ(list.GetNameByTag(character), row.name);
    }
}

struct TEntityCase {
    const char* name;
    QStringView entity;
    int16_t character;
};

constexpr TEntityCase kEntityCases[] = {
    {"Quot", u"quot", 34},
    {"Amp", u"amp", 38},
    {"Lt", u"lt", 60},
    {"Gt", u"gt", 62},
    {"Nbsp", u"nbsp", 160},
    {"Yuml", u"yuml", 255},
    {"CapitalYuml", u"Yuml", 376},
    {"Aacute", u"Aacute", 193},
    {"SmallAacute", u"aacute", 225},
    {"Euro", u"euro", 8364},
    {"Diams", u"diams", 9830},
    {"Upsih", u"upsih", 978},
    {"NoApostrophe", u"apos", -1},
    {"UpperCaseEuro", u"EURO", -1},
    {"UpperCaseAmp", u"AMP", -1},
    {"Empty", u"", -1},
};

TEST(EntitiesListTest, LooksUpEntitiesByName) {
    const TEntitiesList list;
    for (const TEntityCase& c : kEntityCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.GetTagByName(c.entity), c.character);
        QChar character(u'x');
        EXPECT_EQ(list.GetEntity(c.entity, character), c.character != -1);
        EXPECT_EQ(character.unicode(), c.character == -1 ? 0 : uint16_t(c.character));
    }
}

TEST(EntitiesListTest, CharactersWithoutEntityHaveNoName) {
    const TEntitiesList list;
    EXPECT_TRUE(list.GetNameByTag(u'\'').isEmpty());
    EXPECT_TRUE(list.GetNameByTag(0).isEmpty());
    EXPECT_TRUE(list.GetNameByTag(0x2667).isEmpty());
    EXPECT_TRUE(list.GetNameByTag(0xFFFF).isEmpty());
}

struct TEscapeCase {
    const char* name;
    QString source;
    bool cleanWhiteSpace;
    bool allowCRLF;
    QString escapedString; // EscapeString
    QString escapedText;   // EscapeText
};

const TEscapeCase kEscapeCases[] = {
    {"Markup", QStringLiteral("a<b & c"), false, false, QStringLiteral("a&lt;b &amp; c"),
     QStringLiteral("a<b & c")},
    {"QuotesInAttributes", QStringLiteral("x=\"1\" y='2'"), false, false,
     QStringLiteral("x=&quot;1&quot; y=&#x0027;2&#x0027;"), QStringLiteral("x=\"1\" y='2'")},
    {"Tab", QStringLiteral("\t"), false, false, QStringLiteral("&#x0009;"), QStringLiteral("\t")},
    {"TabCleaned", QStringLiteral("a\tb"), true, false, QStringLiteral("a b"), QStringLiteral("a\tb")},
    {"CleanCollapsesRuns", QStringLiteral("a \t\n b"), true, true, QStringLiteral("a b"),
     QStringLiteral("a \t\n b")},
    {"CrLfEscaped", QStringLiteral("\r\n"), false, false, QStringLiteral("&#x000D;&#x000A;"),
     QStringLiteral("\r\n")},
    {"CrLfKept", QStringLiteral("\r\n"), false, true, QStringLiteral("\r\n"), QStringLiteral("\r\n")},
    {"EAcute", QString(QChar(0xE9)), false, false, QStringLiteral("&eacute;"), QStringLiteral("&eacute;")},
    {"Nbsp", QString(QChar(0xA0)), false, false, QStringLiteral("&nbsp;"), QStringLiteral("&nbsp;")},
    {"LastEntity", QString(QChar(0x2666)), false, false, QStringLiteral("&diams;"),
     QStringLiteral("&diams;")},
    {"AfterLastEntity", QString(QChar(0x2667)), false, false, QStringLiteral("&#x2667;"),
     QStringLiteral("&#x2667;")},
    {"NoEntity", QString(QChar(0x100)), false, false, QStringLiteral("&#x0100;"), QStringLiteral("&#x0100;")},
    {"Delete", QString(QChar(0x7F)), false, false, QStringLiteral("&#x007F;"), QStringLiteral("&#x007F;")},
    {"Nul", QString(QChar(0)), false, false, QStringLiteral("&#x0000;"), QStringLiteral("&#x0000;")},
    {"HighCharacter", QString(QChar(0xFFFD)), false, false, QStringLiteral("&#xFFFD;"),
     QStringLiteral("&#xFFFD;")},
    // One reference for the whole code point, not one per surrogate.
    {"BeyondBmp", QString::fromUcs4(U"a\U0001F600b"), false, false, QStringLiteral("a&#x1F600;b"),
     QStringLiteral("a&#x1F600;b")},
    {"LoneSurrogate", QString(QChar(0xD800)) + QLatin1Char('a'), false, false, QStringLiteral("&#xD800;a"),
     QStringLiteral("&#xD800;a")},
    {"Empty", QString(), true, true, QString(), QString()},
};

TEST(EntitiesListTest, EscapesTextForHtml) {
    const TEntitiesList list;
    for (const TEscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(list.EscapeString(c.source, c.cleanWhiteSpace, c.allowCRLF), c.escapedString);
        EXPECT_EQ(list.EscapeText(c.source), c.escapedText);
    }
}

} // namespace
