#pragma once

#include <QStringList>

// The host lists a new settings file starts with, and the order host lists are kept in.

// Sorts with the case-insensitive comparison the host lists use.
void SortHostList(QStringList& aHosts);
// 423 advertisement servers, sorted.
[[nodiscard]] QStringList DefaultAdBlockHosts();
// 211 domains whose cookies are refused, sorted.
[[nodiscard]] QStringList DefaultCookieBlockHosts();
