// A finished download offered for opening by the main window core: the user is asked, and on a yes
// the file goes to the desktop's handler of its kind, never started as a program, with its
// permissions and its mark of origin as they were.

#include <sys/xattr.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/TabbedBrowser.h"
#include "support/Printers.h"

namespace {

// Runs a table of files through OfferToOpenDownload, with recording callbacks in place of the
// question and of the desktop, and compares what they recorded with the row. A file that exists is
// written, given its permissions and tagged with an origin before the offer; its executable bits
// and its tag are read back afterwards. Every row gets its own folder and core, so no answer or
// file carries over to the next.
constexpr char OriginAttribute[] = "user.xdg.origin.url";
const QByteArray Origin = "http://127.0.0.1:9/tool.sh";

// Any failure of getxattr gives an empty array, be it a missing attribute or a value over 4096
// bytes, so the comparison with the non-empty Origin then fails.
QByteArray Attribute(const QString& aPath) {
    QByteArray value(4096, '\0');
    const ssize_t size =
        ::getxattr(QFile::encodeName(aPath).constData(), OriginAttribute, value.data(), value.size());
    // Cuts the buffer to the bytes read; with its zero padding it would never equal Origin.
    return size < 0 ? QByteArray() : value.left(size);
}

struct TCase {
    const char* Name;
    const char* FileName;
    QByteArray Content;
    QFile::Permissions Permissions;
    bool Exists;
    // The answer Ask returns. It is true for the missing file too, so that a file left unopened
    // there can't be put down to a no.
    bool Yes;
    // Whether the user was asked and whether the file went to the desktop.
    bool Asked;
    bool Opened;
};

TEST(DownloadOpening, OnlyAYesHandsTheFileToTheDesktopUntouched) {
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const TCase cases[] = {
        {.Name = "a document, yes",
         .FileName = "notes.txt",
         .Content = "notes",
         .Permissions = plain,
         .Exists = true,
         .Yes = true,
         .Asked = true,
         .Opened = true},
        {.Name = "a document, no",
         .FileName = "notes.txt",
         .Content = "notes",
         .Permissions = plain,
         .Exists = true,
         .Yes = false,
         .Asked = true,
         .Opened = false},
        // A script stays without the executable bit.
        {.Name = "a script, yes",
         .FileName = "tool.sh",
         .Content = "#!/bin/sh\necho hi\n",
         .Permissions = plain,
         .Exists = true,
         .Yes = true,
         .Asked = true,
         .Opened = true},
        // Marked executable meanwhile: still the desktop's handler, never started here.
        {.Name = "an executable, yes",
         .FileName = "tool",
         .Content = "#!/bin/sh\necho hi\n",
         .Permissions = plain | QFile::ExeOwner,
         .Exists = true,
         .Yes = true,
         .Asked = true,
         .Opened = true},
        {.Name = "gone meanwhile",
         .FileName = "gone.txt",
         .Content = "",
         .Permissions = plain,
         .Exists = false,
         .Yes = true,
         .Asked = false,
         .Opened = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QString::fromLatin1(c.FileName));
        if (c.Exists) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.Content), c.Content.size());
            file.close();
            ASSERT_TRUE(QFile::setPermissions(path, c.Permissions));
            // Setting a user attribute needs write permission on the file, which each row's
            // WriteOwner grants. On a file system without such attributes this assertion ends the
            // whole test.
            ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), OriginAttribute, Origin.constData(),
                                 static_cast<size_t>(Origin.size()), 0),
                      0);
        }
        // Declared before the core, since its callbacks hold references to both lists.
        QStringList questions;
        QList<QUrl> opened;
        TTabbedBrowser core;
        core.SetDownloadOpening({.Ask =
                                     [&](const QString& aCaption, const QString&) {
                                         questions.append(aCaption);
                                         return c.Yes;
                                     },
                                 .Open =
                                     [&](const QUrl& aLocation) {
                                         opened.append(aLocation);
                                         return true;
                                     }});
        core.OfferToOpenDownload(path);
        // Whole lists are compared, so a second question fails as well, and so does a caption that
        // includes the folder.
        EXPECT_EQ(questions, c.Asked ? QStringList {QString::fromLatin1(c.FileName)} : QStringList {});
        EXPECT_EQ(opened, c.Opened ? QList<QUrl> {QUrl::fromLocalFile(path)} : QList<QUrl> {});
        if (c.Exists) {
            // Only executable bits count here: ExeOwner must remain for "tool", and none may
            // appear for "tool.sh".
            EXPECT_EQ(QFile::permissions(path) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
                      c.Permissions & QFile::ExeOwner);
            EXPECT_EQ(Attribute(path), Origin);
        }
    }
}

} // namespace
