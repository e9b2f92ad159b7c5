#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>

#include <QList>
#include <QSet>
#include <QString>

#include "platform/cef/CefAppSettings.h"
#include "platform/cef/CefTypes.h"
#include "platform/cef/CefValueTypes.h"
#include "platform/cef/FileVersion.h"
#include "platform/cef/RuntimeFiles.h"

class QWebEngineProfile;

namespace plat {

class TCefCacheDeleter;

// The process's one Chromium application object, on Qt WebEngine. The start-up code creates it
// first thing, sets its settings and calls StartMainProcess, which checks the runtime's files,
// deletes the cache when asked, hands the switches to the runtime and makes the profile that
// every browser of the program uses (or leaves that to StartBrowserContext). Qt WebEngine runs its
// sub-processes from its own helper executable, so a start of this program as a Chromium sub-process goes no
// further. A failed start is reported by Status, by StartError and in the log, and the program goes on
// without Chromium.
class TCefApplicationCore {
public:
    // The Chromium version assumed until the runtime reports its own.
    static constexpr TFileVersionInfo DefaultChromeVersion {79, 0, 3945, 88};

    explicit TCefApplicationCore(TCefProcessType aProcessType,
                                 TCefRuntimeFiles aFiles = TCefRuntimeFiles::FromEnvironment());
    // Empties GlobalCEFApp first, then shuts the runtime down.
    ~TCefApplicationCore();
    TCefApplicationCore(const TCefApplicationCore&) = delete;
    TCefApplicationCore& operator=(const TCefApplicationCore&) = delete;

    // What Qt requires before the application object of Qt exists; call it before QApplication.
    // aHardwareDrawing as the settings' GPU switch: pages drawn in software need no OpenGL at all,
    // so their views draw in software too and OpenGL is not loaded at start.
    static void PrepareProcess(bool aHardwareDrawing = true);

    // Written before StartMainProcess only.
    [[nodiscard]] TCefAppSettings& Settings() { return FSettings; }
    [[nodiscard]] const TCefAppSettings& Settings() const { return FSettings; }

    // True in the browser process once the runtime has started; false in a sub-process, after a
    // failed start and for any call but the first.
    [[nodiscard]] bool StartMainProcess();
    // Makes StartMainProcess leave the profile, whose creation is the runtime's heavy start, to
    // StartBrowserContext, so that a window can be shown first. Before StartMainProcess only.
    void DeferBrowserContext() { FDeferContext = true; }
    // After a StartMainProcess that deferred it: makes the profile and reports the context
    // initialised. False when the runtime is not initialised or the profile exists already.
    bool StartBrowserContext();
    // Ends the runtime's use by this object: the profile goes. Only once it is initialised.
    void ShutDown();
    // The languages every browser asks for from now on, for settings that are read after the
    // runtime has started; an empty list keeps the current one.
    void SetAcceptLanguageList(const QString& aList);

    [[nodiscard]] TCefAplicationStatus Status() const { return FStatus; }
    [[nodiscard]] TCefProcessType ProcessType() const { return FProcessType; }
    [[nodiscard]] bool LibLoaded() const { return FLibLoaded; }
    // The files the checks missed, one per line.
    [[nodiscard]] const QString& MissingLibFiles() const { return FMissingLibFiles; }
    // Why the start failed; empty when it did not.
    [[nodiscard]] const QString& StartError() const { return FStartError; }
    [[nodiscard]] bool GlobalContextInitialized() const { return FGlobalContextInitialized; }
    [[nodiscard]] const TCefRuntimeFiles& RuntimeFiles() const { return FFiles; }

    // The Chromium version the runtime reports once loaded; DefaultChromeVersion before.
    [[nodiscard]] const TFileVersionInfo& ChromeVersionInfo() const { return FChromeVersion; }
    [[nodiscard]] uint16_t ChromeMajorVer() const { return FChromeVersion.MajorVer; }
    [[nodiscard]] uint16_t ChromeMinorVer() const { return FChromeVersion.MinorVer; }
    [[nodiscard]] uint16_t ChromeRelease() const { return FChromeVersion.Release; }
    [[nodiscard]] uint16_t ChromeBuild() const { return FChromeVersion.Build; }
    [[nodiscard]] QString ChromeVersion() const { return FormatFileVersion(FChromeVersion); }
    // The version of the runtime library (Qt WebEngine) in use, four numbers.
    [[nodiscard]] QString LibCefVersion() const;

    // The profile of the program's browsers; nullptr until the runtime is initialised. It keeps its
    // data in the Cache folder, or in memory when that is empty.
    [[nodiscard]] QWebEngineProfile* Profile() const { return FProfile.get(); }
    // The runtime's helper processes running as children of this process.
    [[nodiscard]] int ChildProcessesCount() const;
    // The resident memory of this process and those helpers, in bytes.
    [[nodiscard]] uint64_t UsedMemory() const;
    // The system's physical memory, in bytes, and the part in use in percent; 0 when unknown.
    [[nodiscard]] uint64_t TotalSystemMemory() const;
    [[nodiscard]] uint64_t AvailableSystemMemory() const;
    [[nodiscard]] uint32_t SystemMemoryLoad() const;

    // Raised on this object's thread once the profile is ready, after StartMainProcess returned.
    std::function<void()> OnContextInitialized;
    // Raised on the GUI thread once for each render process that comes to serve a page of the
    // program; Qt passes the process nothing, so the list is empty.
    std::function<void(const ICefListValue&)> OnRenderProcessThreadCreated;
    // A page's render process, as its browser sees it.
    void Internal_OnRenderProcessThreadCreated(int64_t aProcessId);

private:
    [[nodiscard]] QList<pid_t> HelperChildren() const;
    [[nodiscard]] bool CheckCEFBinaries();
    [[nodiscard]] bool LoadLibCef();
    [[nodiscard]] bool InitializeLibrary();
    void CreateProfile();
    void ContextInitialized();
    void ReportStartError(TCefAplicationStatus aStatus, const QString& aText);

    TCefProcessType FProcessType;
    TCefRuntimeFiles FFiles;
    TCefAppSettings FSettings;
    TCefAplicationStatus FStatus {TCefAplicationStatus::asLoading};
    bool FLibLoaded {false};
    bool FGlobalContextInitialized {false};
    bool FDeferContext {false};
    QString FMissingLibFiles;
    QString FStartError;
    TFileVersionInfo FChromeVersion {DefaultChromeVersion};
    std::unique_ptr<TCefCacheDeleter> FCacheDeleter;
    std::unique_ptr<QWebEngineProfile> FProfile;
    QSet<int64_t> FRenderProcesses;
};

// The process's object; nullptr before one exists and once it is being destroyed.
[[nodiscard]] TCefApplicationCore* GlobalCEFApp();

} // namespace plat
