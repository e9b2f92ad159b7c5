#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QString>
#include <QStringList>

namespace plat {

// Deletes the runtime's cache folder, or only its cookie files, before the runtime starts. The
// folder is moved aside under a numbered name ("cache(1)", "cache(2)" ...) and deleted on a
// background thread, so that the start is not delayed; when it cannot be moved it is emptied in
// place. The program's end does not wait for that deletion: it stops after the entry it is at, and
// the next start deletes what is left. Only a folder inside the root folder given at construction is touched,
// and no link is followed: a link inside the folder is removed, not what it points to.
class TCefCacheDeleter {
public:
    // aRootFolder: the data folder; empty refuses everything.
    explicit TCefCacheDeleter(QString aRootFolder);
    // Stops the background deletion after the entry it is at.
    ~TCefCacheDeleter();
    TCefCacheDeleter(const TCefCacheDeleter&) = delete;
    TCefCacheDeleter& operator=(const TCefCacheDeleter&) = delete;

    // Both: the whole cache goes. Only the cookies: the files "Cookies" and "Cookies-journal" go.
    // Only the cache: everything but those two files goes. False when aCache was refused.
    [[nodiscard]] bool Apply(const QString& aCache, bool aDeleteCache, bool aDeleteCookies);
    // Moves aDirectory aside and deletes it in the background, keeping the cookie files in a fresh
    // folder of the former name when asked. Folders of the numbered names that an interrupted
    // deletion left behind go with it. Nothing for a missing folder; false when it was refused (a
    // relative path always is).
    [[nodiscard]] bool RenameAndDeleteDir(const QString& aDirectory, bool aKeepCookies);
    // Returns once the background deletion has ended.
    void WaitForBackgroundDeletion();

    // Whether aPath names a folder (not a link) inside aRootFolder, links resolved.
    [[nodiscard]] static bool IsFolderInside(const QString& aRootFolder, const QString& aPath);
    // Deletes what aDirectory holds except the files named in aExclusions (at any depth, letter
    // case aside); links are removed, never followed. The folder itself stays. False when
    // something could not be deleted.
    [[nodiscard]] static bool DeleteDirContents(const QString& aDirectory,
                                                const QStringList& aExclusions = {});

private:
    [[nodiscard]] bool Accepts(const QString& aDirectory) const;
    void DeleteInBackground(QStringList aFolders);

    QString FRootFolder;
    // Set when the deleters are to stop; shared with them.
    std::shared_ptr<std::atomic<bool>> FStop {std::make_shared<std::atomic<bool>>(false)};
    std::vector<std::thread> FDeleters;
};

} // namespace plat
