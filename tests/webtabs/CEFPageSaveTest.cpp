/*
 * Checks the two steps of saving a page: FileNameFor completes the chosen name from the filter's
 * number, and WriteHTML replaces the file with the text in UTF-8, each line ended by CR LF.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFPageSave.h"

namespace {

using namespace Qt::StringLiterals;

TEST(CEFPageSave, TheFilterGivesTheNameItsExtension) {
    struct TCase {
        QString Name;
        int32_t Filter;
        QString Expected;
    };
    // An extension that fits the filter stays as typed, whatever its case; another one is kept and
    // added to, so page.txt becomes page.txt.htm. A filter other than 1 and 2 gives an empty name.
    const TCase cases[] = {
        {u"page"_s, 1, u"page.htm"_s},     {u"page.HTML"_s, 1, u"page.HTML"_s},
        {u"page.Htm"_s, 1, u"page.Htm"_s}, {u"page.txt"_s, 1, u"page.txt.htm"_s},
        {u"link"_s, 2, u"link.url"_s},     {u"link.URL"_s, 2, u"link.URL"_s},
        {u"page"_s, 3, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFPageSave::FileNameFor(c.Name, c.Filter), c.Expected)
            << c.Name.toStdString() << " " << c.Filter;
}

TEST(CEFPageSave, ThePageIsWrittenAsUtf8LinesEndedByCrLf) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"page.htm"_s);
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Longer than nothing but a marker: if the file were not truncated, its tail would show in the
    // comparison below.
    old.write("an older and longer file that must go entirely");
    old.close();
    // Characters no single-byte code page holds together, and every kind of line break.
    const QString text = u"<meta charset=\"utf-8\">\r\n<p>Grüße – 日本 – Ωμέγα 😀</p>\r<p>b</p>\nend\n"_s;
    ASSERT_TRUE(TCEFPageSave::WriteHTML(file, text));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Both sides are raw bytes, as the file is opened without text translation. An existing CR LF
    // stays one break and is not doubled.
    EXPECT_EQ(saved.readAll(),
              u"<meta charset=\"utf-8\">\r\n<p>Grüße – 日本 – Ωμέγα 😀</p>\r\n<p>b</p>\r\nend\r\n"_s.toUtf8());
    // The parent folder does not exist, so the file cannot be opened and the result is false.
    EXPECT_FALSE(TCEFPageSave::WriteHTML(folder.filePath(u"missing/page.htm"_s), text));
}

} // namespace
