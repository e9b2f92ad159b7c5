/*
 * Tests the two steps between a shown attachment and the desktop's PDF viewer: the decision
 * whether it may open there, and the writing of a file for the viewer to read. Both work on a
 * TShownAttachment built by one helper from a name, a declared type and bytes. The first test
 * varies these three against each other. The second writes real files and looks at their names,
 * contents and permissions.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "mail/viewer/AttachmentOpening.h"
#include "mail/viewer/MessageDisplay.h"

namespace {

TShownAttachment Attachment(const QString& aName, const QString& aType, const QByteArray& aBytes) {
    TShownAttachment attachment;
    attachment.Name = aName;
    // The extension is stored in lower case with its dot, so "Invoice.PDF" gives ".pdf". A name
    // without a suffix gives an empty string, not a lone dot.
    attachment.Extension = QFileInfo(aName).suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + QFileInfo(aName).suffix().toLower();
    attachment.ContentType = aType;
    attachment.Part.FData = aBytes;
    return attachment;
}

// The leading "%PDF-" marks these bytes as a PDF. No NUL may be put in here, since the conversion
// from a literal stops at the first one.
const QByteArray PDF = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n%%EOF\n";

// Only a file that calls itself a PDF and is one goes to the desktop's viewer.
TEST(AttachmentOpeningTest, OnlyAPDFGoesToTheDesktopsViewer) {
    struct TCase {
        const char* Name;
        TShownAttachment Attachment;
        bool Opens;
    };
    // Either the type or the name may claim a PDF, but the bytes must bear it out, and PDF bytes
    // do not rescue a name and type that say something else. The ELF literal is in two pieces
    // because E is a hex digit and would otherwise be read as part of the \x7F escape.
    const TCase cases[] = {
        {"a PDF by its type", Attachment(QStringLiteral("invoice"), QStringLiteral("application/pdf"), PDF),
         true},
        {"a PDF by its name",
         Attachment(QStringLiteral("Invoice.PDF"), QStringLiteral("application/octet-stream"), PDF), true},
        {"a program named as a PDF",
         Attachment(QStringLiteral("invoice.pdf"), QStringLiteral("application/pdf"),
                    "\x7F"
                    "ELF\x02\x01\x01"),
         false},
        {"a script named as a PDF",
         Attachment(QStringLiteral("invoice.pdf"), QStringLiteral("application/pdf"),
                    "#!/bin/sh\nrm -rf ~\n"),
         false},
        {"PDF bytes under a script's name",
         Attachment(QStringLiteral("invoice.sh"), QStringLiteral("application/x-sh"), PDF), false},
        {"a desktop entry",
         Attachment(QStringLiteral("invoice.desktop"), QStringLiteral("application/x-desktop"), PDF), false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OpensInDesktopViewer(c.Attachment), c.Opens) << c.Name;
}

TEST(AttachmentOpeningTest, TheWrittenFileIsTheAttachmentPrivateAndNoProgram) {
    // The proposed name is usable once its folders are dropped, so it wins over the fallback
    // "File1.pdf". It has no extension of its own and must gain ".pdf".
    const QString path = WriteAttachmentForViewer(
        Attachment(QStringLiteral("../../Quarterly figures"), QStringLiteral("application/pdf"), PDF),
        QStringLiteral("File1.pdf"));
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo file(path);
    EXPECT_EQ(file.fileName(), QStringLiteral("Quarterly figures.pdf"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), PDF);
    // One execute bit, for owner, group or others, is enough to fail this.
    EXPECT_FALSE(file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    // The run's folder: the user's alone.
    const QFileInfo folder(file.dir().absolutePath() + QStringLiteral("/.."));
    // The folder looked at is the parent of the one that holds the file.
    EXPECT_FALSE(QFileInfo(folder.absoluteFilePath()).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    // A second attachment of that name is written beside it, not over it.
    const QString second = WriteAttachmentForViewer(
        Attachment(QStringLiteral("Quarterly figures"), QStringLiteral("application/pdf"), PDF + "2"),
        QStringLiteral("File1.pdf"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, path);
    // The second attachment is one byte longer, so writing it over the first would show in this
    // size.
    EXPECT_EQ(QFileInfo(path).size(), PDF.size());

    // The name and type both claim a PDF here, but the bytes are a shell script: an empty path
    // reports that no file is offered to the viewer.
    EXPECT_TRUE(WriteAttachmentForViewer(
                    Attachment(QStringLiteral("run.pdf"), QStringLiteral("application/pdf"), "#!/bin/sh\n"),
                    QStringLiteral("File1.pdf"))
                    .isEmpty());
}

} // namespace
