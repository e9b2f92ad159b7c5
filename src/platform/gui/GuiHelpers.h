#pragma once

// Thin routines over the desktop: top-most message boxes, opening files and addresses, the cursor,
// the screen, the installed fonts and the sizes of the active style. None raises; failures are
// false, 0 or an empty result. All run on the GUI thread.

#include <cstdint>

#include <QtContainerFwd>

class QPoint;
class QSize;
class QString;

class QWidget;

// Modal boxes that stay above other windows; aOwner may be nullptr.
void ShowErrorMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText);
void ShowInfoMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText);
void ShowWarningMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText);
// True when the user chose Yes; closing the box counts as No.
[[nodiscard]] bool ShowYesNoMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText);

// Opens aFile the way the desktop opens it: an executable file is started with aParameters split
// into an argument vector (never through a shell), anything else goes to the desktop's handler
// for its type or scheme. Only aParameters given: they are opened as the file. False when both are
// empty or nothing could be started.
[[nodiscard]] bool ShellOpen(QWidget* aOwner, const QString& aFile, const QString& aParameters);

// The mouse position in screen coordinates; false and (0, 0) when there is no screen.
[[nodiscard]] bool GetCursorScreenPos(QPoint& aPoint);
// The primary screen's logical dots per inch (Qt has already scaled for the screen); 0 without one.
[[nodiscard]] int32_t GetScreenPixelsPerInch();
// The installed font families, sorted, each name once regardless of letter case.
void ListFontFamilies(QStringList& aList);
// Whether a style draws the controls; Qt's own style always does once the application exists.
[[nodiscard]] bool UseThemedStyle();
// The active style's scroll bar thickness as width and height; check and radio indicator sizes.
[[nodiscard]] QSize GetScrollBarSize();
[[nodiscard]] QSize GetMenuCheckSize();
[[nodiscard]] QSize GetMenuRadioSize();
