#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QPushButton>
#include <QListWidget>
#include <QComboBox>

#include "ui/ChildForm.h"
#include "ui/VisualStylePreview.h"
#include "ui/GenericTabPage.h"
#include "ui/GenericTabHeader.h"
#include "ui/GenericTabBody.h"

class TIconSets;
class TImgLibrary;
class TVclStyleScaler;
class TVisualStyleChooserViewer;

// The "Change appearance" dialog: the visual style of the whole program and the icon set of the
// icon library, with the icon sets' management (new, delete, rename, import and export one icon,
// save and open a set's package). It changes nothing in force: the viewer hands the two chosen
// names back for the next start.
class TVisualStyleChooser : public TChildForm {
    Q_OBJECT

public:
    // What the dialog starts from; the caller takes it from the hub.
    struct TSettings {
        QString DataFolder;          // ends with "/"
        QString StylesFolder;        // the user's style files
        QStringList StyleNames;      // "Windows" and the style files' names
        QString NextVisualStyleName; // the style chosen for the next start
        QString NextImageStyleName;  // the icon set chosen for the next start
        QString ImageStyleInUse;     // the icon set in force now: it cannot be deleted
        QString DownloadsDir;        // where file dialogs open
        bool DefaultStyle = true;    // the program draws with Qt's own style
        int32_t PixelsPerInch = 96;  // what the previewed styles are scaled to
    };

    static constexpr int32_t StylesTabType = 1;
    static constexpr int32_t ImagesTabType = 2;

    explicit TVisualStyleChooser(QWidget* aParent = nullptr);
    ~TVisualStyleChooser() override;

    void AfterConstruction() override;
    void SetViewer(TVisualStyleChooserViewer* aViewer) { FViewer = aViewer; }
    void SetSettings(const TSettings& aSettings);
    void UpdateTranslation() override;

    [[nodiscard]] const QString& VisualStyleName() const { return FVisualStyleName; }
    [[nodiscard]] const QString& ImageStyleName() const { return FImageStyleName; }
    [[nodiscard]] int32_t SelectedTabType() const;
    void SelectTab(int32_t aType);

    // The actions of the images tab, on the set selected now; the buttons ask for the name or the
    // file and the confirmation, then call them. Each answers whether it changed anything.
    bool SelectVisualStyle(const QString& aName);
    bool SelectImageSet(const QString& aName);
    bool AddImageSet(const QString& aName);
    bool RemoveImageSet();
    bool RenameImageSet(const QString& aNewName);
    bool ImportIcon(int32_t aIconNumber, const QString& aSourceFile);
    bool ExportIcon(int32_t aIconNumber, const QString& aTargetFile, bool aReplace);
    bool SavePackage(const QString& aZipFile);
    bool OpenPackage(const QString& aZipFile);
    // The icon an item of the list stands for (1 .. 216); -1 without a selection.
    [[nodiscard]] int32_t SelectedIcon() const;
    void SelectIcon(int32_t aIconNumber);
    // The item typed text finds: its number less one, within 0 .. 215; -1 for anything else.
    [[nodiscard]] static int32_t FindIconItem(const QString& aText);

    // What the buttons allow now.
    struct TButtonStates {
        bool Add = false;
        bool Remove = false;
        bool Rename = false;
        bool Import = false;
        bool Export = false;
        bool SavePackage = false;
        bool OpenPackage = false;
    };
    [[nodiscard]] TButtonStates ButtonStates() const;
    [[nodiscard]] QStringList ImageSetNames() const;
    [[nodiscard]] const TVisualStylePreview* Preview() const { return FPreview; }

private:
    void CreateComponents();
    void ApplyStyleSelection();
    void FillImageSets();
    void ApplyImageSetSelection();
    void ReloadIcons();
    void UpdateButtons();
    void LoadGlyphs();
    [[nodiscard]] QString SelectedImageSet() const;
    [[nodiscard]] bool ConfirmReplace(const QString& aFile);

    void AddImgDirBtnClick();
    void RemoveImgDirBtnClick();
    void RenamePkgBtnClick();
    void ImportImgBtnClick();
    void ExportImgBtnClick();
    void SavePkgBtnClick();
    void OpenPkgBtnClick();
    void OkBtnClick();

    TSettings FSettings;
    TVisualStyleChooserViewer* FViewer = nullptr; // observed: the viewer outlives its dialog
    QString FVisualStyleName;
    QString FImageStyleName;
    bool FUpdating = false;
    std::unique_ptr<TIconSets> FIconSets;
    std::unique_ptr<TImgLibrary> FImgLoader;
    std::unique_ptr<TVclStyleScaler> FStyleScaler;

    QPointer<TGenericTabHeader> FTabHeader;
    QPointer<TGenericTabBody> FTabBody;
    QPointer<TGenericTabPage> FStylesPage;
    QPointer<TGenericTabPage> FImagesPage;
    QPointer<QComboBox> FVisualStylesCbx;
    QPointer<TVisualStylePreview> FPreview;
    QPointer<QComboBox> FImagesCbx;
    QPointer<QListWidget> FImagesLv;
    QPointer<QToolButton> FAddImgDirBtn;
    QPointer<QToolButton> FRemoveImgDirBtn;
    QPointer<QToolButton> FExportImgBtn;
    QPointer<QToolButton> FImportImgBtn;
    QPointer<QToolButton> FSavePkgBtn;
    QPointer<QToolButton> FOpenPkgBtn;
    QPointer<QToolButton> FRenamePkgBtn;
    QPointer<QPushButton> FOkBtn;
    QPointer<QPushButton> FCancelBtn;
};
