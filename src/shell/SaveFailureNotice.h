#pragma once

class QString;
class QWidget;

// Tells the user that a file could not be saved: a box over aOwner titled aCaption naming the file
// and, where the system gives one, why (no such folder, no right to write there). GUI thread.
void TellSaveFailed(QWidget* aOwner, const QString& aCaption, const QString& aFileName);
