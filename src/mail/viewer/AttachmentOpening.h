#pragma once

#include <QString>

struct TShownAttachment;

// A PDF attachment, which the desktop's viewer for PDF shows: the message calls it one (its type
// application/pdf or its name ending ".pdf") and its bytes begin as a PDF file does. Only PDF goes
// to the desktop: a file of another kind the message names could be a program the desktop starts.
[[nodiscard]] bool OpensInDesktopViewer(const TShownAttachment& aAttachment);

// A new empty folder inside this run's folder of files opened from messages, which only the user
// can read and which goes when the program ends; empty when none could be made.
[[nodiscard]] QString NewOpeningFolder();

// Writes aAttachment for the desktop's viewer into a NewOpeningFolder, under its safe name ending ".pdf"
// (aFallback when the message gives none usable); the file's path, empty when it could not be written.
[[nodiscard]] QString WriteAttachmentForViewer(const TShownAttachment& aAttachment, const QString& aFallback);
