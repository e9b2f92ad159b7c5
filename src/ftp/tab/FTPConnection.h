#pragma once

#include "ftp/FTPSettings.h"

class TFTPBookmark;

// What the FTP worker connects with, taken from a bookmark's settings.
[[nodiscard]] TFTPServerSettings ServerSettingsOf(const TFTPBookmark& aBookmark);
// The settings an address or a connection gave, as a bookmark's: the rest keeps its defaults.
void TakeServerSettings(TFTPBookmark& aBookmark, const TFTPServerSettings& aSettings);
