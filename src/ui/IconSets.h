#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// The icon sets of the data folder's "ImgResources": one folder per set holding "001.png" to
// "216.png". The built-in sets "Fugue" and "FatCow" can be neither renamed, deleted nor changed,
// and no set takes their names. Names typed by the user are sanitised before they reach the file
// system, and a set is deleted without following the links it holds.
class TIconSets {
public:
    static constexpr int32_t IconCount = 216;

    // aDataFolder ends with "/".
    explicit TIconSets(const QString& aDataFolder);

    [[nodiscard]] QString Folder() const;
    [[nodiscard]] QString SetFolder(const QString& aSetName) const;
    // "012.png" in the set's folder.
    [[nodiscard]] QString IconPath(const QString& aSetName, int32_t aIconNumber) const;
    // The sets, sorted without regard to case.
    [[nodiscard]] QStringList List() const;
    [[nodiscard]] bool Exists(const QString& aSetName) const;
    [[nodiscard]] static bool IsBuiltIn(const QString& aSetName);

    // The name of the new set; empty when the name is not usable or taken.
    [[nodiscard]] QString Create(const QString& aName) const;
    // The new name; empty when either name is built-in or not usable, they are the same, or the new
    // one is taken.
    [[nodiscard]] QString Rename(const QString& aOldName, const QString& aNewName) const;
    // Neither a built-in set nor aSetInUse goes.
    [[nodiscard]] bool Delete(const QString& aSetName, const QString& aSetInUse) const;
    // Replaces one icon of a set that is not built-in by a PNG file.
    [[nodiscard]] bool ImportIcon(const QString& aSetName, int32_t aIconNumber,
                                  const QString& aSourceFile) const;
    // Copies one icon out; an existing aTargetFile is replaced only with aReplace.
    [[nodiscard]] bool ExportIcon(const QString& aSetName, int32_t aIconNumber, const QString& aTargetFile,
                                  bool aReplace) const;

    // A name typed for a set, trimmed and cleaned, without leading dots; empty when nothing usable
    // is left.
    [[nodiscard]] static QString CleanName(const QString& aName);
    // The number of an icon file name such as "012.png": exactly three characters of an optional
    // sign or digit followed by digits, in 1 .. 216; -1 for any other name.
    [[nodiscard]] static int32_t IconNumberOf(const QString& aFileName);

private:
    [[nodiscard]] bool NameTaken(const QString& aName) const;

    QString FDataFolder;
};
