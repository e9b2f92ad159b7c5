#pragma once

#include <optional>

#include <QString>

#include "ftp/FTPSettings.h"

// What an ftp:// address typed, clicked or given on the command line connects to. The user name and
// password come decoded from the address; without a user name the login is anonymous. Port 0 or
// none takes the default port; the path is the folder entered first.
[[nodiscard]] std::optional<TFTPServerSettings> ReadFTPAddress(const QString& aAddress);

// The address as it may be shown, saved or logged: never with the password.
[[nodiscard]] QString ShownFTPAddress(const QString& aAddress);
