#pragma once

#include <cstdint>
#include <memory>
#include <functional>
#include <utility>
#include <vector>

#include <optional>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>

struct xcb_connection_t;

// The root window of aDisplay as an image; null when it could not be read.
[[nodiscard]] QImage ScreenImage(const QString& aDisplay);

// Runs xdotool with aArguments in aEnvironment (its DISPLAY names the server); what it printed,
// or nothing when it failed.
[[nodiscard]] std::optional<QByteArray> Xdotool(const QProcessEnvironment& aEnvironment,
                                                const QStringList& aArguments);
// aWindow's place and size as the X server of aEnvironment has them; null when unknown.
[[nodiscard]] QRect XWindowGeometry(const QProcessEnvironment& aEnvironment, uint32_t aWindow);

// What the settings store of a fresh home holds before the program first runs.
enum class TFreshSettings {
    // The question whether to import another browser's bookmarks was answered: no run is stopped
    // by it at its first web tab.
    ImportQuestionAnswered,
    // Nothing at all, as a new user's home: the program's own window size, the import question.
    Empty,
};

// The environment a program run under test gets: its home, configuration, data, cache and runtime
// folders inside aHome (the runtime folder made private, as the session's is), the X display
// aDisplay, a UTF-8 locale and the debug log of aLoggingRules, with aSettings stored. Nothing when
// the runtime folder cannot be made or the settings not stored.
[[nodiscard]] std::optional<QProcessEnvironment>
ProgramEnvironment(const QString& aHome, const QString& aDisplay,
                   const QString& aLoggingRules = QStringLiteral("corvalune.app.debug=true"),
                   TFreshSettings aSettings = TFreshSettings::ImportQuestionAnswered);

// Stores one integer setting where the program reads its settings at start, in the registry file
// of a home made for ProgramEnvironment, in the instance the runs before it chose; false when it
// could not.
[[nodiscard]] bool StoreProgramSetting(const QString& aHome, const QString& aName, int32_t aValue);

// Makes the folder "downloads" in aHome and stores it as the program's downloads folder, in the
// first instance; its path, empty when it could not.
[[nodiscard]] QString MakeDownloadsFolder(const QString& aHome);

// A private Xvfb on a display number the server picks itself; stopped with the object.
class TXServer {
public:
    TXServer();
    ~TXServer();
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // ":<n>"; empty when the server did not start.
    [[nodiscard]] const QString& Display() const { return FDisplay; }

private:
    QProcess FProcess;
    QString FDisplay;
};

// Watches the top-level windows of an X display: which are mapped under a given title, and closes
// them the way a window manager does (WM_DELETE_WINDOW).
class TXWindowWatcher {
public:
    explicit TXWindowWatcher(const QString& aDisplay);
    ~TXWindowWatcher();
    TXWindowWatcher(const TXWindowWatcher&) = delete;
    TXWindowWatcher& operator=(const TXWindowWatcher&) = delete;

    [[nodiscard]] bool Connected() const { return FConnection != nullptr; }
    // Waits until at least aCount windows titled aTitle (or "<caption> - aTitle") are mapped; those
    // windows, or fewer when aLimitMs passed first (the limit only keeps a broken test from hanging).
    [[nodiscard]] std::vector<uint32_t> WaitForMapped(const QString& aTitle, size_t aCount,
                                                      int aLimitMs = 60000);
    // Waits until at least aCount pop-up windows (menus, drop-downs: windows the window manager is
    // told to leave alone) are mapped; those, or fewer when aLimitMs passed first. Keys sent then
    // reach the newest pop-up, which the program has open.
    [[nodiscard]] std::vector<uint32_t> WaitForPopups(size_t aCount, int aLimitMs = 60000);
    // Waits until aWindow is no longer mapped; false when aLimitMs passed first.
    [[nodiscard]] bool WaitForUnmapped(uint32_t aWindow, int aLimitMs = 60000);
    [[nodiscard]] QString Title(uint32_t aWindow);
    void Close(uint32_t aWindow);
    // Handles the display's events for up to aWaitMs.
    void Drain(int aWaitMs);
    // Called at least every few tenths of a second while a wait of this watcher runs: a program
    // that logs into a pipe nobody empties stops at its next line once the pipe is full.
    void SetIdleWork(std::function<void()> aWork) { FIdleWork = std::move(aWork); }

private:
    // Where events are taken from: only what xcb has queued already, or the connection as well.
    enum class TEventSource { Queued, Connection };
    // Handles every event there is; false when there was none.
    bool HandleEvents(TEventSource aSource);
    // Waits until aMatch holds for at least aCount mapped windows; those, or fewer at aLimitMs.
    template <typename TMatch>
    [[nodiscard]] std::vector<uint32_t> WaitForMappedWhere(size_t aCount, int aLimitMs, TMatch aMatch);
    [[nodiscard]] uint32_t Atom(const char* aName);

    xcb_connection_t* FConnection = nullptr;
    uint32_t FRoot = 0;
    std::vector<uint32_t> FMapped;
    std::function<void()> FIdleWork;
};

// Drags with the left button through the X server's test extension: pressed at aFrom, moved to aTo
// in steps with the watcher draining between them, so that both programs see each move, and
// released after a last move over aTo, so that the target has seen where the drop is. False when
// xdotool failed.
[[nodiscard]] bool DragWithLeftButton(const QProcessEnvironment& aEnvironment, TXWindowWatcher& aWatcher,
                                      const QPoint& aFrom, const QPoint& aTo);
