#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "broker/downloads/DownloaderList.h"
#include "core/ProcessHelpers.h"
#include "platform/base/WinTypes.h"

class THubSettings;

// The hub's side of the user downloads: chooses the target folder and a safe, free file name,
// hands the address to an external download manager when the settings say so, records the request
// and wakes the file download manager, and carries the requests of the downloads window and the
// reports of the download workers to it. Any thread.
class THubDownloads {
public:
    // Posts a message to the file download manager's thread; false when it does not run.
    using TManagerPost = std::function<bool(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam)>;

    // Asks the user where to save aFileName, proposed in aDirectory: the chosen full path, empty
    // when the user cancelled, nothing when nobody can be asked on this thread.
    using TPathQuestion =
        std::function<std::optional<QString>(const QString& aDirectory, const QString& aFileName)>;
    // Shows the downloads window.
    using TShowForm = std::function<void()>;

    // aSettings is observed. aStarter starts the external download manager.
    THubDownloads(const THubSettings& aSettings, TManagerPost aPostToManager, TProgramStarter aStarter,
                  TPathQuestion aAskPath = {}, TShowForm aShowForm = {});

    // A free name in aDirectory for what aURI names: its last path segment made safe, or the
    // translated "File" when it has none (and for data addresses); numbered " (1)", " (2)" ...
    // before the extension while a file or a recorded download already uses the name.
    [[nodiscard]] QString SuggestFileName(const QString& aURI, const QString& aDirectory) const;
    // A download into the downloads folder under the name the address suggests.
    bool AddPendingDownload(const QString& aURI, bool aAutoExecute, int32_t aType,
                            const QString& aReferrer = QString());
    // A download under the suggested name aName (made safe and free; the address decides when
    // nothing safe is left of it). Goes to the external download manager instead when the settings
    // ask for one and its program exists; true when the request was recorded or handed over.
    // Unless it is to be opened when finished, the user is asked where to save it when the
    // settings say so (a cancel records nothing; an existing file's name is numbered, never
    // replaced), and the downloads window shows when the settings say so.
    bool AddPendingDownload(const QString& aName, const QString& aURI, bool aAutoExecute, int32_t aType,
                            const QString& aReferrer = QString());
    // Records the request as it is and wakes the manager; false when it could not be recorded.
    bool AddPendingItem(const QString& aURI, const QString& aFileName, const QString& aDirectory,
                        bool aAutoExecute, int32_t aType, const QString& aReferrer = QString());

    [[nodiscard]] TDownloaderList& List() { return FList; }
    [[nodiscard]] const TDownloaderList& List() const { return FList; }
    [[nodiscard]] bool PostToManager(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;

private:
    [[nodiscard]] QString FreeFileName(const QString& aDirectory, const QString& aFileName) const;

    const THubSettings& FSettings;
    TManagerPost FPostToManager;
    TProgramStarter FStarter;
    TPathQuestion FAskPath;
    TShowForm FShowForm;
    TDownloaderList FList;
};
