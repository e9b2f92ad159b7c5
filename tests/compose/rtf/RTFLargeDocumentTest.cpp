/*
 * Puts very deep and very wide inputs through the whole path from parsing to every output form.
 * The inputs are built by repetition, and their results stay simple enough to state exactly.
 * ConvertAll does the work for each test and hands back plain strings, so the tests never touch
 * the tree.
 */
#include "compose/rtf/RTFDocument.h"

#include <gtest/gtest.h>

#include "RTFHTMLText.h"

namespace {

struct TConverted {
    bool Parsed = false;
    QString HTML;
    QString RTF;
    QString Text;
};

// The document is destroyed on return, so each call also frees the whole tree. ProcessDoc has to
// come after the parse, which gives it a tree to walk, and before the readers.
TConverted ConvertAll(const QString& aRTF) {
    TRTFDocument document;
    TConverted result;
    result.Parsed = document.ParseString(aRTF);
    document.ProcessDoc();
    result.HTML = document.AsHTMLString();
    result.RTF = document.AsRTFString();
    result.Text = document.AsString();
    return result;
}

TEST(RTFLargeDocumentTest, ADeeplyNestedDocumentConvertsWithoutRecursion) {
    constexpr int depth = 100000;
    // The space after \b only ends the word, while the one before "end" is text, so the result is
    // "deep end" with one space.
    const QString rtf = QStringLiteral("{\\rtf1\\fs20 ") + QString(depth, u'{') + QStringLiteral("\\b deep") +
                        QString(depth, u'}') + QStringLiteral(" end}");
    const TConverted converted = ConvertAll(rtf);
    EXPECT_TRUE(converted.Parsed);
    EXPECT_EQ(converted.RTF, rtf);
    EXPECT_EQ(converted.Text, QStringLiteral("deep end"));
    EXPECT_EQ(HTMLText(converted.HTML), QStringLiteral("deep end"));
    EXPECT_TRUE(converted.HTML.contains(QStringLiteral("<b>deep</b></font>")))
        << converted.HTML.left(400).toStdString();
}

TEST(RTFLargeDocumentTest, ADeeplyNestedLinkFieldConvertsWithoutRecursion) {
    constexpr int depth = 100000;
    const QString rtf = QStringLiteral("{\\rtf1{\\field{\\*\\fldinst ") + QString(depth, u'{') +
                        QStringLiteral("HYPERLINK \"http://a/\"") + QString(depth, u'}') +
                        QStringLiteral("}{\\fldrslt ") + QString(depth, u'{') + QStringLiteral("link") +
                        QString(depth, u'}') + QStringLiteral("}}}");
    const TConverted converted = ConvertAll(rtf);
    EXPECT_TRUE(converted.Parsed);
    EXPECT_TRUE(converted.HTML.contains(QStringLiteral("<a href=\"http://a/\">link</a>")))
        << converted.HTML.left(400).toStdString();
}

TEST(RTFLargeDocumentTest, GroupsLeftOpenAtAnyDepthAreFreedWithTheDocument) {
    // This leaves 100001 groups open, counting the outer one, and the parse still reports success.
    const QString rtf = QStringLiteral("{\\rtf1 ") + QString(100000, u'{') + QStringLiteral("x");
    const TConverted converted = ConvertAll(rtf);
    EXPECT_TRUE(converted.Parsed);
    EXPECT_EQ(HTMLText(converted.HTML), QStringLiteral("x"));
}

TEST(RTFLargeDocumentTest, ManySiblingGroupsConvertInOrder) {
    constexpr int count = 200000;
    QString rtf = QStringLiteral("{\\rtf1\\fs20 ");
    QString expected;
    for (int i = 0; i < count; ++i) {
        const QString word = QString::number(i % 10);
        // Even items are bold and odd ones italic, so each tag is expected 100000 times.
        rtf += (i % 2 == 0 ? QStringLiteral("{\\b ") : QStringLiteral("{\\i ")) + word + u'}';
        expected += word;
    }
    rtf += u'}';
    const TConverted converted = ConvertAll(rtf);
    EXPECT_TRUE(converted.Parsed);
    EXPECT_EQ(converted.RTF, rtf);
    EXPECT_EQ(converted.Text, expected);
    EXPECT_EQ(HTMLText(converted.HTML), expected);
    EXPECT_EQ(converted.HTML.count(QStringLiteral("<b>")), count / 2);
    EXPECT_EQ(converted.HTML.count(QStringLiteral("</i>")), count / 2);
}

} // namespace
