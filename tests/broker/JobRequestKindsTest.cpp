// The job request kinds on their own: reading the version answer, writing downloaded files, the
// time answer.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/jobs/FileResourceElement.h"
#include "broker/jobs/SNTPResourceElement.h"
#include "broker/jobs/VersionCheckResourceElement.h"
#include "support/ScopedLookupLists.h"
#include "support/TestPath.h"
#include "core/FormDataSetList.h"

using namespace Qt::StringLiterals;

namespace {

// Major times 1000000 plus minor times 1000 plus build: 1000000 + 8000 + 4. Versions can so be
// compared as plain numbers, 1.7.999 being 1007999 and therefore older.
constexpr uint32_t Running = 1008004; // 1.8.4

TEST(VersionCheck, ComparesThePublishedVersionWithTheRunningOne) {
    // An answer needs three parts that are not empty, so "1.9" and "1.9." are not newer although
    // 1.9.0 is. A part that is no number counts as 0: "x.y.9999999" becomes 9999999, which is
    // above 1008004.
    struct {
        const char* Name;
        QString Answer;
        bool Newer;
    } const cases[] = {
        {.Name = "NextBuild", .Answer = u"1.8.5"_s, .Newer = true},
        {.Name = "Same", .Answer = u"1.8.4"_s, .Newer = false},
        {.Name = "Older", .Answer = u"1.7.999"_s, .Newer = false},
        {.Name = "NextMajor", .Answer = u"2.0.0"_s, .Newer = true},
        {.Name = "NextMinor", .Answer = u"1.9.0"_s, .Newer = true},
        {.Name = "TwoPartsOnly", .Answer = u"1.9"_s, .Newer = false},
        {.Name = "EmptyBuild", .Answer = u"1.9."_s, .Newer = false},
        {.Name = "LinesAround", .Answer = u"\r\n1.9.0\r\n"_s, .Newer = true},
        {.Name = "NoNumbersCountAsZero", .Answer = u"x.y.9999999"_s, .Newer = true},
        {.Name = "Garbage", .Answer = u"<html>error</html>"_s, .Newer = false},
        {.Name = "Empty", .Answer = QString(), .Newer = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TVersionCheckResourceElement::NewerVersion(c.Answer, Running), c.Newer);
    }
    // Ties the constant used in all the rows to the function that packs the three parts.
    EXPECT_EQ(TVersionCheckResourceElement::VersionNumber(1, 8, 4), Running);
}

TEST(VersionCheck, PostsTheRunningVersionOnlyForTheScheduler) {
    TVersionCheckResourceElement element(1, Running);
    EXPECT_EQ(element.HTTPMethod(), TResourceElement::MethodPOST);
    std::unique_ptr<TFormDataSetList> form;
    std::unique_ptr<TContentType> type;
    int32_t codePage = 0;
    // The form is handed out only after AddThreadID has given the element an owner, so the same
    // call fails here and succeeds below.
    EXPECT_FALSE(element.CopyFormDataSetList(form, type, codePage)) << "no scheduler owns it";
    ASSERT_TRUE(element.AddThreadID(77, 2, 5));
    // An assertion and not an expectation, because the form is dereferenced in the lines that
    // follow.
    ASSERT_TRUE(element.CopyFormDataSetList(form, type, codePage));
    // 65001 is the Windows code page number for UTF-8.
    EXPECT_EQ(codePage, 65001);
    ASSERT_EQ(form->Count(), 1);
    EXPECT_EQ(form->Items[0]->Name(), u"v"_s);
    // The version is sent as the packed number in decimal digits, not in its dotted form.
    EXPECT_EQ(form->Items[0]->Value(), u"1008004"_s);
}

TEST(VersionCheck, AnUnreadableAnswerStillCompletes) {
    // Keeps the lookup tables in place for as long as the elements below are given content types
    // and process them.
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    // Text that holds no version is a completed check that found nothing new. A wrong content type
    // is an error instead, even though the body "1.8.5" would have counted as newer.
    struct {
        const char* Name;
        QByteArray Body;
        QString Type;
        uint8_t Status;
        bool Newer;
    } const cases[] = {
        {.Name = "Newer",
         .Body = "1.8.5",
         .Type = u"text/plain"_s,
         .Status = TResourceElement::OK,
         .Newer = true},
        {.Name = "Unreadable",
         .Body = "oops",
         .Type = u"text/plain"_s,
         .Status = TResourceElement::OK,
         .Newer = false},
        {.Name = "WrongType",
         .Body = "1.8.5",
         .Type = u"image/png"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Newer = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TVersionCheckResourceElement element(1, Running);
        // Body and type both have to be set before ProcessElement, which judges the one by the
        // other and sets the final status.
        ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.SetContentType(c.Type);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.NewVerAvlbl(), c.Newer);
    }
}

// "// list\ncom\nco.uk\n", compressed.
QByteArray Bzip2List() {
    QFile file(TestPath(LIST_FIXTURES "/suffixes.dat.bz2"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileDownload, WritesTheListWholeOrNotAtAll) {
    const QByteArray list = "// list\ncom\nco.uk\n";
    struct {
        const char* Name;
        QByteArray Body;
        QString FileName;
        uint8_t Status;
        QByteArray Written; // empty: the earlier file stays
    } const cases[] = {
        {.Name = "Plain",
         .Body = list,
         .FileName = u"names.dat"_s,
         .Status = TResourceElement::OK,
         .Written = list},
        {.Name = "Bzip2",
         .Body = Bzip2List(),
         .FileName = u"names.dat"_s,
         .Status = TResourceElement::OK,
         .Written = list},
        {.Name = "CutBzip2",
         .Body = Bzip2List().left(20),
         .FileName = u"names.dat"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Written = {}},
        {.Name = "Empty",
         .Body = {},
         .FileName = u"names.dat"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Written = {}},
        {.Name = "PathInName",
         .Body = list,
         .FileName = u"../names.dat"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Written = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets a new folder with a "data" folder inside it. From there "../names.dat"
        // would land in the outer folder, where the last check of the row looks for it.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString sub = folder.filePath(u"data"_s);
        ASSERT_TRUE(QDir().mkpath(sub));
        // The earlier file makes a failed download visible: the file has to keep its old content,
        // neither cut short nor emptied.
        QFile earlier(QDir(sub).filePath(u"names.dat"_s));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        // Closing writes out the buffered bytes before the element works on the same path.
        earlier.close();

        TFileResourceElement element(1);
        // A row without a body skips the loading, so the element is processed with no content at
        // all.
        if (!c.Body.isEmpty()) {
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        }
        element.SetFilePath(sub);
        element.SetFileName(c.FileName);
        // Set to no compression for all rows, yet the Bzip2 row expects the unpacked list. The
        // packing is thus recognised from the content, not from this setting.
        element.SetCompressionType(TFileResourceElement::CompressionNone);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        QFile kept(QDir(sub).filePath(u"names.dat"_s));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.Written.isEmpty() ? QByteArray("earlier") : c.Written);
        EXPECT_FALSE(QFile::exists(folder.filePath(u"names.dat"_s))) << "nothing outside the folder";
    }
}

TEST(TimeQuery, AnAnswerOfZeroIsAFailure) {
    TSNTPResourceElement none(1);
    // No date was set, so the element still holds 0 and processing turns that into an error.
    none.ProcessElement();
    EXPECT_EQ(none.Status(), TResourceElement::PROCESSING_ERROR);
    TSNTPResourceElement some(2);
    some.SetDate(46000.5);
    some.ProcessElement();
    EXPECT_EQ(some.Status(), TResourceElement::OK);
    // The half is exactly representable in binary, so the comparison can be exact.
    EXPECT_EQ(some.DateTime(), 46000.5);
}

} // namespace
