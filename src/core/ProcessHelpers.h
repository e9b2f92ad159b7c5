#pragma once

// Routines shared by windows and workers: finding and ending processes, the program registered for
// a URL scheme, handing an address to an external download manager, file-dialog filters, icon
// sizes and a few small converters. None of them throws.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include <QString>
#include <QStringList>

#include "core/tables/ExtensionContentTypes.h"

// Processes, read from /proc. Ids are process ids; 0 means none.

// The first process (in ascending id order) whose executable's file name equals aName, letter
// case aside, and, unless aParent is 0, whose parent is aParent. 0 for an empty name or none.
[[nodiscard]] uint32_t FindProcessByExeName(const QString& aName, uint32_t aParent);
// Ends the process at once. Only a process of this user (the same real user id) is ended; false
// for 0, for an id that is no process, for another user's process and when the signal fails.
[[nodiscard]] bool TerminateProcessById(uint32_t aId);
// Ends the process of that executable name that is a direct child of this process; never another
// instance's or another user's process.
[[nodiscard]] bool KillChildProcessByName(const QString& aName);
// True for 0. False for an id that is no process or one that has ended but was not yet reaped.
[[nodiscard]] bool IsProcessRunning(uint32_t aId);

// Starts a program with an argument vector, never through a shell; the process's own starter
// detaches it (QProcess::startDetached).
using TProgramStarter = std::function<bool(const QString& aProgram, const QStringList& aArguments)>;
[[nodiscard]] TProgramStarter DetachedProgramStarter();

// Where the program registered for a URL scheme is looked up: the desktop's default application
// for "x-scheme-handler/<scheme>" and its desktop entry.
struct TURLHandlerLookup {
    // The desktop entry id ("firefox.desktop") of the default application of a MIME type; empty
    // for none. The process's own asks `xdg-mime query default`.
    std::function<QString(const QString& aMimeType)> DefaultDesktopId;
    // The "applications" folders searched for the entry, first match wins.
    QStringList ApplicationFolders;
    // The full path of a program named without a folder; empty when it is not on the search path.
    std::function<QString(const QString& aProgram)> FindExecutable;

    [[nodiscard]] static TURLHandlerLookup FromProcess();
};

// Whether a program is registered for the URL scheme aScheme ("irc", "mailto"); aPath gets the
// program's full path (or its bare name when not found on the search path), empty when there is
// none. True only when that program file exists.
[[nodiscard]] bool FindURLProtocolHandler(const QString& aScheme, QString& aPath,
                                          const TURLHandlerLookup& aLookup);
[[nodiscard]] bool FindURLProtocolHandler(const QString& aScheme, QString& aPath);
// The program and arguments that open aURL with the program registered for its scheme, the address
// always one argument of its own; nothing when no program is registered.
[[nodiscard]] std::optional<QStringList> URLProtocolHandlerCommand(const QString& aURL,
                                                                   const TURLHandlerLookup& aLookup);
// Starts the registered program for aURL; false when there is none or it did not start.
[[nodiscard]] bool StartURLProtocolHandler(const QString& aURL, const TURLHandlerLookup& aLookup,
                                           const TProgramStarter& aStarter);

// The parameter template proposed for an external download manager by its executable's file name
// (letter case aside); "%s" stands for the address.
[[nodiscard]] QString GetDownloaderCommandLine(const QString& aExeName);
// The arguments of a download manager's parameter template for aURL: the template is split at
// blanks (double quotes group and are removed), then "%s" in an argument becomes the address and
// "%%" a percent sign. Nothing for an address that is not http, https or ftp, and for a template
// with any other "%" sequence or more than one "%s", as a format with one argument would reject.
[[nodiscard]] std::optional<QStringList> DownloaderArguments(const QString& aParameters, const QString& aURL);
// Hands aURL to the download manager aExecutable; false when the program does not exist, the
// address or the template is refused, or the program did not start.
[[nodiscard]] bool StartExternalDownloader(const QString& aExecutable, const QString& aParameters,
                                           const QString& aURL, const TProgramStarter& aStarter);

// The filter of the file dialog ("description|*.a;*.b") for one accept filter of a page's file
// input: a description with patterns, an extension (".png") or a media type ("image/png",
// "image/*"). aLangCode is the current interface language's primary language (9 English), which
// puts the extension or subtype before its word; other languages put it after.
[[nodiscard]] QString BuildFileDialogFilter(const QString& aAcceptFilter, int32_t aLangCode,
                                            TSystemFileTypes aSystem = TSystemFileTypes::Consult);

// Icon sizes written "16x16" (the "x" in any case, the height ending at the next blank). False,
// with both 0, unless both sizes are whole numbers above 0.
[[nodiscard]] bool ParseSizeWxH(const QString& aText, int32_t& aWidth, int32_t& aHeight);

// One translated line, ended by CR LF, per listed bit of a Chromium certificate status's low
// 16 bits; "Unknown certificate error" when none is set.
[[nodiscard]] QString CertStatusToText(uint32_t aFlags);

enum class TCefWebRTCHandlingPolicy {
    hpDefault,
    hpDefaultPublicAndPrivateInterfaces,
    hpDefaultPublicInterfaceOnly,
    hpDisableNonProxiedUDP
};
// 1, 2 and 3 as listed, anything else hpDefault.
[[nodiscard]] TCefWebRTCHandlingPolicy IntToWebRTCIPHandlingPolicy(int32_t aValue);

// The default icon set for a screen of that many dots per inch: "Fugue" up to 96, "FatCow" above.
[[nodiscard]] QString GetIconSetName(int32_t aDotsPerInch);

// The unsigned little-endian 24-bit value of the three bytes at aPosition; 0 when they are not
// all inside the buffer.
[[nodiscard]] uint32_t Read24BitSample(std::span<const uint8_t> aBuffer, int64_t aPosition);
