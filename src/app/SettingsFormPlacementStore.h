#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringList>

#include "core/StartupSettings.h"
#include "ui/FormPlacementStore.h"

class TSettingsStore;

// The dialogs' placements kept where the hub keeps its settings: in the registry file under
// "\Software\Corvalune\FormPlacement\" in an installed copy, in "settings.cfg" in a portable one.
// A dialog's values take the main window's names after the dialog's name ("DoubleInputBoxWindowLeft",
// ...WindowTop, ...WindowWidth, ...WindowHeight, ...WindowState), outside the hub's rotating
// instances, so that the hub's own saves keep them. A read-only portable copy writes nothing.
// Dialog names are a letter followed by letters and digits; any other name, or one that would make
// a name of the hub's settings, is neither read nor written. GUI thread.
class TSettingsFormPlacementStore : public TFormPlacementStore {
public:
    // Reads and writes the files aStore reads and writes.
    explicit TSettingsFormPlacementStore(const TSettingsStore& aStore);
    explicit TSettingsFormPlacementStore(TStartupSettingsSource aSource);
    ~TSettingsFormPlacementStore() override = default;

    // False also when a value is missing, of another kind, or makes no window (a size below 1, a
    // state other than 0, 1 or 2).
    [[nodiscard]] bool ReadPlacement(const QString& aFormName, TFormPlacementValues& aValues) const override;
    void WritePlacement(const QString& aFormName, const TFormPlacementValues& aValues) override;

    // The value names of a dialog's placement, in the order state, left, top, width, height; empty
    // for a name that cannot be kept.
    [[nodiscard]] static QStringList ValueNames(const QString& aFormName);
    [[nodiscard]] static QString RegistryKey();

private:
    [[nodiscard]] bool Writable() const { return !FSource.PortableMode || FSource.DataFolderWritable; }
    using TValues = std::array<int32_t, 5>;
    [[nodiscard]] bool ReadValues(const QStringList& aNames, TValues& aValues) const;
    [[nodiscard]] bool WriteValues(const QStringList& aNames, const TValues& aValues) const;

    TStartupSettingsSource FSource;
};
