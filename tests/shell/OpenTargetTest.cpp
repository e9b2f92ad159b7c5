// What a web tab does with its command-line parameter, a file of the open dialog and the address
// of an Internet shortcut: quotes, schemes and extensions.

#include <ostream>

#include <gtest/gtest.h>

#include "shell/OpenTarget.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

// GoogleTest finds this by the argument's type, so it has to stand in the global namespace beside
// TOpenTarget and not in the unnamed one below.
void PrintTo(const TOpenTarget& aValue, std::ostream* aStream) {
    // Indexed by the number of the action without a range check: the order here must be that of
    // TAction, and a new action needs its text here too.
    static const char* const actions[] = {"OpenURI", "OpenShortcut", "LoadFile"};
    *aStream << actions[int(aValue.Action())] << " " << aValue.Target().toStdString();
}

namespace {

using TAction = TOpenTarget::TAction;

// The texts are UTF-16 literals ending in a null, as QString::fromUtf16 needs when it gets no
// length. Name only labels a failure.
struct TTargetRow {
    const char* Name;
    const char16_t* Given;
    TAction Action;
    const char16_t* Target;
};

class OpenTargetTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the lists are set up before each body and
    // given back after it.
    TScopedLookupLists FTables;
};

TEST_F(OpenTargetTest, ParameterLosesOnePairOfMatchingQuotes) {
    // Quotes go first, then the rest is judged. In MixedQuotesStay the ends differ, so nothing is
    // cut, the text still ends in a single quote instead of .url, and it is loaded as a file. In
    // OnlyOnePairGoes two quotes at each end become one, which stays part of the target.
    const TTargetRow rows[] = {
        {.Name = "DoubleQuotedShortcut",
         .Given = u"\"/home/u/a b.url\"",
         .Action = TAction::OpenShortcut,
         .Target = u"/home/u/a b.url"},
        {.Name = "SingleQuotedAddress",
         .Given = u"'http://a.example/x'",
         .Action = TAction::OpenURI,
         .Target = u"http://a.example/x"},
        {.Name = "MixedQuotesStay",
         .Given = u"\"/home/u/a.url'",
         .Action = TAction::LoadFile,
         .Target = u"\"/home/u/a.url'"},
        {.Name = "OnlyOnePairGoes",
         .Given = u"\"\"/home/u/a.htm\"\"",
         .Action = TAction::LoadFile,
         .Target = u"\"/home/u/a.htm\""},
        {.Name = "UnquotedFile",
         .Given = u"/home/u/page.html",
         .Action = TAction::LoadFile,
         .Target = u"/home/u/page.html"},
        {.Name = "ShortcutExtensionInUpperCase",
         .Given = u"/home/u/A.URL",
         .Action = TAction::OpenShortcut,
         .Target = u"/home/u/A.URL"},
        {.Name = "WebAddressInParsedForm",
         .Given = u"https://A.example",
         .Action = TAction::OpenURI,
         .Target = u"https://a.example/"},
        {.Name = "FileAddress",
         .Given = u"file:///home/u/a.html",
         .Action = TAction::OpenURI,
         .Target = u"file:///home/u/a.html"},
        {.Name = "FtpAddressIsNoWebAddress",
         .Given = u"ftp://files.example/a.txt",
         .Action = TAction::LoadFile,
         .Target = u"ftp://files.example/a.txt"},
    };
    for (const TTargetRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TOpenTarget::ForParameter(QString::fromUtf16(row.Given)),
                  TOpenTarget(row.Action, QString::fromUtf16(row.Target)));
    }
}

TEST_F(OpenTargetTest, ShortcutOpensOnlyFileAndWebAddresses) {
    const QString shortcut = QStringLiteral("/home/u/a.url");
    // An address that is refused does not become the target. The result falls back to the path of
    // the shortcut itself, to be loaded as a file, and an empty address goes the same way.
    const TTargetRow rows[] = {
        {.Name = "Http",
         .Given = u"http://a.example/",
         .Action = TAction::OpenURI,
         .Target = u"http://a.example/"},
        {.Name = "File",
         .Given = u"file:///home/u/b.html",
         .Action = TAction::OpenURI,
         .Target = u"file:///home/u/b.html"},
        {.Name = "FtpLoadsTheShortcut",
         .Given = u"ftp://files.example/",
         .Action = TAction::LoadFile,
         .Target = u"/home/u/a.url"},
        {.Name = "MailtoLoadsTheShortcut",
         .Given = u"mailto:a@b.example",
         .Action = TAction::LoadFile,
         .Target = u"/home/u/a.url"},
        {.Name = "Empty", .Given = u"", .Action = TAction::LoadFile, .Target = u"/home/u/a.url"},
    };
    for (const TTargetRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TOpenTarget::ForShortcut(shortcut, QString::fromUtf16(row.Given)),
                  TOpenTarget(row.Action, QString::fromUtf16(row.Target)));
    }
}

TEST_F(OpenTargetTest, OpenedFileIsAShortcutByFilterOrExtension) {
    // Either sign is enough: filter 2 makes even a.htm a shortcut, while under filter 1 the
    // extension decides, in any case of letters. Only the last extension counts, so a.url.html is
    // a page.
    const struct {
        const char* Name;
        const char16_t* File;
        int32_t Filter;
        TAction Action;
    } rows[] = {
        {.Name = "ShortcutFilter", .File = u"/home/u/a.htm", .Filter = 2, .Action = TAction::OpenShortcut},
        {.Name = "ShortcutExtension", .File = u"/home/u/a.Url", .Filter = 1, .Action = TAction::OpenShortcut},
        {.Name = "Page", .File = u"/home/u/a.html", .Filter = 1, .Action = TAction::LoadFile},
        {.Name = "UrlInsideTheName", .File = u"/home/u/a.url.html", .Filter = 1, .Action = TAction::LoadFile},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString file = QString::fromUtf16(row.File);
        // The file name must come back unchanged in each row; only the action depends on the
        // filter.
        EXPECT_EQ(TOpenTarget::ForOpenedFile(file, row.Filter), TOpenTarget(row.Action, file));
    }
}

} // namespace
