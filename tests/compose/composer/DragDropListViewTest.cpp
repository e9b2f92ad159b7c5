/*
 * Sends drag and drop events to the list's viewport and compares the paths it reports with files
 * made in a temporary folder. SetUp makes the files, Watch connects the recorder, and Drop plays
 * one drag and returns whether it was accepted. Watch has to run before Drop, because a signal
 * emitted earlier is not recorded.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "compose/composer/DragDropListView.h"

using namespace Qt::StringLiterals;

namespace {

class DragDropListViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // A name far longer than any fixed buffer, in a nested folder.
        const QString deep = FDir.filePath(QString(60, u'd') + u'/' + QString(60, u'e'));
        ASSERT_TRUE(QDir().mkpath(deep));
        for (const QString& name : {u"one.txt"_s, u"two.pdf"_s, QString(200, u'x') + u".bin"_s}) {
            // Only the last name, 204 characters with its suffix, is over 100 and goes into the
            // nested folder.
            const QString path = (name.size() > 100 ? deep : FDir.path()) + u'/' + name;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("data");
            FFiles.append(path);
        }
    }

    // Drops aPaths on the list as the desktop would: file addresses.
    bool Drop(const QStringList& aPaths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : aPaths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        const QPoint at = FList.viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns after the event is handled, so the mime data on the stack outlives
        // both events.
        QCoreApplication::sendEvent(FList.viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FList.viewport(), &drop);
        return drop.isAccepted();
    }

    // What the list reported, in order.
    [[nodiscard]] QStringList Reported() const { return FReported; }
    void Watch() {
        QObject::connect(&FList, &TDragDropListView::FileDropped,
                         [this](const QString& aPath) { FReported.append(aPath); });
    }

    QTemporaryDir FDir;
    QStringList FFiles;
    QStringList FReported;
    // Declared after FReported and so destroyed before it; the connected lambda cannot append to a
    // list that is gone.
    TDragDropListView FList;
};

TEST_F(DragDropListViewTest, EveryDroppedFileIsReportedInOrderAndFoldersAreNot) {
    FList.SetAcceptFileDrop(true);
    Watch();
    // The folder stands between two files: it is skipped, but the drop as a whole is still
    // accepted.
    ASSERT_TRUE(Drop({FFiles.at(0), FDir.path(), FFiles.at(1), FFiles.at(2)}));
    EXPECT_EQ(Reported(), FFiles);
}

TEST_F(DragDropListViewTest, NothingIsTakenWhileDropsAreOffOrWhenOnlyFoldersCome) {
    Watch();
    // SetAcceptFileDrop has not been called yet, so this also fixes that drops are off by default.
    EXPECT_FALSE(Drop({FFiles.at(0)}));
    FList.SetAcceptFileDrop(true);
    EXPECT_FALSE(Drop({FDir.path()}));
    EXPECT_FALSE(Drop({FDir.filePath(u"missing.txt"_s)}));
    EXPECT_TRUE(Reported().isEmpty());
}

} // namespace
