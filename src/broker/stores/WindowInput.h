#pragma once

#include <optional>

#include <QString>

// Checks of what a window hands the stores' facades from the user or from a file.

// An http or https address with a host: the only kind a feed is fetched from.
[[nodiscard]] bool IsWebAddress(const QString& aURI);
// A bare host name: nothing that would add a login, a path or a query to an address built on it.
[[nodiscard]] bool IsBareHost(const QString& aHost);
// The folder a window chose for an import or export, cleaned: an absolute path to an existing
// folder, without control characters. A relative path would be read against the program's working
// folder, which nobody chose.
[[nodiscard]] std::optional<QString> ChosenFolder(const QString& aPath);
// The same for one existing regular file.
[[nodiscard]] std::optional<QString> ChosenFile(const QString& aPath);
