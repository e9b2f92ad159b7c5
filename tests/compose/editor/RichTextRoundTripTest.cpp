/*
 * Writes formatted documents as RTF, reads them into a second document and compares what a reader
 * would see. The cases build their source through a text cursor, and Runs reduces both documents
 * to plain strings, so harmless differences in structure do not count. Separate tests cover font
 * sizes, pictures that must not pass, and input that is refused.
 */
#include "compose/editor/RichTextRTFWriter.h"
#include "compose/editor/RichTextRTFReader.h"

#include <functional>

#include <gtest/gtest.h>

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include "support/Printers.h"

namespace {

// What a reader sees of each run: its text and formatting, the runs of equal formatting joined.
QStringList Runs(const QTextDocument& aDocument) {
    // A run is "shape:text", where the shape lists the paragraph kind, the alignment number and
    // then each format that is set. Bold text in a left-aligned paragraph starts with "1 b", in a
    // centred one with "4 b".
    QStringList runs;
    QString last;
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next()) {
        const QString paragraph =
            (block.textList() != nullptr ? QStringLiteral("list ") : QString()) +
            QString::number(int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            QString shape = paragraph;
            shape += format.fontWeight() >= QFont::Bold ? QStringLiteral(" b") : QString();
            shape += format.fontItalic() ? QStringLiteral(" i") : QString();
            // Links are often underlined merely for being links, so the underline counts only on
            // other text.
            shape += format.fontUnderline() && !format.isAnchor() ? QStringLiteral(" u") : QString();
            shape += format.fontStrikeOut() ? QStringLiteral(" s") : QString();
            // An explicit black and no colour at all look the same, so both are left out of the
            // shape.
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().color() != Qt::black) {
                shape += u' ' + format.foreground().color().name();
            }
            const QString family = format.fontFamilies().toStringList().value(0);
            shape += family.isEmpty() ? QString() : u' ' + family;
            // An address is the same in its percent-encoded form.
            shape +=
                format.isAnchor() ? u' ' + QUrl(format.anchorHref()).toString(QUrl::FullyEncoded) : QString();
            shape += format.isImageFormat()
                         ? QStringLiteral(" picture ") +
                               QUrl(format.toImageFormat().name()).toString(QUrl::FullyEncoded)
                         : QString();
            QString text = it.fragment().text();
            // The reader writes a paragraph end before a list as a line break.
            if (it.fragment().position() + it.fragment().length() == block.position() + block.length() - 1) {
                while (text.endsWith(QChar(0x2028))) {
                    text.chop(1);
                }
            }
            // The last shape is kept from one block to the next, so equal neighbours join across
            // paragraphs too: the list items "one" and "two" become a single run reading "onetwo".
            if (shape == last && !runs.isEmpty()) {
                runs.last() += text;
            } else {
                runs.append(shape + u':' + text);
                last = shape;
            }
        }
    }
    return runs;
}

// Returns the RTF in between so that a failing comparison can print it. A failed load is recorded
// without ending the test here.
QString ThroughRTFAndHTML(const QTextDocument& aDocument, QTextDocument& aBack) {
    const QString rtf = DocumentToRTF(aDocument);
    EXPECT_TRUE(LoadRTFIntoDocument(rtf, aBack)) << rtf.toStdString();
    return rtf;
}

// One document to send through: Write fills an empty document through the cursor, and Name becomes
// the test's name once its characters are made fit for it.
struct TRoundTripCase {
    const char* Name;
    std::function<void(QTextCursor&)> Write;
};

// Names a font up front, so that both documents state a family and Runs compares like with like.
// The caller's changes come afterwards and may replace it, as the serif text does.
QTextCharFormat Format(const std::function<void(QTextCharFormat&)>& aSet) {
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("DejaVu Sans")});
    aSet(format);
    return format;
}

const TRoundTripCase kCases[] = {
    {"bold italic underline strike",
     [](QTextCursor& aCursor) {
         aCursor.insertText(QStringLiteral("plain "), Format([](QTextCharFormat&) {}));
         aCursor.insertText(QStringLiteral("bold "),
                            Format([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }));
         aCursor.insertText(QStringLiteral("italic "),
                            Format([](QTextCharFormat& f) { f.setFontItalic(true); }));
         aCursor.insertText(QStringLiteral("under "),
                            Format([](QTextCharFormat& f) { f.setFontUnderline(true); }));
         aCursor.insertText(QStringLiteral("struck"),
                            Format([](QTextCharFormat& f) { f.setFontStrikeOut(true); }));
     }},
    {"fonts and colours",
     [](QTextCursor& aCursor) {
         aCursor.insertText(QStringLiteral("serif "), Format([](QTextCharFormat& f) {
                                f.setFontFamilies({QStringLiteral("DejaVu Serif")});
                            }));
         aCursor.insertText(QStringLiteral("red "),
                            Format([](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); }));
         aCursor.insertText(QStringLiteral("blue bold"), Format([](QTextCharFormat& f) {
                                // Two formats on one run, to see that colour and weight do not
                                // displace each other.
                                f.setForeground(QColor(0, 0, 200));
                                f.setFontWeight(QFont::Bold);
                            }));
     }},
    {"a list between paragraphs",
     [](QTextCursor& aCursor) {
         aCursor.insertText(QStringLiteral("before"), Format([](QTextCharFormat&) {}));
         aCursor.insertBlock();
         // Turns the current, still empty block into a list item. The block inserted after "one"
         // inherits the list, so "two" becomes its second item.
         aCursor.createList(QTextListFormat::ListDisc);
         aCursor.insertText(QStringLiteral("one"), Format([](QTextCharFormat&) {}));
         aCursor.insertBlock();
         aCursor.insertText(QStringLiteral("two"), Format([](QTextCharFormat&) {}));
     }},
    {"a centred paragraph",
     [](QTextCursor& aCursor) {
         QTextBlockFormat centred;
         centred.setAlignment(Qt::AlignHCenter);
         // The alignment belongs to the block and not to the text, so it is set on the document's
         // first block before anything is written.
         aCursor.setBlockFormat(centred);
         aCursor.insertText(QStringLiteral("title"), Format([](QTextCharFormat&) {}));
     }},
    {"links, hostile ones too",
     [](QTextCursor& aCursor) {
         aCursor.insertText(QStringLiteral("see "), Format([](QTextCharFormat&) {}));
         aCursor.insertText(QStringLiteral("here"), Format([](QTextCharFormat& f) {
                                f.setAnchor(true);
                                // The ampersand and the quotes have meaning in HTML, and the
                                // address also has to pass through RTF. Runs percent-encodes both
                                // sides, so a quote that returns as %22 still counts as equal.
                                f.setAnchorHref(QStringLiteral("https://example.org/a?b=1&c=\"2\""));
                            }));
         aCursor.insertText(QStringLiteral(" and "), Format([](QTextCharFormat&) {}));
         aCursor.insertText(QStringLiteral("mail"), Format([](QTextCharFormat& f) {
                                f.setAnchor(true);
                                f.setAnchorHref(QStringLiteral("mailto:joe@example.org"));
                            }));
     }},
    {"pictures of the message",
     [](QTextCursor& aCursor) {
         aCursor.insertText(QStringLiteral("logo "), Format([](QTextCharFormat&) {}));
         QTextImageFormat picture;
         // An image format is a character format too, and its family enters the shape like that of
         // the text around it.
         picture.setFontFamilies({QStringLiteral("DejaVu Sans")});
         picture.setName(QStringLiteral("cid:logo.1@example.org"));
         aCursor.insertImage(picture);
         aCursor.insertText(QStringLiteral(" between "), Format([](QTextCharFormat&) {}));
         // A quote inside the name would end the attribute early if it were written unescaped.
         picture.setName(QStringLiteral("cid:photo\"2"));
         aCursor.insertImage(picture);
     }},
    {"characters outside ASCII and RTF's own",
     [](QTextCursor& aCursor) {
         // Braces and the backslash are RTF syntax and need escaping. The emoji takes two UTF-16
         // units, which must come back as one character.
         aCursor.insertText(QStringLiteral("café — {braces} \\ Ωmega 😀"), Format([](QTextCharFormat&) {}));
     }},
};

class RichTextRoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(RichTextRoundTripTest, EditorToRTFToHTMLToEditorKeepsTheText) {
    QTextDocument source;
    QTextCursor cursor(&source);
    GetParam().Write(cursor);
    QTextDocument back;
    const QString rtf = ThroughRTFAndHTML(source, back);
    // The expected runs are taken from the source document, so a new case needs only its writing
    // function and no expected text.
    const QStringList expected = Runs(source);
    EXPECT_EQ(Runs(back).join(u'\n').toStdString(), expected.join(u'\n').toStdString()) << rtf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextRoundTripTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TRoundTripCase>& aInfo) {
                             std::string name;
                             for (const char* p = aInfo.param.Name; *p != 0; ++p) {
                                 // Test names allow only letters, digits and underscores, so "bold
                                 // italic" becomes "bold_italic". The cast is needed because
                                 // isalnum is undefined for negative values.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(RichTextRoundTripTest, LargerTextStaysLarger) {
    QTextDocument source;
    QTextCursor cursor(&source);
    for (const qreal points : {8.0, 12.0, 24.0}) {
        QTextCharFormat format;
        format.setFontPointSize(points);
        cursor.insertText(QStringLiteral("x"), format);
        // The space in the default format separates the three sized letters, so each comes back as
        // a fragment of its own.
        cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    }
    QTextDocument back;
    (void)ThroughRTFAndHTML(source, back);
    std::vector<double> sizes;
    for (auto it = back.begin().begin(); !it.atEnd(); ++it) {
        if (it.fragment().text().contains(u'x')) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A size may come back in points or as a relative step. Either kind grows with the
            // text, and so only the order of the three is compared, not their exact values.
            sizes.push_back(format.fontPointSize() > 0
                                ? format.fontPointSize()
                                : format.property(QTextFormat::FontSizeAdjustment).toDouble());
        }
    }
    // Must hold before the elements are read, and shows that no size was lost or merged.
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_LT(sizes[1], sizes[2]);
}

TEST(RichTextRoundTripTest, APictureFromElsewhereIsLeftOut) {
    QTextDocument source;
    QTextCursor cursor(&source);
    cursor.insertText(QStringLiteral("a"));
    // Of the three only the "cid:" name refers to a picture that travels with the message. A web
    // address could report the reader, and a file address points into the local disk.
    for (const char* name : {"https://example.org/track.png", "file:///etc/passwd", "cid:kept"}) {
        QTextImageFormat picture;
        picture.setName(QString::fromLatin1(name));
        cursor.insertImage(picture);
    }
    cursor.insertText(QStringLiteral("b"));
    QTextDocument back;
    (void)ThroughRTFAndHTML(source, back);
    // U+FFFC is the character that stands for an image in a document's text, so exactly one
    // picture remains between the letters.
    EXPECT_EQ(back.toPlainText(), QStringLiteral("a\uFFFCb"));
    QStringList pictures;
    for (auto it = back.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            pictures.append(it.fragment().charFormat().toImageFormat().name());
    // The character alone does not tell which picture stayed, so its name is checked as well.
    EXPECT_EQ(pictures, QStringList {QStringLiteral("cid:kept")});
}

TEST(RichTextRoundTripTest, TextThatIsNoRTFLeavesTheDocumentAlone) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    // The refusal has to come before the document is cleared or written to, otherwise the user's
    // text would be lost along with the failed load.
    EXPECT_FALSE(LoadRTFIntoDocument(QString(), document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
}

} // namespace
