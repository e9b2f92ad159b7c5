#pragma once

// Thin routines over the system: names of the machine and the user, trash and renaming for the
// local file explorer, files written whole or not at all, special folders, locale facts, new GUIDs, paper
// sizes and the decoder of the program's scrambled string constants. None raises; failures are an empty text
// or false.

#include <cstdint>

#include <QByteArray>
#include <QLocale>
#include <QString>

// The host name; empty on failure.
[[nodiscard]] QString GetLocalComputerName();
// The login name of the effective user, else $USER; "Unknown" when neither is known.
[[nodiscard]] QString GetLoggedOnUserName();

// Moves the file or folder to the freedesktop trash, from where the user can restore it.
[[nodiscard]] bool DeleteToRecycleBin(const QString& aPath);
// Renames a file or folder; never replaces an existing aNewPath.
[[nodiscard]] bool ShellRenameFile(const QString& aOldPath, const QString& aNewPath);
// Writes aBytes to a file beside aFileName and puts it in its place only once all of them were
// written, so that a failure leaves the earlier file as it was.
[[nodiscard]] bool WriteFileWhole(const QString& aFileName, const QByteArray& aBytes);

// A new random GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
[[nodiscard]] QString NewGUIDString();

// Special folders: absolute paths without a trailing separator, not created here; empty when the
// system does not know them.
[[nodiscard]] QString GetLocalAppDataFolder();
[[nodiscard]] QString GetRoamingAppDataFolder();
// The user's private runtime folder ($XDG_RUNTIME_DIR, else one Qt makes with mode 0700).
[[nodiscard]] QString GetRuntimeFolder();
[[nodiscard]] QString GetProgramFilesFolder();
[[nodiscard]] QString GetMyPicturesFolder();
[[nodiscard]] QString GetDocumentsFolder();

// The code page of the system's 8-bit text, which on Linux is always UTF-8 (65001).
[[nodiscard]] uint16_t GetDefaultAnsiCodePage();
// False only for the US customary system, as the Windows measure setting "1".
[[nodiscard]] bool LocaleUsesMetric(const QLocale& aLocale = QLocale::system());

// Width and height in millimetres, portrait, of a paper code of the print set-up; 0 and 0 for an
// unknown code.
void GetPaperSizeMM(int32_t aPaperCode, int32_t& aWidth, int32_t& aHeight);

// Turns a scrambled constant (hexadecimal, four digits per character) into its text. False, with
// aResult empty, when the text is empty or is not such hexadecimal.
[[nodiscard]] bool DecodeHiddenString(const QString& aText, QString& aResult);
