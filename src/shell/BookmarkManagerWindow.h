#pragma once

#include <functional>

class QWidget;
class TChildForm;

// What the bookmark managers share as windows: how they open and how a failed save is told.

// Opens aManager at four fifths of aParent's screen once aRequestBookmarks asked its store for the
// bookmarks; false when the store could not be asked (nothing to arrange, so nothing is shown) or
// the manager was cancelled.
[[nodiscard]] bool OpenBookmarkManager(TChildForm& aManager, QWidget* aParent,
                                       const std::function<bool()>& aRequestBookmarks);

// Tells that the bookmarks could not be saved; the edits stay, so the user may try again or cancel.
void ShowBookmarkSaveError(TChildForm& aManager);
// Tells the user how reading (aImport) or writing a bookmark file ended.
void ShowBookmarkFileOutcome(TChildForm& aManager, bool aImport, bool aSucceeded);
