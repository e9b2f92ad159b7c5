#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <QString>

class TCEFDownloadCallback;

// The downloads of a Chromium tab's page. The engine fetches them itself, so a file behind a login
// comes with the page's cookies, log-in and proxy (or Tor) route; each one goes into the downloads
// folder under its suggested name made safe (one path segment, never over an existing file or a
// download still running) and is listed in the hub's downloads window, whose pause, resume and
// cancel reach the engine. A finished file is marked with the address it came from. GUI thread.
class TCEFTabDownloads {
public:
    // What the tab reaches the hub and the user through; a hook left empty does nothing.
    struct THooks {
        // The downloads folder; empty without a hub (nothing is downloaded then).
        std::function<QString()> DownloadsFolder;
        // The user's choice of the file (the downloads setting asks for it): empty when cancelled.
        std::function<QString(const QString& aProposedPath)> AskSavePath;
        // The hub's downloads list took the download; false refuses it.
        std::function<bool(uint32_t aEngineID, const QString& aURL, const QString& aFileName,
                           const QString& aPath, const QString& aFolder)>
            AddToList;
        // A progress report for the hub's list; true when it has just completed there.
        struct TProgress {
            uint32_t EngineID {0};
            QString URL;
            int64_t ReceivedBytes {0};
            int64_t TotalBytes {-1};
            int64_t Speed {0};
            int32_t Percent {-1};
            bool Valid {true};
            bool InProgress {false};
            bool Complete {false};
            bool Canceled {false};
        };
        std::function<bool(const TProgress& aProgress, const std::shared_ptr<TCEFDownloadCallback>& aCallback,
                           QString& aFileName)>
            UpdateList;
        // A download has finished: the user is told.
        std::function<void(const QString& aFileName)> Completed;
        // The last download that ran has ended (completed, cancelled or failed).
        std::function<void()> Ended;
        // The page the download was started from, recorded with the file.
        std::function<QString()> Referrer;
        // The name of a download whose suggested name leaves nothing safe.
        QString DefaultName;
    };

    explicit TCEFTabDownloads(THooks aHooks) : FHooks(std::move(aHooks)) {}

    // The file aSuggestedName is saved as in aFolder: its last path segment (a "/" or "\" before it
    // leads nowhere), cleaned of what a file name may not hold, else aDefaultName; a free name when
    // that one exists or is in aTaken. Empty when no safe name is left.
    [[nodiscard]] static QString TargetPath(const QString& aFolder, const QString& aSuggestedName,
                                            const QString& aDefaultName,
                                            const std::function<bool(const QString&)>& aTaken = {});

    // A save command asks the engine to download aURL: its download is proposed aName (before the
    // server's).
    void RequestSave(const QString& aURL, const QString& aName);
    // The engine is about to download aURL: the full path to save it to, after the hub listed it;
    // empty when it is refused (no folder, the user cancelled, the list did not take it).
    [[nodiscard]] QString BeforeDownload(uint32_t aEngineID, const QString& aURL,
                                         const QString& aSuggestedName);
    // A report of a download this tab started.
    void Updated(const THooks::TProgress& aProgress, const std::shared_ptr<TCEFDownloadCallback>& aCallback);
    // Downloads that still run.
    [[nodiscard]] bool HasRunning() const { return !FRunning.empty(); }
    // The tab goes, and with it the browser that reports its downloads: those still running stop
    // and are listed as cancelled, so none stays "downloading" for ever.
    void CancelAll();

private:
    struct TRunning {
        QString URL;
        QString Path;
        std::shared_ptr<TCEFDownloadCallback> Callback;
    };

    THooks FHooks;
    std::map<uint32_t, TRunning> FRunning;
    // Names the save commands asked for, by address.
    std::map<QString, QString> FRequestedNames;
};
