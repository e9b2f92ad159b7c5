#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include "ui/ChildForm.h"
#include "ui/ListBoxEx.h"

class TDomainEditorLauncher;
class THubAccess;

// The modal editor of a list of domains (the hub's cookie-block or cookie-allow list). It works on
// a copy: the caller's list is replaced only when the user leaves with OK (TDomainEditorLauncher).
// Exchange files are plain text, one domain per line ending in CR LF, written in UTF-8 without a
// byte-order mark and read in UTF-8 or, after a byte-order mark, UTF-16.
class TDomainEditorFrm : public TChildForm {
    Q_OBJECT

public:
    explicit TDomainEditorFrm(QWidget* aParent = nullptr);

    void AfterConstruction() override;
    // The hub (observed, may be null): its downloads folder is where exports start.
    void SetDownloadManagerObj(THubAccess* aValue) { FDownloadManagerObj = aValue; }
    void SetLauncher(TDomainEditorLauncher* aValue) { FLauncher = aValue; }
    void UpdateTranslation() override;

    void AddDomains(const QStringList& aDomains);
    [[nodiscard]] QStringList Domains() const;

    // A typed domain: lower case, trimmed, without leading and trailing dots; valid when something
    // with an inner dot is left. aText becomes the normalised text.
    [[nodiscard]] static bool NormalizeDomain(QString& aText);
    // What the add and edit buttons do with a typed answer; false when it was invalid or listed.
    bool AddDomain(const QString& aTyped);
    bool EditDomain(int aRow, const QString& aTyped);
    void RemoveSelected();
    void Clear();
    // Merges the file's lines (lower case, trimmed, leading dots removed, duplicates dropped) into
    // the list; false when the file cannot be read.
    bool ImportFromFile(const QString& aFileName);
    // Writes the list in the exchange format, replacing the file; false when it cannot be written.
    [[nodiscard]] bool ExportToFile(const QString& aFileName) const;
    // Reads an exchange file's lines: CR, LF and CR LF end a line.
    [[nodiscard]] static bool ReadDomainFile(const QString& aFileName, QStringList& aLines);

    [[nodiscard]] TListBoxEx* DomainList() const { return FDomainLb; }
    [[nodiscard]] QToolButton* RemoveButton() const { return FRemoveBtn; }
    [[nodiscard]] QToolButton* EditButton() const { return FEditBtn; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateComponents();
    void LoadImages();
    void UpdateControls();
    [[nodiscard]] bool Listed(const QString& aDomain, int aExceptRow = -1) const;
    void AddBtnClick();
    void EditBtnClick();
    void ImportFileBtnClick();
    void ExportFileBtnClick();
    void OkBtnClick();
    [[nodiscard]] bool AskDomain(QString& aText);

    THubAccess* FDownloadManagerObj = nullptr;
    TDomainEditorLauncher* FLauncher = nullptr;
    QPointer<QWidget> FToolButtonPnl;
    QPointer<QToolButton> FAddBtn;
    QPointer<QToolButton> FRemoveBtn;
    QPointer<QToolButton> FEditBtn;
    QPointer<QToolButton> FClearBtn;
    QPointer<QToolButton> FImportFileBtn;
    QPointer<QToolButton> FExportFileBtn;
    QPointer<TListBoxEx> FDomainLb;
    QPointer<QPushButton> FOkBtn;
    QPointer<QPushButton> FCancelBtn;
};
