// The box that tells a file could not be saved: it names the file and the system's reason, and asking
// the system leaves no file behind.
#include "shell/SaveFailureNotice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text of the box TellSaveFailed shows, once it has been closed.
QString ToldText(const QString& aFileName) {
    QString told;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    TellSaveFailed(nullptr, u"Save file"_s, aFileName);
    return told;
}

TEST(SaveFailureNoticeTest, AFileInAMissingFolderIsNamedWithTheSystemsReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"gone/page.htm"_s);
    const QString told = ToldText(file);
    EXPECT_TRUE(told.startsWith(QDir::toNativeSeparators(file))) << told.toStdString();
    EXPECT_TRUE(told.contains(u"No such file or directory"_s)) << told.toStdString();
}

TEST(SaveFailureNoticeTest, AskingWhyLeavesNoNewFileAndAnOldOneAsItWas) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The writer failed for a reason of its own: the file can be written now, so only its name is told.
    const QString fresh = dir.filePath(u"fresh.png"_s);
    EXPECT_EQ(ToldText(fresh), QDir::toNativeSeparators(fresh));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    const QString kept = dir.filePath(u"kept.htm"_s);
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("kept"), 4);
    }
    EXPECT_EQ(ToldText(kept), QDir::toNativeSeparators(kept));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

} // namespace
