/*
 * Wraps Qt's widget, desktop, screen and style services in free functions that keep no state of
 * their own. The message boxes share one modal routine, and ShellOpen chooses between starting a
 * process and handing the target to the desktop. The cursor, resolution and style size queries
 * first check that a screen or a widget application exists and return an empty result otherwise.
 */
#include "platform/gui/GuiHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPoint>
#include <QProcess>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QUrl>

namespace {

// exec() runs a nested event loop: timers and other events of the GUI thread are handled before
// this returns, so a caller's state may have changed by then.
QMessageBox::StandardButton RunBox(QWidget* aOwner, QMessageBox::Icon aIcon, const QString& aCaption,
                                   const QString& aText, QMessageBox::StandardButtons aButtons) {
    QMessageBox box(aIcon, aCaption, aText, aButtons, aOwner);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A box with OK alone needs no such call, because Qt takes a sole button as the escape button.
    if (aButtons.testFlag(QMessageBox::No))
        box.setEscapeButton(QMessageBox::No);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A bare program name fails the absolute test, so it is not started from the working directory.
// isFile keeps out directories, which usually carry the execute permission too.
bool IsExecutableFile(const QString& aPath) {
    const QFileInfo info(aPath);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

bool OpenWithDesktop(const QString& aTarget) {
    const QFileInfo info(aTarget);
    // An absolute path counts as a file even if nothing exists there, and a relative one only if
    // it exists. Other text is read as an address, where a bare host name gets a scheme added.
    const QUrl url = info.isAbsolute() || info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath())
                                                        : QUrl::fromUserInput(aTarget);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace

void ShowErrorMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText) {
    RunBox(aOwner, QMessageBox::Critical, aCaption, aText, QMessageBox::Ok);
}

void ShowInfoMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText) {
    RunBox(aOwner, QMessageBox::Information, aCaption, aText, QMessageBox::Ok);
}

void ShowWarningMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText) {
    RunBox(aOwner, QMessageBox::Warning, aCaption, aText, QMessageBox::Ok);
}

bool ShowYesNoMessageBox(QWidget* aOwner, const QString& aCaption, const QString& aText) {
    return RunBox(aOwner, QMessageBox::Question, aCaption, aText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool ShellOpen(QWidget* /*aOwner*/, const QString& aFile, const QString& aParameters) {
    if (aFile.isEmpty() && aParameters.isEmpty())
        return false;
    if (aFile.isEmpty())
        return OpenWithDesktop(aParameters);
    // A program gets its parameters as separate arguments, so no text in them can reach a shell.
    if (IsExecutableFile(aFile))
        return QProcess::startDetached(aFile, QProcess::splitCommand(aParameters));
    // A document opens in its handler, which takes no parameters from here.
    return OpenWithDesktop(aFile);
}

bool GetCursorScreenPos(QPoint& aPoint) {
    aPoint = QPoint();
    if (QGuiApplication::primaryScreen() == nullptr)
        return false;
    aPoint = QCursor::pos();
    return true;
}

int32_t GetScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The cast cuts the fraction off: 96.6 becomes 96.
    return screen != nullptr ? static_cast<int32_t>(screen->logicalDotsPerInchY()) : 0;
}

void ListFontFamilies(QStringList& aList) {
    aList.clear();
    for (const QString& family : QFontDatabase::families()) {
        if (!aList.isEmpty() && aList.constLast().compare(family, Qt::CaseInsensitive) == 0)
            continue;
        aList.append(family);
    }
    // This order is case-sensitive: "Zeta" comes before "alpha".
    aList.sort();
}

// The cast tells a widget application from a plain QGuiApplication or QCoreApplication, and as the
// first operand it keeps style() from being called without one.
bool UseThemedStyle() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
           QApplication::style() != nullptr;
}

// Without a style this gives a default QSize, which is (-1, -1) and not (0, 0); isEmpty() is true
// for it. The two menu sizes do the same.
QSize GetScrollBarSize() {
    if (!UseThemedStyle())
        return {};
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {extent, extent};
}

QSize GetMenuCheckSize() {
    if (!UseThemedStyle())
        return {};
    const QStyle* style = QApplication::style();
    return {style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight)};
}

QSize GetMenuRadioSize() {
    if (!UseThemedStyle())
        return {};
    const QStyle* style = QApplication::style();
    return {style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
            style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)};
}
