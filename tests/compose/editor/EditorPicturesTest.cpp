// What the message editor holds is what its HTML carries: pasted, dropped and inserted pictures
// stand in the page under "cid:" names whose pictures the document holds; links keep their address;
// and the page's colours are the text's own, whatever theme the program is drawn in.
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPalette>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

#include "compose/editor/EditorPictures.h"
#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"

using namespace Qt::StringLiterals;

namespace {

// A small picture of one colour without transparency. PNG keeps pixels exactly, so one pixel is
// enough to recognise it after a trip through a file.
QImage Square(QRgb aColor) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(aColor);
    return image;
}

// The "cid:" names the page's pictures point at.
QStringList PictureAddresses(const QString& aHTML) {
    // Only "cid:" sources match, so a picture under another address does not show up in the
    // result. The captured group is the address without its quotes.
    static const QRegularExpression picture(u"<img[^>]*src=\"(cid:[^\"]+)\""_s,
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList addresses;
    auto matches = picture.globalMatch(aHTML);
    while (matches.hasNext())
        addresses.append(matches.next().captured(1));
    return addresses;
}

// Goes through the application's clipboard, which takes ownership of aData. The caller passes a
// heap object and must neither delete nor reuse it.
void Paste(TSyntaxRichEdit& aEditor, QMimeData* aData) {
    QApplication::clipboard()->setMimeData(aData);
    aEditor.paste();
}

// One paste: whether the panel takes pictures, whether the clipboard holds a file address or the
// image itself, and how many pictures the document should hold afterwards.
struct TPasteCase {
    const char* Name;
    bool Accepts;
    bool AsFile;
    int Pictures;
};

class PastedPictures : public testing::TestWithParam<TPasteCase> {};

TEST_P(PastedPictures, BecomeTheDocumentsOwnPicturesNamedInThePage) {
    const TPasteCase& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file lives in a temporary folder that is removed at the end of the test, so the picture
    // must be pasted while the folder exists.
    const QString file = folder.filePath(u"photo.png"_s);
    ASSERT_TRUE(Square(qRgb(200, 30, 30)).save(file));

    TMsgEditorPanel panel;
    panel.SetAcceptsPictures(row.Accepts);
    panel.Editor()->setPlainText(u"Look: "_s);
    panel.Editor()->moveCursor(QTextCursor::End);
    auto* data = new QMimeData;
    // Both clipboard forms offer text beside the picture, as programs commonly do. An accepting
    // panel must therefore choose the picture over the text, and a refusing one has something else
    // it could paste.
    if (row.AsFile) {
        data->setUrls({QUrl::fromLocalFile(file)});
        data->setText(file);
    } else {
        data->setImageData(Square(qRgb(200, 30, 30)));
        data->setText(u"pasted"_s);
    }
    Paste(*panel.Editor(), data);

    const std::vector<TEditorPicture> pictures = DocumentPictures(*panel.Editor()->document());
    // A fatal check, because the lines below read the first picture and would run past the end of
    // an empty list.
    ASSERT_EQ(int(pictures.size()), row.Pictures);
    const QString html = panel.SaveToHTML(false);
    // A refused picture must leave no trace in the page either, not only be missing from the
    // document's list.
    if (row.Pictures == 0) {
        EXPECT_TRUE(PictureAddresses(html).isEmpty()) << qPrintable(html);
        return;
    }
    EXPECT_EQ(pictures[0].Image.pixel(0, 0), qRgb(200, 30, 30));
    EXPECT_TRUE(pictures[0].ContentID.endsWith(u"@corvalune"_s)) << qPrintable(pictures[0].ContentID);
    // This ties the two sides together: the page names exactly one picture, and that name is
    // "cid:" followed by the ID under which the document holds it. If they differed, the reader
    // would see a broken picture.
    EXPECT_EQ(PictureAddresses(html), QStringList {u"cid:"_s + pictures[0].ContentID}) << qPrintable(html);
    EXPECT_TRUE(html.contains(u"Look:"_s)) << qPrintable(html);
}

INSTANTIATE_TEST_SUITE_P(EditorPictures, PastedPictures,
                         testing::Values(TPasteCase {"ImageData", true, false, 1},
                                         TPasteCase {"ImageFile", true, true, 1},
                                         // A signature has no parts for pictures to travel in.
                                         TPasteCase {"ImageDataRefused", false, false, 0},
                                         TPasteCase {"ImageFileRefused", false, true, 0}),
                         [](const testing::TestParamInfo<TPasteCase>& aInfo) { return aInfo.param.Name; });

TEST(EditorPictures, EachPictureIsListedOnceInTheTextsOrder) {
    TMsgEditorPanel panel;
    panel.SetAcceptsPictures(true);
    QTextCursor cursor(panel.Editor()->document());
    // The returned ID comes without the "cid:" prefix, which is why the prefix is added wherever
    // an image name or a page address is built from it.
    const QString first = InsertEditorPicture(cursor, Square(qRgb(1, 2, 3)));
    cursor.insertText(u" and "_s);
    const QString second = InsertEditorPicture(cursor, Square(qRgb(4, 5, 6)));
    // The same picture shown again (copied within the text) is one part.
    QTextImageFormat again;
    again.setName(u"cid:"_s + first);
    cursor.insertImage(again);
    // A picture from elsewhere that the document does not hold has nothing to send.
    QTextImageFormat foreign;
    foreign.setName(u"https://example.test/tracker.png"_s);
    cursor.insertImage(foreign);

    const std::vector<TEditorPicture> pictures = DocumentPictures(*panel.Editor()->document());
    // Four images stand in the text but two are listed: the repeated one counts once, and the one
    // under a web address is not counted.
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(pictures[0].ContentID, first);
    EXPECT_EQ(pictures[1].ContentID, second);
    EXPECT_NE(first, second);
    const QString html = panel.SaveToHTML(false);
    // The page still shows the repeated picture in both places, so its name appears twice here
    // although it is one entry in the list.
    EXPECT_EQ(PictureAddresses(html),
              (QStringList {u"cid:"_s + first, u"cid:"_s + second, u"cid:"_s + first}))
        << qPrintable(html);
    // PictureAddresses looks only at "cid:" names and would miss a web address, so the whole page
    // is searched for it.
    EXPECT_FALSE(html.contains(u"tracker"_s)) << qPrintable(html);
}

// One link to insert. Text is the editor's content beforehand, Selected says whether its last word
// is selected, and Shown is the text the link should display.
struct TLinkCase {
    const char* Name;
    QString Text;
    bool Selected;
    QString Address;
    QString Href; // empty: refused
    QString Shown;
};

class InsertedLinks : public testing::TestWithParam<TLinkCase> {};

TEST_P(InsertedLinks, KeepTheirAddressInThePage) {
    const TLinkCase& row = GetParam();
    TMsgEditorPanel panel;
    panel.Editor()->setPlainText(row.Text);
    QTextCursor cursor = panel.Editor()->textCursor();
    // The last word selected, or the caret at the end.
    const auto end = int(row.Text.size());
    // For "See the plan" the last space is at 7, so the selection runs from 8 to 12. "Click" has
    // no space: the search gives -1, the start becomes 0 and the whole word is selected.
    cursor.setPosition(row.Selected ? int(row.Text.lastIndexOf(u' ')) + 1 : end);
    // Without a selection both positions are the end of the text, so this leaves a plain caret
    // there.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    panel.Editor()->setTextCursor(cursor);

    EXPECT_EQ(panel.InsertLink(row.Address), !row.Href.isEmpty());
    const QString html = panel.SaveToHTML(false);
    if (row.Href.isEmpty()) {
        EXPECT_FALSE(html.contains(u"<a "_s, Qt::CaseInsensitive)) << qPrintable(html);
        // A refusal must also leave the text alone: the selected word is neither removed nor
        // replaced by the address.
        EXPECT_EQ(panel.Editor()->toPlainText(), row.Text);
        return;
    }
    // The second group is non-greedy, so it ends at the first closing tag. It may contain styling
    // markup around the words, hence the search for Shown inside it instead of a comparison.
    static const QRegularExpression anchor(u"<a [^>]*href=\"([^\"]+)\"[^>]*>(.*?)</a>"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = anchor.match(html);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(html);
    EXPECT_EQ(match.captured(1), row.Href);
    EXPECT_TRUE(match.captured(2).contains(row.Shown)) << qPrintable(match.captured(2));
    // Text typed after the link is not part of it.
    panel.Editor()->insertPlainText(u" tail"_s);
    // Inserting at the current caret shows where InsertLink left it: directly behind the link's
    // text.
    EXPECT_TRUE(panel.Editor()->toPlainText().endsWith(row.Shown + u" tail"_s))
        << qPrintable(panel.Editor()->toPlainText());
    const QString after = panel.SaveToHTML(false);
    // Text inserted at the end of a link would normally take over its format, so the caret's
    // format has to be free of the link by now.
    EXPECT_FALSE(anchor.match(after).captured(2).contains(u"tail"_s)) << qPrintable(after);
}

INSTANTIATE_TEST_SUITE_P(
    EditorLinks, InsertedLinks,
    testing::Values(TLinkCase {"SelectedWord", u"See the plan"_s, true, u"https://example.test/plan"_s,
                               u"https://example.test/plan"_s, u"plan"_s},
                    TLinkCase {"AddressAsText", u"Site: "_s, false, u"www.example.test"_s,
                               u"http://www.example.test"_s, u"www.example.test"_s},
                    TLinkCase {"MailAddress", u"Write to "_s, false, u"mailto:ann@example.test"_s,
                               u"mailto:ann@example.test"_s, u"ann@example.test"_s},
                    TLinkCase {"ScriptRefused", u"Click"_s, true, u"javascript:alert(1)"_s, {}, {}},
                    TLinkCase {"LocalFileRefused", u"Click"_s, true, u"file:///etc/passwd"_s, {}, {}}),
    [](const testing::TestParamInfo<TLinkCase>& aInfo) { return aInfo.param.Name; });

// The program drawn in a light and in a dark theme writes the same page for the same text.
TEST(EditorColors, ThePageIsTheSameInALightAndADarkTheme) {
    const QString stored =
        u"<html><body><p>Hello <b>Bob</b>, see <a href=\"https://example.test/\">the site</a>"
        u" and <span style=\"color:#ff0000\">this</span>.</p></body></html>"_s;
    // The palette belongs to the whole program, so it is kept and put back after the loop. The
    // checks inside the loop do not end the test, which lets a failure still reach that line.
    const QPalette original = QApplication::palette();
    QStringList pages;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QPalette theme = original;
        theme.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : Qt::white);
        theme.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : Qt::black);
        theme.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : Qt::black);
        theme.setColor(QPalette::Link, dark ? QColor(0x8a, 0xb4, 0xf8) : QColor(0x00, 0x66, 0xcc));
        QApplication::setPalette(theme);
        // The panel is made only after the theme is set, so it starts out under that theme's
        // colours.
        TMsgEditorPanel panel;
        panel.LoadFromHTML(stored, false);
        panel.Editor()->moveCursor(QTextCursor::End);
        // Freshly typed text takes the editor's current format, a second way besides loading by
        // which a theme colour could enter the page.
        panel.Editor()->insertPlainText(u" Typed."_s);
        const QString page = panel.SaveToHTML(false);
        EXPECT_FALSE(page.contains(theme.color(QPalette::Link).name(), Qt::CaseInsensitive))
            << qPrintable(page);
        // This is the dark theme's text colour, 230 being E6 in hexadecimal.
        EXPECT_FALSE(page.contains(u"#E6E6E6"_s, Qt::CaseInsensitive)) << qPrintable(page);
        // A colour that the text itself carries must survive, so dropping all colours would not
        // pass.
        EXPECT_TRUE(page.contains(u"#FF0000"_s, Qt::CaseInsensitive)) << qPrintable(page);
        EXPECT_TRUE(page.contains(u"href=\"https://example.test/\""_s)) << qPrintable(page);
        // The editor shows the text on the paper the reader sees.
        EXPECT_EQ(panel.Editor()->palette().color(QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(panel.Editor()->palette().color(QPalette::Text), QColor(Qt::black));
        pages.append(page);
    }
    QApplication::setPalette(original);
    // Equality also catches differences that the single colour checks do not look for.
    EXPECT_EQ(pages[0], pages[1]);
}

} // namespace
