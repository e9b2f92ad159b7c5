#include "compose/rtf/RTFDocument.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RTFHTMLText.h"
#include "core/text/Encodings.h"

namespace {

// RTF files that Debian packages ship (installed by scripts/install-deps.sh): GWorkspace's help
// pages and RTF::Writer's example, written by tools and people outside this project.
QStringList RealRTFFiles() {
    QStringList files;
    QDirIterator help(QStringLiteral("/usr/share/GNUstep"), {QStringLiteral("*.rtf")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (help.hasNext()) {
        files << help.next();
    }
    files << QStringLiteral("/usr/share/doc/librtf-writer-perl/examples/la_dame.rtf");
    files.sort();
    return files;
}

// The words of a text: runs of letters and digits. Punctuation is left out because unrtf's text
// output drops the characters it has no plain form for (dashes, U+FFFC).
QStringList Words(const QString& aText) {
    QStringList words;
    QString word;
    for (const QChar c : aText) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) {
        words << word;
    }
    return words;
}

// The same document with a space after every control word that a "(" ends: unrtf loses the text
// of a group such as {\i(n.m.)}, which RTF reads as \i and the text "(n.m.)".
QString UnrtfReadableCopy(const QString& aFile, const QTemporaryDir& aFolder) {
    QFile input(aFile);
    if (!input.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString rtf = QString::fromLatin1(input.readAll());
    rtf.replace(QRegularExpression(QStringLiteral(R"((\\[A-Za-z]+-?[0-9]*)\()")), QStringLiteral("\\1 ("));
    const QString copy = aFolder.filePath(QStringLiteral("copy.rtf"));
    QFile output(copy);
    if (!output.open(QIODevice::WriteOnly) || output.write(rtf.toLatin1()) != rtf.size()) {
        return {};
    }
    return copy;
}

// unrtf's text without its "###" comment lines and the rule below them, its bytes read in the
// document's code page.
QString UnrtfText(const QString& aFile, uint32_t aCodePage) {
    const QTemporaryDir folder;
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), UnrtfReadableCopy(aFile, folder)});
    if (!unrtf.waitForFinished(60000)) {
        return QStringLiteral("unrtf did not finish");
    }
    QString text;
    const QList<QByteArray> lines = unrtf.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("###") || line == "-----------------") {
            continue;
        }
        QString decoded;
        BytesStringToCodePage(QString::fromLatin1(line), aCodePage, 0, decoded);
        text += decoded + u'\n';
    }
    return text;
}

TEST(RealRTFFilesTest, TheHTMLHasTheTextThatUnrtfReads) {
    const QStringList files = RealRTFFiles();
    ASSERT_GE(files.size(), 20) << "scripts/install-deps.sh installs the packages that ship them";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile input(file);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        TRTFDocument document;
        EXPECT_TRUE(document.ParseString(QString::fromLatin1(input.readAll())));
        document.ProcessDoc();
        const QString html = document.AsHTMLString();
        const QStringList ours = Words(HTMLText(html));
        const QStringList theirs = Words(UnrtfText(file, uint32_t(document.DefCodePage())));
        EXPECT_FALSE(ours.isEmpty());
        EXPECT_EQ(ours.join(u' ').toStdString(), theirs.join(u' ').toStdString());
    }
}

} // namespace
