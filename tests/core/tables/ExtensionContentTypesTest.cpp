#include "core/tables/ExtensionContentTypes.h"

#include <set>

#include <QMimeDatabase>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

struct TBuiltInCase {
    const char* name;
    QString ext;
    QString expected;
};

const TBuiltInCase kBuiltInCases[] = {
    {"Xml", QStringLiteral(".xml"), QStringLiteral("application/xml")},
    {"UpperCaseXml", QStringLiteral(".XML"), QStringLiteral("application/xml")},
    {"MixedCaseHtm", QStringLiteral(".Htm"), QStringLiteral("text/html")},
    {"CdfIsNotNetCdf", QStringLiteral(".cdf"), QStringLiteral("application/x-cdf")},
    {"NetCdf", QStringLiteral(".nc"), QStringLiteral("application/x-netcdf")},
    {"WmvIsVideo", QStringLiteral(".wmv"), QStringLiteral("video/x-ms-wmv")},
    {"PkoVendorTree", QStringLiteral(".pko"), QStringLiteral("application/vnd.ms-pkipko")},
    {"SingleLetter", QStringLiteral(".z"), QStringLiteral("application/x-compress")},
    {"FirstRow", QStringLiteral(".323"), QStringLiteral("text/h323")},
    {"LastRow", QStringLiteral(".zleml"), QStringLiteral("application/x-compress")},
    {"Unknown", QStringLiteral(".nosuchext"), QStringLiteral("default/type")},
    {"WithoutDot", QStringLiteral("html"), QStringLiteral("default/type")},
    {"Empty", QString(), QStringLiteral("default/type")},
    // Only ASCII letters fold: the Kelvin sign must not turn into "k".
    {"KelvinSignIsNotK", QStringLiteral(".\u212Aar"), QStringLiteral("default/type")},
};

TEST(ExtensionContentTypesTest, BuiltInTableWithoutTheDesktop) {
    for (const TBuiltInCase& c : kBuiltInCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtToContentType(c.ext, QStringLiteral("default/type"), TSystemFileTypes::Ignore),
                  c.expected);
    }
    EXPECT_EQ(ExtToContentType(QStringLiteral(".nosuchext"), QString(), TSystemFileTypes::Ignore), QString());
}

TEST(ExtensionContentTypesTest, BuiltInTableIsComplete) {
    const auto rows = BuiltInExtensionContentTypes();
    ASSERT_EQ(rows.size(), 273u);
    std::set<QString> types;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Extension.toString().toStdString());
        types.insert(row.ContentType.toString());
        EXPECT_EQ(ExtToContentType(row.Extension.toString(), QString(), TSystemFileTypes::Ignore),
                  row.ContentType);
        EXPECT_EQ(ExtToContentType(row.Extension.toString().toUpper(), QString(), TSystemFileTypes::Ignore),
                  row.ContentType);
    }
    EXPECT_EQ(types.size(), 184u);
}

struct TTopLevelCase {
    const char* name;
    QStringView type;
    size_t count;
    QStringView first;
    QStringView last;
};

constexpr TTopLevelCase kTopLevelCases[] = {
    {"Application", u"application", 108, u".acx", u".zip"},
    {"Audio", u"audio", 16, u".aif", u".wmv"},
    {"Image", u"image", 23, u".bmp", u".xwd"},
    {"Message", u"message", 2, u".eml", u".txt"},
    {"Text", u"text", 22, u".323", u".wmls"},
    {"Video", u"video", 17, u".asf", u".webm"},
    {"ModelHasNone", u"model", 0, u"", u""},
    {"ExampleHasNone", u"example", 0, u"", u""},
    {"UpperCaseIsNotAType", u"Image", 0, u"", u""},
    {"Empty", u"", 0, u"", u""},
};

TEST(ExtensionContentTypesTest, ExtensionsOfWholeTopLevelTypes) {
    for (const TTopLevelCase& c : kTopLevelCases) {
        SCOPED_TRACE(c.name);
        const auto rows = BuiltInTopLevelTypeExtensions(c.type);
        ASSERT_EQ(rows.size(), c.count);
        if (c.count == 0) {
            continue;
        }
        EXPECT_EQ(rows.front().Extension, c.first);
        EXPECT_EQ(rows.back().Extension, c.last);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].ContentType, c.type);
            if (i > 0) {
                EXPECT_LT(rows[i - 1].Extension.compare(rows[i].Extension), 0) << "not sorted or doubled";
            }
        }
    }
}

TEST(ExtensionContentTypesTest, DesktopRegistrationComesFirst) {
    // ".js" is "application/x-javascript" in the built-in table; the desktop names it otherwise.
    const QString registered =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("a.js"), QMimeDatabase::MatchExtension).name();
    ASSERT_NE(registered, QStringLiteral("application/octet-stream")) << "the desktop knows no .js";
    ASSERT_NE(registered, QStringLiteral("application/x-javascript"));
    EXPECT_EQ(ExtToContentType(QStringLiteral(".js"), QString()), registered);
    EXPECT_EQ(ExtToContentType(QStringLiteral(".js"), QString(), TSystemFileTypes::Ignore),
              QStringLiteral("application/x-javascript"));
}

TEST(ExtensionContentTypesTest, DesktopFallsBackToTheTable) {
    // Unknown to the desktop, known to the table.
    EXPECT_EQ(ExtToContentType(QStringLiteral(".zleml"), QString()),
              QStringLiteral("application/x-compress"));
    EXPECT_EQ(ExtToContentType(QStringLiteral(".nosuchext"), QStringLiteral("x/y")), QStringLiteral("x/y"));
    // A name pattern rather than an extension is not handed to the desktop.
    EXPECT_EQ(ExtToContentType(QStringLiteral("/x.html"), QStringLiteral("x/y")), QStringLiteral("x/y"));
}

} // namespace
