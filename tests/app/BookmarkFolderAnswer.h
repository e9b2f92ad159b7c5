#pragma once

#include <functional>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "XServer.h"

// The title of the window Ctrl+D and the star open; Qt names a dialog's window after the program.
inline const QString BookmarkFolderSelectorTitle =
    QStringLiteral("Select the folder for the new bookmark \u2014 Corvalune");

// Answers the bookmark folder selector that Ctrl+D or the star opened in the real program: waits
// for its window and for its folders (aFoldersShown waits for the program's log line "the bookmark
// folder selector shows the folders"), gives it the keyboard and presses aKeys, with the tree
// holding the keyboard: "Return" files the bookmark in the top folder, "Down Return" in the first
// folder under it. Then the keyboard goes back to aMainWindow, as no window manager gives it back.
// True once the selector closed.
[[nodiscard]] inline bool AnswerBookmarkFolderSelector(TXWindowWatcher& aWatcher,
                                                       const QProcessEnvironment& aEnvironment,
                                                       uint32_t aMainWindow,
                                                       const std::function<bool()>& aFoldersShown,
                                                       const QString& aKeys, int aLimitMs) {
    const std::vector<uint32_t> selectors = aWatcher.WaitForMapped(BookmarkFolderSelectorTitle, 1, aLimitMs);
    if (selectors.size() != 1 || !aFoldersShown())
        return false;
    const QString window = QString::number(selectors.front());
    return Xdotool(aEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}) &&
           Xdotool(aEnvironment,
                   QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                       aKeys.split(u' '))
               .has_value() &&
           aWatcher.WaitForUnmapped(selectors.front(), aLimitMs) &&
           Xdotool(aEnvironment,
                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aMainWindow)})
               .has_value();
}
