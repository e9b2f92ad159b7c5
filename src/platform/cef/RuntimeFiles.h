#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

namespace plat {

// Where the Chromium runtime (Qt WebEngine) finds its helper process, resources and locales, and
// the checks that they are there. Each check appends what it misses to aMissing, one name per line.
struct TCefRuntimeFiles {
    QString HelperProcess;
    QString ResourcesDir;
    QString LocalesDir;

    // The places the runtime itself uses: its environment variables (QTWEBENGINEPROCESS_PATH,
    // QTWEBENGINE_RESOURCES_PATH, QTWEBENGINE_LOCALES_PATH), else Qt's installation folders.
    [[nodiscard]] static TCefRuntimeFiles FromEnvironment();
};

// The locales checked when none are named.
[[nodiscard]] QStringList DefaultRequiredLocales();
// Splits a list of codes at commas and blanks; a double-quoted item may hold blanks.
[[nodiscard]] QStringList SplitLocaleCodes(const QString& aCodes);

// An existing, executable file; an empty path misses it by name.
[[nodiscard]] bool CheckSubprocessPath(const QString& aPath, QString& aMissing);
[[nodiscard]] bool CheckResources(const QString& aFolder, QString& aMissing, bool aCheckDevTools);
// aRequired: codes as SplitLocaleCodes reads them; empty checks DefaultRequiredLocales.
[[nodiscard]] bool CheckLocales(const QString& aFolder, QString& aMissing, const QString& aRequired);
// True unless a non-empty entry is no existing file.
[[nodiscard]] bool CheckFilesExist(const QStringList& aFiles, QString& aMissing);

// The machine an ELF file is built for (e_machine); false when aFile is no readable ELF file.
[[nodiscard]] bool GetELFMachine(const QString& aFile, uint16_t& aMachine);
// The machine of this program.
[[nodiscard]] uint16_t OwnELFMachine();

} // namespace plat
