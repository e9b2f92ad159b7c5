#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QToolButton>

#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"
#include "ui/ListBoxEx.h"

class THubAccess;
class TLanguageManagerFrmViewer;
class TTranslationList;
namespace plat {
class TMessageReceiver;
}

// The language manager: every stored interface language with its texts, edited in place; a
// language can be added as a copy of another, removed, exported to a ".tran" file and imported from
// one. Nothing is stored until OK, which hands the whole edited set to the settings store through
// the hub; the store keeps each language's id, so the interface language setting still names it
// (or, when it was removed, moves to English or the first language).
class TLanguageManagerFrm : public TChildForm {
    Q_OBJECT

public:
    // 1 after creation, 2 while the settings store has a request to answer, 0 once it answered.
    static constexpr int32_t StatusCreated = 1;
    static constexpr int32_t StatusWaiting = 2;
    static constexpr int32_t StatusIdle = 0;

    explicit TLanguageManagerFrm(QWidget* aParent = nullptr);
    ~TLanguageManagerFrm() override;

    void AfterConstruction() override;
    void SetDownloadManager(THubAccess* aValue);
    void SetViewer(TLanguageManagerFrmViewer* aValue) { FViewer = aValue; }
    void UpdateTranslation() override;

    [[nodiscard]] int32_t Status() const { return FStatus; }
    [[nodiscard]] bool Modified() const { return FModified; }
    [[nodiscard]] bool Saving() const { return FSaving; }
    [[nodiscard]] QStringList LanguageNames() const;
    // The name of the language selected in the list; empty when none.
    [[nodiscard]] QString SelectedLanguage() const;
    [[nodiscard]] int32_t SelectedLanguageIndex() const;
    void SelectLanguage(int32_t aIndex);
    // Text aIndex (from 0) of the selected language; empty when there is none.
    [[nodiscard]] QString Text(int32_t aIndex) const;

    // What the buttons and the inline editor do; each answers whether the list changed.
    bool EditText(int32_t aIndex, const QString& aText);
    bool AddLanguage(int32_t aSourceIndex, int32_t aCode, int32_t aSubCode, const QString& aName);
    bool RemoveSelectedLanguage();
    [[nodiscard]] bool ExportSelectedLanguage(const QString& aFileName);
    bool ImportLanguage(const QString& aFileName);
    // OK: closes at once without changes; else hands the languages to the store and closes when it
    // answers.
    void Save();

    [[nodiscard]] QTableWidget* TranslationsList() const { return FTranslationsLbx; }
    [[nodiscard]] TListBoxEx* LanguagesList() const { return FLanguagesLbx; }
    [[nodiscard]] plat::HWND WindowHandle() const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

public:
    // Refused while a save is outstanding: the store's answer closes the window.
    void reject() override;

private:
    void CreateComponents();
    void LoadImages();
    plat::LRESULT WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void LanguagesLoaded(bool aSuccess);
    void LanguagesSaved(bool aSuccess);
    void SetStatus(int32_t aStatus);
    void RefreshLanguagesList();
    void RefreshTranslationsList();
    void TextCommitted(QTableWidgetItem* aItem);
    void AddBtnClick();
    void ExportBtnClick();
    void ImportBtnClick();
    void ShowDatabaseError(int32_t aText, const char* aFallback);

    THubAccess* FDownloadManager = nullptr;
    TLanguageManagerFrmViewer* FViewer = nullptr;
    std::unique_ptr<plat::TMessageReceiver> FWindow;
    std::unique_ptr<TTranslationList> FTranslationList;
    int32_t FStatus = StatusCreated;
    QString FInitDir;
    bool FSaving = false;
    bool FModified = false;
    bool FShown = false;
    // Set while the texts list is filled by code, so no edit is seen.
    bool FFilling = false;

    QPointer<QToolButton> FAddBtn;
    QPointer<QToolButton> FRemoveBtn;
    QPointer<QToolButton> FExportBtn;
    QPointer<QToolButton> FImportBtn;
    QPointer<TListBoxEx> FLanguagesLbx;
    QPointer<QTableWidget> FTranslationsLbx;
    QPointer<QPushButton> FOkBtn;
    QPointer<QPushButton> FCancelBtn;
};
