#pragma once

// The program body: what runs before the main window exists and after it has closed.

#include <QString>
#include <QtContainerFwd>

enum class TInstallationMode;

// What taking the single-instance mutex found.
enum class TMutexOutcome { Owned, HeldElsewhere, Failed };
// What the process does about another instance.
enum class TInstanceDecision {
    // The first instance: it also receives the parameters of later starts.
    RunFirst,
    // A further instance started without parameters runs beside the first.
    RunBeside,
    // The parameters go to the running instance and this process ends.
    HandOver,
    // The mutex cannot be used: the process ends quietly.
    Quit
};

[[nodiscard]] TInstanceDecision DecideInstance(TMutexOutcome aOutcome, bool aHasParameters);
// Takes the mutex "CORVALUNEMAINAPPMUTEX" (kept until FreeSingleInstanceMutex) and, for
// HandOver, hands aParameters over before answering.
[[nodiscard]] TInstanceDecision CheckSingleInstance(const QStringList& aParameters);
void FreeSingleInstanceMutex();

// The style a start asks for with aVisualStyleName, the stored "VisualStyleName": trimmed, and
// "Onyx Blue" when empty. The hub's settings take it as the style in force.
[[nodiscard]] QString StartupStyleName(const QString& aVisualStyleName);

// The style asked for by "VisualStyleName" (see StartupStyleName) and the one in use. A style the
// program or the user's "Styles" folder has is scaled for the screen and its palette and style
// sheet applied to the whole application; "Windows", an unknown name or a style file that cannot
// be read keeps Qt's own style.
struct TStartupStyle {
    QString RequestedName;
    QString ActiveName;
};
[[nodiscard]] TStartupStyle ApplyStartupStyle(const QString& aVisualStyleName);

// Which temporary folders go once the message loop has ended.
struct TEndOfRunCleanup {
    bool DeleteTempUserData = false;
    bool DeleteTempCache = false;
};
[[nodiscard]] TEndOfRunCleanup MarkTempFoldersForDeletion(TInstallationMode aMode);

// Set by the main window core when the user asks for a restart, before it closes the main window.
[[nodiscard]] bool RestartRequested();
void SetRestartRequested(bool aValue);

// Runs the whole program; the process's exit code.
[[nodiscard]] int RunProgram(int aArgc, char* aArgv[]);
