#pragma once

#include <functional>

#include <QString>

// Where the settings dialogs' message boxes go: the desktop's modal boxes unless a test collects
// them. aError tells an error box from an information box.
using TSettingsBox = std::function<void(bool aError, const QString& aText)>;
