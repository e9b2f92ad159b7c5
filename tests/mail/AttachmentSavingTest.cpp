#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mail/viewer/AttachmentSaving.h"

namespace {

// A file that cannot be opened reads as empty. The callers compare with non-empty bytes, so a
// missing file still fails their checks.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves this helper but not the
// calling test. The file is closed on return, so its bytes are written before the test goes on.
void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(aBytes);
}

class AttachmentSavingTest : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    // Every kind of byte a text conversion would change: NUL, CR LF, bytes above 127.
    QByteArray Bytes = QByteArray::fromHex("00016200ff0d0afe0a0d7f80");
    // Counts the calls to the callbacks made by Answer. GoogleTest builds a new fixture for each
    // test, so it starts from 0 every time.
    int Questions = 0;
    // Builds a callback that gives the same answer to each question and ignores the text passed to
    // it. It holds a pointer to the fixture and must not outlive it.
    [[nodiscard]] auto Answer(bool aYes) {
        return [this, aYes](const QString&) {
            ++Questions;
            return aYes;
        };
    }
};

// A save dialog starts where the user can choose: the downloads folder when it exists, else the
// nearest folder above it that does.
TEST_F(AttachmentSavingTest, TheDialogStartsInAFolderThatExists) {
    const QString existing = Folder.path();
    const struct {
        const char* Name;
        QString Asked;
        QString Start;
    } cases[] = {
        {"an existing folder", existing, existing},
        {"a missing folder", QDir(existing).filePath(QStringLiteral("Downloads")), existing},
        {"a missing folder two deep", QDir(existing).filePath(QStringLiteral("a/b")), existing},
        {"a relative path", QStringLiteral("Downloads"), QDir::homePath()},
        {"nothing", QString(), QDir::homePath()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Canonical paths are compared so that a temporary folder reached through a symbolic link
        // still matches. A folder that does not exist has an empty canonical path, so returning
        // the missing "Downloads" unchanged would fail here.
        EXPECT_EQ(QDir(ExistingFolderFor(test.Asked)).canonicalPath(), QDir(test.Start).canonicalPath());
    }
}

TEST_F(AttachmentSavingTest, TheFileHoldsTheAttachmentsExactBytes) {
    // The answer is no on purpose: nothing is in the way, so a needless question would turn the
    // outcome into Declined.
    EXPECT_EQ(SaveAttachmentInto(Folder.path(), QStringLiteral("data.bin"), QStringLiteral("File1.bin"),
                                 Bytes, Answer(false)),
              TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(Folder.filePath(QStringLiteral("data.bin"))), Bytes);
    EXPECT_EQ(Questions, 0);
}

TEST_F(AttachmentSavingTest, ANameThatClimbsOutOfTheFolderIsWrittenInsideIt) {
    // The save goes one level below the temporary folder, so that a file climbing out by "../"
    // would land where the test can look for it.
    const QDir inner(Folder.filePath(QStringLiteral("inner")));
    ASSERT_TRUE(QDir().mkpath(inner.path()));
    EXPECT_EQ(SaveAttachmentInto(inner.path(), QStringLiteral("../escaped.txt"), QStringLiteral("File1.txt"),
                                 Bytes, Answer(false)),
              TSaveOutcome::Saved);
    EXPECT_FALSE(QFile::exists(Folder.filePath(QStringLiteral("escaped.txt"))));
    EXPECT_EQ(ReadFile(inner.filePath(QStringLiteral("escaped.txt"))), Bytes);
}

TEST_F(AttachmentSavingTest, ANameWithNothingUsableTakesTheFallback) {
    // Nothing is left of ".." once it is made into a plain name, so the second name is used.
    EXPECT_EQ(SaveAttachmentInto(Folder.path(), QStringLiteral(".."), QStringLiteral("File2.png"), Bytes,
                                 Answer(false)),
              TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(Folder.filePath(QStringLiteral("File2.png"))), Bytes);
}

TEST_F(AttachmentSavingTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    const QString path = Folder.filePath(QStringLiteral("data.bin"));
    WriteFile(path, "kept");
    // The fallback may be empty here because the proposed name is usable.
    EXPECT_EQ(SaveAttachmentInto(Folder.path(), QStringLiteral("data.bin"), {}, Bytes, Answer(false)),
              TSaveOutcome::Declined);
    EXPECT_EQ(ReadFile(path), QByteArray("kept"));
    EXPECT_EQ(SaveAttachmentInto(Folder.path(), QStringLiteral("data.bin"), {}, Bytes, Answer(true)),
              TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(path), Bytes);
    // One question for each of the two saves, the refused one and the accepted one.
    EXPECT_EQ(Questions, 2);
}

TEST_F(AttachmentSavingTest, AFolderOfThatNameOrAMissingFolderIsAFailureNotASave) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("taken")));
    // A folder cannot be replaced by a file, so this fails before the user is asked, even though
    // the answer would be yes. The count of 0 below confirms it.
    EXPECT_EQ(SaveAttachmentInto(Folder.path(), QStringLiteral("taken"), {}, Bytes, Answer(true)),
              TSaveOutcome::Failed);
    EXPECT_EQ(SaveAttachmentInto(Folder.filePath(QStringLiteral("missing")), QStringLiteral("a.bin"), {},
                                 Bytes, Answer(true)),
              TSaveOutcome::Failed);
    EXPECT_EQ(Questions, 0);
}

} // namespace
