/*
 * Checks how raw bytes become shown text and how the text viewer shows, saves and reports. One
 * accented sample string is turned into several encodings, and decoding must bring each of them
 * back to the same text. The viewer tests then build a viewer from such bytes, read its editor at
 * once without waiting, and save to a temporary folder. Saving has to reproduce the bytes that
 * came in, not the decoded text.
 */
#include <sys/xattr.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "viewers/TextViewer.h"
#include "viewers/ViewerTabKinds.h"
#include "viewers/ViewerText.h"
#include "support/TestPath.h"

namespace {

// The accented letters all exist in Latin-1, so toLatin1 loses nothing. Their single bytes are not
// valid UTF-8 in this string, which lets the decoder tell the two encodings apart without a mark.
const QString Accented = QStringLiteral("caf\u00e9 cr\u00e8me \u00fc");

// Starts with the byte order mark and then writes each unit in the chosen order: U+00E9 becomes E9
// 00 in little endian and 00 E9 in big endian.
QByteArray Utf16(bool aLittleEndian) {
    QByteArray bytes = aLittleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (const QChar c : Accented) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes.append(aLittleEndian ? low : high);
        bytes.append(aLittleEndian ? high : low);
    }
    return bytes;
}

// Name labels a failing case, and the screenshot test also uses it as part of the file name.
struct TTextCase {
    const char* Name;
    QByteArray Bytes;
};

TEST(ViewerText, TheByteOrderMarkOrTheBytesPickTheEncoding) {
    const TTextCase cases[] = {
        {"UTF-16 little endian with its mark", Utf16(true)},
        {"UTF-16 big endian with its mark", Utf16(false)},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + Accented.toUtf8()},
        {"UTF-8 without a mark", Accented.toUtf8()},
        {"Latin-1", Accented.toLatin1()},
    };
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TViewerText text = DecodeViewerText(c.Bytes);
        EXPECT_FALSE(text.IsHTML);
        // Equality also proves that the byte order mark is dropped and does not stay in the text
        // as an invisible first character.
        EXPECT_EQ(text.Text, Accented);
    }
}

TEST(ViewerText, RichTextIsShownFormatted) {
    const TViewerText text =
        DecodeViewerText("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Plain and {\\b bold} words caf\\'e9.}");
    ASSERT_TRUE(text.IsHTML);
    // The editor reduces the HTML to plain text, so the check on the words does not depend on the
    // markup the converter chose. The RTF escape \'e9 has to arrive as an accented e.
    QTextEdit editor;
    editor.setHtml(text.Text);
    EXPECT_TRUE(editor.toPlainText().contains(QStringLiteral("Plain and bold words caf\u00e9.")))
        << editor.toPlainText().toStdString();
    EXPECT_TRUE(text.Text.contains(QStringLiteral("<b>bold</b>")) ||
                text.Text.contains(QStringLiteral("bold")))
        << text.Text.toStdString();
    // Broken RTF is still shown, as text.
    EXPECT_FALSE(DecodeViewerText("{\\rtf").Text.isEmpty());
}

// Empty for a file without the attribute, so a lost origin shows up as a plain mismatch in the
// caller's comparison.
QString OriginMark(const QString& aPath) {
    char value[512] = {};
    const ssize_t size =
        getxattr(QFile::encodeName(aPath).constData(), "user.xdg.origin.url", value, sizeof(value) - 1);
    return size > 0 ? QString::fromUtf8(value, size) : QString();
}

TEST(TextViewer, ShowsTheTextAndSavesTheBytesAsTheyCameWithTheirOrigin) {
    QWidget window;
    // The window owns the viewer and deletes it at the end of the test.
    TTextViewer* viewer = NewTextViewer(&window, Utf16(true), QStringLiteral("notes.txt"),
                                        QStringLiteral("https://mail.example/message/7"));
    EXPECT_EQ(viewer->Editor()->toPlainText(), Accented);
    EXPECT_TRUE(viewer->Editor()->isReadOnly());

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(viewer->SaveToFile(path).Saved);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The mark and the UTF-16 units are still there, so the file was not written from the decoded
    // text.
    EXPECT_EQ(saved.readAll(), Utf16(true));
    EXPECT_EQ(OriginMark(path), QStringLiteral("https://mail.example/message/7"));
}

TEST(TextViewer, EveryButtonOfTheBarHasItsText) {
    QWidget window;
    TTextViewer* viewer = NewTextViewer(&window, "text", QStringLiteral("notes.txt"), QString());
    const QList<QToolButton*> buttons = viewer->findChildren<QToolButton*>();
    // Without this check an empty list would let the loop below pass without testing a single
    // button.
    ASSERT_GE(buttons.size(), 2);
    for (const QToolButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->text().isEmpty());
        EXPECT_EQ(button->toolTip(), button->text());
    }
    const auto* print = viewer->findChild<QToolButton*>(QStringLiteral("PrintBtn"));
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("Print"));
}

// Each encoding on screen, kept as a screenshot: the accented letters read right in all of them.
TEST(TextViewer, EachEncodingShowsItsLetters) {
    const TTextCase cases[] = {
        {"utf16-bom", Utf16(true)},
        {"latin1", Accented.toLatin1()},
        {"rtf", "{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0\\fs36 {\\b caf\\'e9} cr\\'e8me \\'fc}"},
    };
    // mkpath also succeeds when the folder is already there, so repeated runs work.
    ASSERT_TRUE(QDir().mkpath(TestPath(SCREENSHOTS_DIR)));
    for (const TTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        window.resize(400, 160);
        // Created before the window is shown, so the viewer appears together with it.
        TTextViewer* viewer = NewTextViewer(&window, c.Bytes, QString::fromLatin1(c.Name), QString());
        viewer->setGeometry(0, 0, 400, 160);
        window.show();
        // Trimmed because formatted text may end in an extra line break.
        EXPECT_EQ(viewer->Editor()->toPlainText().trimmed(), Accented);
        EXPECT_TRUE(window.grab().save(
            QDir(TestPath(SCREENSHOTS_DIR))
                .filePath(QStringLiteral("text-viewer-encoding-%1.png").arg(QLatin1String(c.Name)))));
    }
}

TEST(TextViewer, ASaveThatFailsIsReportedAndAnAnsweredNoKeepsTheFile) {
    QWidget window;
    TTextViewer* viewer = NewTextViewer(&window, "new text", QStringLiteral("notes.txt"), QString());
    QStringList reports;
    viewer->SaveAction().SetFailureReport(
        [&reports](const QString& aFileName, const QString& /*aError*/) { reports << aFileName; });
    QTemporaryDir folder;
    // A folder that is a file cannot take a new file, for any user.
    const QString blocker = QDir(folder.path()).filePath(QStringLiteral("blocker"));
    QFile block(blocker);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly) && block.write("x") == 1);
    // Closed so that the byte is on disk before the viewer tries the path, and so that the same
    // object can be opened again for reading below.
    block.close();
    const QString inside = blocker + QStringLiteral("/notes.txt");
    const TViewerSaveResult failed = viewer->SaveToFile(inside);
    EXPECT_FALSE(failed.Saved);
    EXPECT_FALSE(failed.Error.isEmpty());
    EXPECT_EQ(reports, QStringList {inside});

    // The blocker exists as a file, so saving to it asks first. The answer no leaves its content
    // alone and adds no second report.
    viewer->SaveAction().SetReplaceQuestion([](const QString&) { return false; });
    EXPECT_FALSE(viewer->SaveToFile(blocker).Saved);
    ASSERT_TRUE(block.open(QIODevice::ReadOnly));
    EXPECT_EQ(block.readAll(), QByteArray("x"));
    EXPECT_EQ(reports.size(), 1) << "declining is no failure";
}

} // namespace
