#pragma once

#include <cstdint>

#include <QString>

#include "shell/settings/SettingsBox.h"

class QWidget;
class TEngineSettingsAccess;

// Adds or changes one entry of the hub's content-type action list through the content-type editor,
// which writes into the hub at once. Made for one use by the "Mime types" page.
class TContentTypeEditorFormLauncher {
public:
    TContentTypeEditorFormLauncher(TEngineSettingsAccess* aDownloadManager, QWidget* aParent);

    // The editor, empty with the action "Default"; true when a new entry was stored.
    [[nodiscard]] bool CreateContentType();
    // The editor filled with entry idx; false, showing nothing, when the hub has no such entry.
    [[nodiscard]] bool EditContentType(int32_t idx);
    // The editor's OK: the hub's answer.
    [[nodiscard]] bool SaveContentType(const QString& aName, int32_t aAction);
    // After an edit: the name differs from the one the editor opened with.
    [[nodiscard]] bool NameChanged() const { return FNameChanged; }
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }

private:
    [[nodiscard]] bool Show(const QString& aName, int32_t aAction);

    TEngineSettingsAccess* FDownloadManager;
    QWidget* FParent;
    TSettingsBox FBox;
    int32_t Fidx = -1;
    bool FIsEditting = false;
    bool FNameChanged = false;
};
