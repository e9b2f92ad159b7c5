/*
 * Keeps a dialog's window state and rectangle in the portable configuration file or in the
 * registry, as FSource.PortableMode says. ValueNames turns the dialog's name into five value
 * names, or none when it refuses the name, which ends a read or write before any storage is
 * opened. ReadPlacement and WritePlacement check the numbers, while ReadValues and WriteValues
 * move them, pairing names and values by position.
 */
#include "app/SettingsFormPlacementStore.h"

#include <QRegularExpression>

#include "app/AppLog.h"
#include "broker/settings/SettingsStore.h"
#include "broker/settings/SettingsTable.h"
#include "core/ConfigFile.h"
#include "platform/base/Registry.h"
#include "platform/base/SwallowedError.h"

namespace {

// The main window's own names, which a dialog's values take after the dialog's name.
const char* const PlacementSuffixes[] = {"WindowState", "WindowLeft", "WindowTop", "WindowWidth",
                                         "WindowHeight"};
constexpr qsizetype MaxFormNameLength = 64;

} // namespace

TSettingsFormPlacementStore::TSettingsFormPlacementStore(const TSettingsStore& aStore)
    : FSource(aStore.Source()) {}

TSettingsFormPlacementStore::TSettingsFormPlacementStore(TStartupSettingsSource aSource)
    : FSource(std::move(aSource)) {}

QString TSettingsFormPlacementStore::RegistryKey() {
    return TSettingsStore::ProductKey() + QStringLiteral("FormPlacement\\");
}

// "Find" gives "FindWindowState" to "FindWindowHeight". The result is all five names or an empty
// list: a single clash with a setting refuses the whole dialog.
QStringList TSettingsFormPlacementStore::ValueNames(const QString& aFormName) {
    // Backslashes would name other keys, "=" and line breaks other pairs of the portable file.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z][A-Za-z0-9]*$"));
    // The pattern needs at least one letter, so an empty name is refused too; it would yield the
    // main window's own names.
    if (aFormName.size() > MaxFormNameLength || !allowed.match(aFormName).hasMatch())
        return {};
    QStringList names;
    // The suffix order fixes the value order: ReadPlacement unpacks state, left, top, width and
    // height by position, and WritePlacement lists them the same way.
    for (const char* suffix : PlacementSuffixes) {
        const QString name = aFormName + QLatin1String(suffix);
        // A dialog must never overwrite one of the hub's settings.
        if (FindSetting(name) != nullptr)
            return {};
        names.append(name);
    }
    return names;
}

bool TSettingsFormPlacementStore::ReadPlacement(const QString& aFormName,
                                                TFormPlacementValues& aValues) const {
    const QStringList names = ValueNames(aFormName);
    // Filled locally first, so aValues keeps what the caller put there when the read or the range
    // check fails.
    TValues values {};
    if (names.isEmpty() || !ReadValues(names, values))
        return false;
    const auto [state, left, top, width, height] = values;
    // Left and top are not checked, since a window on a screen left of or above the main one has
    // negative coordinates.
    if (state < 0 || state > 2 || width < 1 || height < 1)
        return false;
    aValues.WindowState = uint8_t(state);
    aValues.WindowRect = QRect(left, top, width, height);
    return true;
}

void TSettingsFormPlacementStore::WritePlacement(const QString& aFormName,
                                                 const TFormPlacementValues& aValues) {
    const QStringList names = ValueNames(aFormName);
    // isValid() is false for a width or height below 1, so no size is saved that ReadPlacement
    // would refuse.
    if (names.isEmpty() || !Writable() || !aValues.WindowRect.isValid())
        return;
    // The size is stored, not right() and bottom(): QRect counts right() as left + width - 1, so
    // left 100 and width 300 would give 399.
    const QRect& r = aValues.WindowRect;
    if (!WriteValues(names, {aValues.WindowState, r.left(), r.top(), r.width(), r.height()}))
        qCWarning(lcCorvalune).noquote() << "settings: the placement of" << aFormName << "was not saved";
}

bool TSettingsFormPlacementStore::ReadValues(const QStringList& aNames, TValues& aValues) const {
    if (FSource.PortableMode) {
        TConfigFile file;
        if (FSource.ConfigFile.isEmpty() || !file.LoadFromFile(FSource.ConfigFile))
            return false;
        for (qsizetype i = 0; i < aNames.size(); ++i) {
            bool ok = false;
            // A missing value falls back to an empty string, which toInt rejects, so one gap fails
            // the whole placement.
            aValues[size_t(i)] = file.ReadString(aNames[i], QString()).toInt(&ok);
            if (!ok)
                return false;
        }
        return true;
    }
    plat::TRegistry registry(FSource.RegistryFile);
    if (FSource.RegistryFile.isEmpty() || !registry.OpenKeyReadOnly(RegistryKey()))
        return false;
    for (qsizetype i = 0; i < aNames.size(); ++i) {
        const std::optional<int32_t> value = registry.ReadInteger(aNames[i]);
        if (!value)
            return false;
        aValues[size_t(i)] = *value;
    }
    return true;
}

bool TSettingsFormPlacementStore::WriteValues(const QStringList& aNames, const TValues& aValues) const {
    if (FSource.PortableMode) {
        if (FSource.ConfigFile.isEmpty())
            return false;
        // The file is written whole: every other pair stays as it was, the hub's settings included.
        TConfigFile previous;
        // A file that does not exist yet is no error: previous then has no pairs and the new file
        // gets just the placement.
        static_cast<void>(previous.LoadFromFile(FSource.ConfigFile));
        TConfigFile file;
        QStringList kept;
        for (const QString& name : previous.Names()) {
            // The old placement is dropped because it is written anew below. Names are compared
            // without case, so a pair that occurs twice is copied once.
            if (aNames.contains(name, Qt::CaseInsensitive) || kept.contains(name, Qt::CaseInsensitive))
                continue;
            kept.append(name);
            file.WriteString(name, previous.ReadString(name, QString()));
        }
        for (qsizetype i = 0; i < aNames.size(); ++i)
            file.WriteInteger(aNames[i], aValues[size_t(i)]);
        return file.SaveToFile(FSource.ConfigFile);
    }
    plat::TRegistry registry(FSource.RegistryFile);
    if (FSource.RegistryFile.isEmpty() || !registry.OpenKey(RegistryKey(), true))
        return false;
    for (qsizetype i = 0; i < aNames.size(); ++i) {
        if (!registry.WriteInteger(aNames[i], aValues[size_t(i)]))
            return false;
    }
    // WritePlacement logs its warning when the flush fails, even if each value was written.
    return registry.Flush();
}
