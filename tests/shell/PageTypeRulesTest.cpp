// The kind of tab a start parameter opens: switches by letter, addresses by scheme, and real files
// by the media type of their extension.
#include "shell/PageTypeRules.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/TestPath.h"

namespace {

// Lies outside the page types 1 to 26, so it cannot be confused with a kind. PageTypeForSwitch
// returns it for text that is no switch.
constexpr int32_t None = 255;
constexpr int32_t Chooser = 17;
constexpr int32_t Chromium = 24;
constexpr int32_t OwnEngine = 1;

// Joins the sample folder, set by a macro at build time, with the file name, so the tests do not
// depend on the directory they are started from.
QString Sample(const char* aName) {
    return QDir(TestPath(SHELL_SAMPLES_DIR)).filePath(QString::fromLatin1(aName));
}

class PageTypeRulesTest : public ::testing::Test {
protected:
    // The media types have to be loaded as well as the names, because the kind of a file is found
    // through the media type of its extension.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(PageTypeRulesTest, TheEngineSettingPicksTheWebKind) {
    EXPECT_EQ(TPageTypeRules::WebPageTypeOfEngine(0), 1);
    EXPECT_EQ(TPageTypeRules::WebPageTypeOfEngine(1), 22);
    EXPECT_EQ(TPageTypeRules::WebPageTypeOfEngine(2), 24);
    // A number other than 0 and 1 falls to kind 24, so an unexpected setting still gives a web
    // page.
    EXPECT_EQ(TPageTypeRules::WebPageTypeOfEngine(7), 24);
}

TEST_F(PageTypeRulesTest, SwitchesPickTheirKindByLetter) {
    struct TCase {
        const char* Parameter;
        int32_t Expected;
    };
    // Two failures are kept apart. "-x" and "--" have the form of a switch but an unknown letter
    // and give the caller's default, 17. "+w", "-wx" and "w" are no switches at all and give 255,
    // although the same default was passed.
    const TCase cases[] = {
        {"-c", 8},    {"/C", 8},         {"-d", 6},         {"-e", 2},       {"-f", 16},
        {"-h", 5},    {"-m", 15},        {"-n", 3},         {"-p", 25},      {"-s", 4},
        {"-t", 7},    {"-w", OwnEngine}, {"/W", OwnEngine}, {"-x", Chooser}, {"--", Chooser},
        {"+w", None}, {"-wx", None},     {"w", None},       {"", None},      {"https://a.example/", None},
    };
    // "-w" stands for the web kind given here, so the rows with it expect 1.
    const TPageTypeRules rules(OwnEngine);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Parameter);
        EXPECT_EQ(rules.PageTypeForSwitch(QString::fromLatin1(row.Parameter), Chooser), row.Expected);
    }
}

TEST_F(PageTypeRulesTest, AddressesPickTheirKindByScheme) {
    struct TCase {
        const char* Parameter;
        int32_t Expected;
    };
    // The scheme is compared without regard to case, as the HTTPS row shows. The mailto row gives
    // 10, a new message, while pop gives 2, the mail tab.
    const TCase cases[] = {
        {"dns://example.org", 6},
        {"ftp://ftp.example.org/pub/", 16},
        {"http://a.example/", Chromium},
        {"HTTPS://a.example/", Chromium},
        {"irc://irc.example.org/#c", 8},
        {"ircs://irc.example.org/", 8},
        {"mailto:a@example.org", 10},
        {"nntp://news.example.org/comp.lang", 3},
        {"news:comp.lang", 3},
        {"pop://mail.example.org", 2},
        {"telnet://host.example.org", 7},
        {"whois://example.org", 5},
        // Listed schemes of no kind, "data:" among them: never a page opened from outside.
        {"data:text/html,<script>alert(1)</script>", Chooser},
        {"gopher://old.example/", Chooser},
        {"javascript:alert(1)", Chooser},
        {"file:///tmp/nothing", Chooser},
    };
    // Built with another web kind than the switch test, so http must follow the constructor
    // argument and give 24.
    const TPageTypeRules rules(Chromium);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Parameter);
        EXPECT_EQ(rules.PageTypeForParameter(QString::fromLatin1(row.Parameter), Chooser), row.Expected);
    }
}

TEST_F(PageTypeRulesTest, FilesPickTheirKindByTheMediaTypeOfTheirExtension) {
    struct TCase {
        const char* File;
        int32_t Expected;
    };
    // With the web kind set to 1, page.html follows it and gives 1, while both PDF rows still give
    // 24.
    const TCase cases[] = {
        {"report.pdf", Chromium}, // PDF is always Chromium, whatever the web engine
        {"Scan.PDF", Chromium},   {"picture.png", 12},    {"page.html", OwnEngine},
        {"notes.txt", 14},        {"song.mp3", 15},       {"playlist.m3u", 15},
        {"letter.eml", 11},       {"data.zzqx", Chooser}, {"no-extension", Chooser},
    };
    const TPageTypeRules rules(OwnEngine);
    for (const TCase& row : cases) {
        const QString path = Sample(row.File);
        // Stops at a missing sample, which would otherwise look like a wrong rule instead of a
        // wrong path.
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        SCOPED_TRACE(row.File);
        EXPECT_EQ(rules.PageTypeForParameter(path, Chooser), row.Expected) << "as a path";
        EXPECT_EQ(rules.PageTypeForParameter(QLatin1Char('"') + path + QLatin1Char('"'), Chooser),
                  row.Expected)
            << "as a quoted path";
        // The three spellings, plain, quoted and as a file address, must lead to the same kind, so
        // the address has to be taken back to its extension before the lookup.
        EXPECT_EQ(rules.PageTypeForParameter(QUrl::fromLocalFile(path).toString(), Chooser), row.Expected)
            << "as a file address";
    }
}

TEST_F(PageTypeRulesTest, AnUnknownExtensionGivesTheCallersDefault) {
    const TPageTypeRules rules(Chromium);
    // The default comes back untouched, be it 255 or 0, so a caller can pick a value that no kind
    // has and recognise an unknown extension by it.
    EXPECT_EQ(rules.PageTypeForFileExt(QStringLiteral("zzqx"), None), None);
    EXPECT_EQ(rules.PageTypeForFileExt(QString(), 0), 0);
    EXPECT_EQ(rules.PageTypeForFileExt(QStringLiteral("MP4"), None), 15);
}

// Pictures and RTF documents on disk open in their viewers (12, 14); the same on the web stay pages.
TEST_F(PageTypeRulesTest, PicturesAndRichTextOnDiskOpenInTheirViewers) {
    const TPageTypeRules rules(OwnEngine);
    for (const char* picture : {"png", "jpg", "GIF", "webp", "bmp"}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(rules.PageTypeForFileExt(QString::fromLatin1(picture), Chooser), 12);
    }
    EXPECT_EQ(rules.PageTypeForFileExt(QStringLiteral("rtf"), Chooser), 14);
    // The scheme is looked at before the extension: png gives 12 on disk, but the same ending in a
    // web address gives the web kind.
    EXPECT_EQ(rules.PageTypeForParameter(QStringLiteral("https://a.example/photo.png"), Chooser), OwnEngine);
}

} // namespace
