#pragma once

#include <QString>

// The header list's sender: "name" <address> when the article gives both, else the one it gives.
[[nodiscard]] QString NewsSenderText(const QString& aName, const QString& aAddress);
