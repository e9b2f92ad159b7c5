#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class TDownloadManager;

// What the user picked to install: an .aff and .dic pair of one name, or one ZIP archive of pairs.
struct TDictionaryChoice {
    QString AffPath;
    QString DicPath;
    QString ZipPath;

    [[nodiscard]] bool IsPair() const { return !AffPath.isEmpty() && !DicPath.isEmpty(); }
    [[nodiscard]] bool IsZip() const { return !ZipPath.isEmpty(); }
    [[nodiscard]] bool IsValid() const { return IsPair() || IsZip(); }
};
// The choice the picked files make; empty (not valid) for anything else, such as a pair of two
// names, a lone half, several archives or other files.
[[nodiscard]] TDictionaryChoice ReadDictionaryChoice(const QStringList& aFiles);

// The dialog that adds a language to the spell checker from dictionary files on this computer:
// OK copies the pair (or the archive's pairs) into the user's dictionaries folder, where the checker
// finds them, and closes; a failure is said and the dialog stays. Nothing is downloaded or run.
class TAddDictionaryFrm : public QDialog {
    Q_OBJECT

public:
    TAddDictionaryFrm(const QString& aFolder, QWidget* aParent = nullptr);

    // As if the user had picked these files.
    void SetFiles(const QStringList& aFiles);
    // The languages installed by OK.
    [[nodiscard]] const QStringList& Languages() const { return FLanguages; }

    void accept() override;

protected:
    // Where its controls are, in the debug log, for the program tests.
    void showEvent(QShowEvent* aEvent) override;

private:
    void PickFiles();

    QString FFolder;
    TDictionaryChoice FChoice;
    QStringList FLanguages;
    QLabel* FFilesLbl = nullptr;
    QPushButton* FOkBtn = nullptr;
};

// Shows the dialog over aParent; true when a language was added, after which the checker looks for
// its dictionaries again. The entry of the mail and news tabs' menus.
bool ExecuteAddDictionaryDialog(QWidget* aParent, TDownloadManager& aHub);
