/*
 * Drives the bookkeeping of a tab's downloads without a browser engine: the tests make the
 * engine's calls themselves, and a recorder answers for the hub and the user. A download starts
 * with BeforeDownload, which gives a target path, or an empty one to refuse it. Updated then
 * passes on reports for the ids accepted there, announces completion and tells when no download is
 * left running. CancelAll ends what still runs through the callback that came with a report. The
 * hooks point back into the recorder, so it is declared before the downloads object and outlives
 * it.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/downloads/CEFDownloadCallback.h"
#include "support/Printers.h"
#include "webtabs/CEFTabDownloads.h"

namespace {

using namespace Qt::StringLiterals;
using TProgress = TCEFTabDownloads::THooks::TProgress;

TEST(CEFTabDownloads, ASuggestedNameBecomesOneSafeFreeFileOfTheFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Really on disk, while taken.zip below is only a path that the predicate claims. The two
    // renaming cases thus check separate sources of a clash: the file system and the running
    // downloads.
    QFile existing(folder.filePath(u"report.pdf"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const QString taken = folder.filePath(u"taken.zip"_s);
    struct TCase {
        const char* Name;
        QString Suggested;
        QString Expected; // in the folder; empty: no path
    };
    const TCase cases[] = {
        {"plain name", u"data.bin"_s, u"data.bin"_s},
        {"a path climbing out keeps its last segment", u"../../.config/autostart/x.desktop"_s,
         u"x.desktop"_s},
        {"back slashes are separators too", u"..\\..\\evil.exe"_s, u"evil.exe"_s},
        {"nothing after the last separator takes the default", u"dir/"_s, u"File"_s},
        {"empty takes the default", u""_s, u"File"_s},
        {"dots alone are no name", u".."_s, u"File"_s},
        {"an existing file is never overwritten", u"report.pdf"_s, u"report (1).pdf"_s},
        {"a download still running keeps its name", u"taken.zip"_s, u"taken (1).zip"_s},
    };
    for (const TCase& c : cases) {
        // The predicate compares whole paths, so it has to be asked about the name already joined
        // to the folder. For report.pdf the number goes before the extension, giving "report
        // (1).pdf".
        const QString path = TCEFTabDownloads::TargetPath(
            folder.path(), c.Suggested, u"File"_s, [&taken](const QString& aPath) { return aPath == taken; });
        EXPECT_EQ(path, c.Expected.isEmpty() ? QString() : QDir(folder.path()).filePath(c.Expected))
            << c.Name;
    }
    EXPECT_TRUE(TCEFTabDownloads::TargetPath(QString(), u"a.txt"_s, u"File"_s).isEmpty())
        << "no downloads folder, no download";
}

// Counts cancellations only; pausing and resuming play no part in these tests.
class TCountingCallback final : public TCEFDownloadCallback {
public:
    void Cancel() override { ++Cancels; }
    void Pause() override {}
    void Resume() override {}
    int Cancels = 0;
};

// The hub's list and the user as the downloads see them, recorded.
struct TRecorder {
    QString Folder;
    QString Answer; // the user's choice; "=" keeps the proposed path
    // What AddToList returns; false plays a hub that declines the download.
    bool ListTakes = true;
    QStringList Added;
    std::vector<TProgress> Reports;
    QStringList Announced;
    int Ends = 0;

    // The lambdas hold this and read the fields when called, so a test can change Answer between
    // two downloads. The recorder must stay in place as long as the hooks are in use.
    TCEFTabDownloads::THooks Hooks() {
        TCEFTabDownloads::THooks hooks;
        hooks.DownloadsFolder = [this] { return Folder; };
        // A null Answer passes through unchanged and stands for a cancelled save dialog.
        hooks.AskSavePath = [this](const QString& aProposed) {
            return Answer == u"="_s ? aProposed : Answer;
        };
        hooks.AddToList = [this](uint32_t aID, const QString& aURL, const QString& aFileName,
                                 const QString& aPath, const QString& aFolder) {
            // The four strings go in with one arg call, so a "%20" inside an address is not taken
            // for a place marker. The entry is recorded before the answer is given, so a declined
            // download still counts as offered.
            Added.append(u"%1 %2 %3 %4 %5"_s.arg(aID).arg(aURL, aFileName, aPath, aFolder));
            return ListTakes;
        };
        // Returns true only for a completed report, and hands out through aFileName the name the
        // test later expects in Announced.
        hooks.UpdateList = [this](const TProgress& aProgress, const std::shared_ptr<TCEFDownloadCallback>&,
                                  QString& aFileName) {
            Reports.push_back(aProgress);
            aFileName = u"data.bin"_s;
            return aProgress.Complete;
        };
        hooks.Completed = [this](const QString& aFileName) { Announced.append(aFileName); };
        hooks.Ended = [this] { ++Ends; };
        hooks.DefaultName = u"File"_s;
        return hooks;
    }
};

TEST(CEFTabDownloads, ADownloadIsListedFollowedAndAnnouncedOnceItEnds) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TRecorder recorder {.Folder = folder.path(), .Answer = u"="_s};
    TCEFTabDownloads downloads(recorder.Hooks());
    // Nothing is written to the folder here, so the "data (1).bin" expected for download 8 can
    // only come from the path download 7 holds while it runs.
    const QString path = downloads.BeforeDownload(7, u"http://h.test/f/data.bin"_s, u"data.bin"_s);
    const QString expected = QDir(folder.path()).filePath(u"data.bin"_s);
    EXPECT_EQ(path, expected);
    EXPECT_EQ(recorder.Added,
              QStringList {u"7 http://h.test/f/data.bin data.bin %1 %2"_s.arg(expected, folder.path())});
    // A second download of the same name while the first runs gets a name of its own.
    EXPECT_EQ(downloads.BeforeDownload(8, u"http://h.test/g/data.bin"_s, u"data.bin"_s),
              QDir(folder.path()).filePath(u"data (1).bin"_s));

    downloads.Updated({.EngineID = 7, .ReceivedBytes = 10, .TotalBytes = 20, .InProgress = true}, nullptr);
    // Id 99 never went through BeforeDownload, so its report must not reach the list hook.
    downloads.Updated({.EngineID = 99, .ReceivedBytes = 1}, nullptr);
    EXPECT_EQ(recorder.Reports.size(), 1U) << "a download of another tab is not this tab's to report";
    EXPECT_TRUE(recorder.Announced.isEmpty());
    downloads.Updated({.EngineID = 7, .ReceivedBytes = 20, .TotalBytes = 20, .Complete = true}, nullptr);
    EXPECT_EQ(recorder.Announced, QStringList {u"data.bin"_s});
    // A late report of the ended download changes nothing any more.
    downloads.Updated({.EngineID = 7, .ReceivedBytes = 20, .TotalBytes = 20, .Complete = true}, nullptr);
    EXPECT_EQ(recorder.Announced.size(), 1);
    // Download 8 has had no report at all: a download counts as running from BeforeDownload on,
    // not from its first progress.
    EXPECT_TRUE(downloads.HasRunning()) << "download 8 still runs";
}

// The tab that waits for its downloads to end hears of it once, when the last one has ended,
// however it ended.
TEST(CEFTabDownloads, TheEndOfTheLastRunningDownloadIsToldOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct TCase {
        const char* Name;
        // The report that ends download 8. The broken-off row names neither Complete nor Canceled,
        // so Valid being false must be enough to end it.
        TProgress LastEnd;
    };
    const TCase cases[] = {
        {"completed", {.EngineID = 8, .ReceivedBytes = 9, .TotalBytes = 9, .Complete = true}},
        {"cancelled", {.EngineID = 8, .ReceivedBytes = 1, .TotalBytes = 9, .Canceled = true}},
        {"broken off", {.EngineID = 8, .ReceivedBytes = 1, .TotalBytes = 9, .Valid = false}},
    };
    for (const TCase& c : cases) {
        TRecorder recorder {.Folder = folder.path(), .Answer = u"="_s};
        TCEFTabDownloads downloads(recorder.Hooks());
        ASSERT_FALSE(downloads.BeforeDownload(7, u"http://h.test/a.bin"_s, u"a.bin"_s).isEmpty());
        ASSERT_FALSE(downloads.BeforeDownload(8, u"http://h.test/b.bin"_s, u"b.bin"_s).isEmpty());
        downloads.Updated({.EngineID = 8, .ReceivedBytes = 1, .TotalBytes = 9, .InProgress = true}, nullptr);
        // The download started first ends first, leaving 8 as the last one. The completed report
        // of the unknown id 99 after it must not be counted as an end either.
        downloads.Updated({.EngineID = 7, .ReceivedBytes = 9, .TotalBytes = 9, .Complete = true}, nullptr);
        downloads.Updated({.EngineID = 99, .Complete = true}, nullptr);
        EXPECT_EQ(recorder.Ends, 0) << c.Name << ": download 8 still runs";
        downloads.Updated(c.LastEnd, nullptr);
        EXPECT_EQ(recorder.Ends, 1) << c.Name;
        downloads.Updated(c.LastEnd, nullptr);
        EXPECT_EQ(recorder.Ends, 1) << c.Name << ": a late report tells nothing more";
    }
}

TEST(CEFTabDownloads, ARefusedDownloadIsNeitherListedNorStarted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct TCase {
        const char* Name;
        QString Folder;
        QString Answer;
        bool ListTakes;
        // How often AddToList is called. It is 0 when the user cancels, since the dialog comes
        // before the list, and 1 when the list itself declines.
        int Added;
    };
    const TCase cases[] = {
        {"no downloads folder", QString(), u"="_s, true, 0},
        {"the user cancelled the save dialog", folder.path(), QString(), true, 0},
        {"the hub's list did not take it", folder.path(), u"="_s, false, 1},
    };
    for (const TCase& c : cases) {
        TRecorder recorder {.Folder = c.Folder, .Answer = c.Answer, .ListTakes = c.ListTakes};
        TCEFTabDownloads downloads(recorder.Hooks());
        EXPECT_TRUE(downloads.BeforeDownload(1, u"http://h.test/a.txt"_s, u"a.txt"_s).isEmpty()) << c.Name;
        EXPECT_EQ(recorder.Added.size(), c.Added) << c.Name;
        // A refused download must leave nothing behind as running, or a tab waiting for its
        // downloads would wait for one that never reports.
        EXPECT_FALSE(downloads.HasRunning()) << c.Name;
    }
}

TEST(CEFTabDownloads, ASaveCommandsNameWinsOverTheServersAndTheUsersChoiceIsKept) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TRecorder recorder {.Folder = folder.path(), .Answer = folder.filePath(u"chosen.dat"_s)};
    TCEFTabDownloads downloads(recorder.Hooks());
    // Asked for with a plain space but started as "%20", so the request must be matched across
    // both spellings of the address.
    downloads.RequestSave(u"http://h.test/a b.png"_s, u"picture.png"_s);
    EXPECT_EQ(downloads.BeforeDownload(3, u"http://h.test/a%20b.png"_s, u"server.png"_s),
              folder.filePath(u"chosen.dat"_s));
    ASSERT_EQ(recorder.Added.size(), 1);
    // From here the proposed path comes back unchanged, which shows the proposed name itself. The
    // same address now yields server.png, so the first download used up the request although the
    // user chose another file.
    recorder.Answer = u"="_s;
    EXPECT_EQ(downloads.BeforeDownload(4, u"http://h.test/a%20b.png"_s, u"server.png"_s),
              folder.filePath(u"server.png"_s))
        << "the requested name serves one download";
    // A new request with the proposal kept: picture.png wins over the server's name.
    downloads.RequestSave(u"http://h.test/b.png"_s, u"picture.png"_s);
    EXPECT_EQ(downloads.BeforeDownload(5, u"http://h.test/b.png"_s, u"server.png"_s),
              folder.filePath(u"picture.png"_s));
}

TEST(CEFTabDownloads, ClosingTheTabCancelsItsRunningDownloadsAndListsThemAsCancelled) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TRecorder recorder {.Folder = folder.path(), .Answer = u"="_s};
    TCEFTabDownloads downloads(recorder.Hooks());
    ASSERT_FALSE(downloads.BeforeDownload(5, u"http://h.test/a.bin"_s, u"a.bin"_s).isEmpty());
    const auto callback = std::make_shared<TCountingCallback>();
    // The callback arrives only with a report, so one must come before CancelAll for the
    // cancellation to reach it.
    downloads.Updated({.EngineID = 5, .ReceivedBytes = 1, .TotalBytes = 9, .InProgress = true}, callback);
    downloads.CancelAll();
    EXPECT_EQ(callback->Cancels, 1);
    // One report is the progress above; the other comes from CancelAll itself, which lists the
    // download as cancelled without waiting for the engine to say so.
    ASSERT_EQ(recorder.Reports.size(), 2U);
    EXPECT_EQ(recorder.Reports.back().EngineID, 5U);
    EXPECT_TRUE(recorder.Reports.back().Canceled);
    EXPECT_FALSE(downloads.HasRunning());
}

} // namespace
