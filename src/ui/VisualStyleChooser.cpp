/*
 * Runs the dialog in which the user picks a visual style, with a preview, and an image set, whose
 * icons can be imported, exported and packed. AfterConstruction builds the widgets, then
 * SetSettings supplies folders and names, creates the helpers and makes the first selections. A
 * change in either box leads to ApplyStyleSelection or ApplyImageSetSelection, which record the
 * chosen name and refresh what is shown; FUpdating mutes both while code fills the boxes. The
 * click handlers ask the user, then call methods that do the work and report success. OK passes
 * the two recorded names to the viewer.
 */
#include "ui/VisualStyleChooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/CustomUxTheme.h"
#include "ui/DialogTexts.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/GenericTabBody.h"
#include "ui/GenericTabHeader.h"
#include "ui/GenericTabPage.h"
#include "ui/IconSetPackage.h"
#include "ui/IconSets.h"
#include "ui/ImgLibrary.h"
#include "ui/UiLog.h"
#include "ui/VclStyleScaler.h"
#include "ui/VisualStyle.h"
#include "ui/VisualStyleChooserViewer.h"
#include "ui/VisualStylePreview.h"

namespace {

// Ties a tool button to its picture number, the id of its hint and the text passed along with that
// id. UpdateTranslation uses the hint, LoadGlyphs the picture.
struct TGlyph {
    int32_t Icon;
    int32_t Hint;
    const char* Fallback;
};
constexpr TGlyph OpenPkgGlyph {111, 1212, "Open"};
constexpr TGlyph SavePkgGlyph {190, 1164, "Save"};
constexpr TGlyph AddSetGlyph {4, 1745, "New image set"};
constexpr TGlyph RemoveSetGlyph {178, 1747, "Delete image set"};
constexpr TGlyph ImportGlyph {207, 1214, "Import"};
constexpr TGlyph ExportGlyph {208, 1213, "Export"};
constexpr TGlyph RenameGlyph {156, 1749, "Rename image set"};

constexpr int32_t TextCaption = 1730;
constexpr int32_t TextStylesTab = 1733;
constexpr int32_t TextImagesTab = 868;
constexpr int32_t TextName = 104;
constexpr int32_t TextDeleteQuestion = 1746;
constexpr int32_t TextPngFiles = 696;
constexpr int32_t TextZipFiles = 1748;
constexpr int32_t TextSavingImage = 398;
constexpr int32_t TextFileExists = 399;
constexpr int32_t TextReplaceQuestion = 400;

// The button belongs to aParent, and its place in the row follows the order of calls. It starts
// without icon and hint, which LoadGlyphs and UpdateTranslation set later.
QToolButton* MakeButton(QWidget* aParent, QHBoxLayout* aLayout) {
    auto* button = new QToolButton(aParent);
    button->setFixedSize(23, 22);
    button->setAutoRaise(true);
    aLayout->addWidget(button);
    return button;
}

} // namespace

// Creates no widgets; that waits for AfterConstruction.
TVisualStyleChooser::TVisualStyleChooser(QWidget* aParent) : TChildForm(aParent) {
    setObjectName(QStringLiteral("VisualStyleChooser"));
}

TVisualStyleChooser::~TVisualStyleChooser() = default;

void TVisualStyleChooser::AfterConstruction() {
    TChildForm::AfterConstruction();
    // A scaler for 96 dots per inch leaves styles as they are. It stands in until SetSettings
    // brings the real resolution, so that ApplyStyleSelection, which uses the scaler without a
    // null test, has one from the start.
    FStyleScaler = std::make_unique<TVclStyleScaler>(96);
    CreateComponents();
}

// Builds the tab header and body first, then the two pages they create, then the contents of each
// page. Qt parents own the widgets, so nothing here is deleted by hand.
void TVisualStyleChooser::CreateComponents() {
    resize(611, 444);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    FTabHeader = new TGenericTabHeader(this);
    FTabHeader->SetTabPosition(TTabPosition::tpLeft);
    FTabHeader->SetTabWidth(180);
    FTabHeader->SetTabHeight(28);
    FTabHeader->setFixedWidth(180);
    FTabHeader->SelectedBkg = 0xFFFFFF;
    FTabHeader->HoverBkg = 0xE0E0E0;
    FTabHeader->NormalBkg = 0xF0F0F0;
    FTabHeader->SelectedBorder = 0x808080;
    FTabHeader->NormalBorder = 0xC0C0C0;
    FTabBody = new TGenericTabBody(this);
    // Header and body must know each other before the first AddPageType, since the page added
    // through the header is fetched from the body below.
    FTabHeader->SetTabBody(FTabBody);
    FTabBody->SetTabHeader(FTabHeader);
    FTabBody->SetDestructionDelayMs(0);
    tabs->addWidget(FTabHeader);
    tabs->addWidget(FTabBody, 1);
    layout->addLayout(tabs, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 8, 10, 8);
    buttons->addStretch(1);
    FOkBtn = new QPushButton(this);
    FOkBtn->setDefault(true);
    FCancelBtn = new QPushButton(this);
    buttons->addWidget(FOkBtn);
    buttons->addWidget(FCancelBtn);
    layout->addLayout(buttons);
    QObject::connect(FOkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    QObject::connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    FTabHeader->AfterConstruction();
    FTabHeader->AfterCreation();
    FTabBody->AfterConstruction();
    FTabBody->AfterCreation();
    // Both are filled in by AddPageType. The id is used at once to fetch the page, so the second
    // call can reuse the variables.
    int32_t id = -1;
    int32_t position = -1;
    if (FTabHeader->AddPageType(StylesTabType, true, id, position, QString(), 0, false))
        FStylesPage = qobject_cast<TGenericTabPage*>(FTabBody->PageOfID(id));
    if (FTabHeader->AddPageType(ImagesTabType, false, id, position, QString(), 0, false))
        FImagesPage = qobject_cast<TGenericTabPage*>(FTabBody->PageOfID(id));
    // Without both pages the build ends here and none of the boxes, lists and tool buttons below
    // is made, which is why other methods test those pointers before use.
    if (!FStylesPage || !FImagesPage)
        return;
    // Both pages are white panels.
    for (TGenericTabPage* page : {FStylesPage.data(), FImagesPage.data()}) {
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        page->SetEraseBkg(true);
    }

    auto* styles = new QVBoxLayout(FStylesPage);
    styles->setContentsMargins(10, 10, 10, 10);
    FVisualStylesCbx = new QComboBox(FStylesPage);
    styles->addWidget(FVisualStylesCbx);
    FPreview = new TVisualStylePreview(FStylesPage);
    styles->addWidget(FPreview, 1);
    // No FUpdating test is needed here, as ApplyStyleSelection makes it itself.
    QObject::connect(FVisualStylesCbx, &QComboBox::currentIndexChanged, this,
                     [this] { ApplyStyleSelection(); });

    auto* images = new QVBoxLayout(FImagesPage);
    images->setContentsMargins(10, 10, 10, 10);
    auto* upper = new QHBoxLayout;
    FImagesCbx = new QComboBox(FImagesPage);
    FImagesCbx->setFixedWidth(262);
    upper->addWidget(FImagesCbx);
    FAddImgDirBtn = MakeButton(FImagesPage, upper);
    FRemoveImgDirBtn = MakeButton(FImagesPage, upper);
    FExportImgBtn = MakeButton(FImagesPage, upper);
    FImportImgBtn = MakeButton(FImagesPage, upper);
    FSavePkgBtn = MakeButton(FImagesPage, upper);
    FOpenPkgBtn = MakeButton(FImagesPage, upper);
    FRenamePkgBtn = MakeButton(FImagesPage, upper);
    upper->addStretch(1);
    images->addLayout(upper);
    FImagesLv = new QListWidget(FImagesPage);
    FImagesLv->setViewMode(QListView::IconMode);
    FImagesLv->setIconSize(QSize(32, 32));
    FImagesLv->setGridSize(QSize(56, 56));
    FImagesLv->setResizeMode(QListView::Adjust);
    FImagesLv->setMovement(QListView::Static);
    FImagesLv->setFrameShape(QFrame::NoFrame);
    FImagesLv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    images->addWidget(FImagesLv, 1);
    // Row i stands for icon i + 1, so the first item reads "001". ReloadIcons, SelectedIcon and
    // SelectIcon all rely on this, so the rows must not be sorted or moved. Each item adds itself
    // to the list, which then owns it.
    for (int32_t i = 0; i < TIconSets::IconCount; ++i)
        new QListWidgetItem(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), FImagesLv);
    // The FUpdating test has to be here because ApplyImageSetSelection has none: without it,
    // refilling the box would load the icons of whichever set happened to be current.
    QObject::connect(FImagesCbx, &QComboBox::currentIndexChanged, this, [this] {
        if (!FUpdating)
            ApplyImageSetSelection();
    });
    QObject::connect(FImagesLv, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    QObject::connect(FAddImgDirBtn, &QToolButton::clicked, this, [this] { AddImgDirBtnClick(); });
    QObject::connect(FRemoveImgDirBtn, &QToolButton::clicked, this, [this] { RemoveImgDirBtnClick(); });
    QObject::connect(FRenamePkgBtn, &QToolButton::clicked, this, [this] { RenamePkgBtnClick(); });
    QObject::connect(FImportImgBtn, &QToolButton::clicked, this, [this] { ImportImgBtnClick(); });
    QObject::connect(FExportImgBtn, &QToolButton::clicked, this, [this] { ExportImgBtnClick(); });
    QObject::connect(FSavePkgBtn, &QToolButton::clicked, this, [this] { SavePkgBtnClick(); });
    QObject::connect(FOpenPkgBtn, &QToolButton::clicked, this, [this] { OpenPkgBtnClick(); });
    // Comes last, when the widgets that take texts exist.
    UpdateTranslation();
}

// Sets texts only and keeps selections, so it can run again when the language changes. Each widget
// is tested for null because CreateComponents can end early.
void TVisualStyleChooser::UpdateTranslation() {
    setWindowTitle(DialogText(TextCaption, "Change appearance"));
    if (FOkBtn)
        FOkBtn->setText(DialogText(TextOk, "OK"));
    if (FCancelBtn)
        FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    if (FStylesPage)
        FStylesPage->SetTabCaption(DialogText(TextStylesTab, "Visual styles"));
    if (FImagesPage)
        FImagesPage->SetTabCaption(DialogText(TextImagesTab, "Images"));
    if (FPreview) {
        TVisualStylePreview::TTexts texts;
        texts.Unavailable = DialogText(1732, "Preview not available");
        texts.Selected = DialogText(1734, "Selected");
        texts.Hot = DialogText(1735, "Hot");
        texts.Normal = DialogText(1736, "Normal");
        texts.Disabled = DialogText(1398, "Disabled");
        texts.Pressed = DialogText(1737, "Pressed");
        texts.Button = DialogText(1738, "ToolButton");
        texts.File = DialogText(1739, "File");
        texts.Edit = DialogText(1740, "Edit");
        texts.View = DialogText(1741, "View");
        texts.Help = DialogText(1742, "Help");
        FPreview->SetTexts(texts);
    }
    // The same pairs of button and glyph stand in LoadGlyphs; a new tool button has to be added to
    // both, and to the table in UpdateButtons.
    const std::pair<QToolButton*, TGlyph> hints[] = {
        {FOpenPkgBtn, OpenPkgGlyph},        {FSavePkgBtn, SavePkgGlyph},  {FAddImgDirBtn, AddSetGlyph},
        {FRemoveImgDirBtn, RemoveSetGlyph}, {FImportImgBtn, ImportGlyph}, {FExportImgBtn, ExportGlyph},
        {FRenamePkgBtn, RenameGlyph},
    };
    for (const auto& [button, glyph] : hints)
        if (button != nullptr)
            button->setToolTip(DialogText(glyph.Hint, glyph.Fallback));
}

// Does nothing until SetSettings has made FImgLoader, but loads through a library of its own. The
// set chosen in the images box is applied to FImgLoader alone, so the tool buttons keep their look
// while the user browses sets.
void TVisualStyleChooser::LoadGlyphs() {
    if (!FImgLoader)
        return;
    TImgLibrary library(FSettings.DataFolder);
    const std::pair<QToolButton*, TGlyph> glyphs[] = {
        {FOpenPkgBtn, OpenPkgGlyph},        {FSavePkgBtn, SavePkgGlyph},  {FAddImgDirBtn, AddSetGlyph},
        {FRemoveImgDirBtn, RemoveSetGlyph}, {FImportImgBtn, ImportGlyph}, {FExportImgBtn, ExportGlyph},
        {FRenamePkgBtn, RenameGlyph},
    };
    for (const auto& [button, glyph] : glyphs) {
        QImage image;
        // A glyph that cannot be loaded leaves the button's icon as it was.
        if (button != nullptr && library.LoadImage(glyph.Icon, image, clBtnFace, false, 16, 16))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

// Call after AfterConstruction, as the tab header is used without a test. The settings are stored
// and the helpers renewed first because the steps after them read both: LoadGlyphs needs
// FImgLoader, FillImageSets needs FIconSets, and ApplyStyleSelection needs the styles folder and
// the scaler.
void TVisualStyleChooser::SetSettings(const TSettings& aSettings) {
    FSettings = aSettings;
    FIconSets = std::make_unique<TIconSets>(aSettings.DataFolder);
    FImgLoader = std::make_unique<TImgLibrary>(aSettings.DataFolder);
    FStyleScaler = std::make_unique<TVclStyleScaler>(aSettings.PixelsPerInch);
    FTabHeader->SetCanUseThemes(UseThemedStyle() && !aSettings.DefaultStyle);
    LoadGlyphs();

    if (!aSettings.StyleNames.isEmpty() && FVisualStylesCbx) {
        QStringList names = aSettings.StyleNames;
        names.sort(Qt::CaseInsensitive);
        // Clearing, filling and selecting can each signal a change of index, and each signal would
        // read a style from disk. They are muted, and the one call of ApplyStyleSelection below
        // does the work once.
        FUpdating = true;
        FVisualStylesCbx->clear();
        FVisualStylesCbx->addItems(names);
        const QString next = aSettings.NextVisualStyleName.isEmpty()
                                 ? QString::fromUtf16(TVisualStyle::DefaultStyleName)
                                 : aSettings.NextVisualStyleName;
        // A name not in the list gives -1, raised to 0 so that the first style is chosen: with
        // "Onyx Blue" and "Windows" listed, asking for "Gone" selects "Onyx Blue". The index fits
        // the box because both hold the sorted names.
        FVisualStylesCbx->setCurrentIndex(std::max(0, static_cast<int>(names.indexOf(next))));
        FUpdating = false;
    }
    ApplyStyleSelection();
    FillImageSets();
    // The result can be ignored: a set that no longer exists is replaced by the first one in the
    // box.
    static_cast<void>(SelectImageSet(aSettings.NextImageStyleName));
    UpdateButtons();
    // The styles tab only when there is a style to choose besides Qt's own.
    SelectTab(UseThemedStyle() && FVisualStylesCbx && FVisualStylesCbx->count() > 1 ? StylesTabType
                                                                                    : ImagesTabType);
}

// Gives -1 when there is no tab body or no selected page; a page other than the styles page counts
// as the images page.
int32_t TVisualStyleChooser::SelectedTabType() const {
    if (!FTabBody)
        return -1;
    const TTabPage* page = FTabBody->PageOfID(FTabBody->SelectedPageID());
    return page == nullptr ? -1 : page == FStylesPage ? StylesTabType : ImagesTabType;
}

void TVisualStyleChooser::SelectTab(int32_t aType) {
    TGenericTabPage* page = aType == StylesTabType ? FStylesPage : FImagesPage;
    if (page != nullptr && FTabHeader)
        FTabHeader->ShowPageID(page->PageID());
}

// The name must match an entry exactly, including case. True means that the name is now the chosen
// one, not that its style file could be loaded.
bool TVisualStyleChooser::SelectVisualStyle(const QString& aName) {
    if (!FVisualStylesCbx)
        return false;
    const int index = FVisualStylesCbx->findText(aName);
    if (index < 0)
        return false;
    FVisualStylesCbx->setCurrentIndex(index);
    // Changing the index has usually applied the style through the signal already, and this call
    // then returns early. It matters when the index was already right and no signal came, for
    // instance after a muted fill.
    ApplyStyleSelection();
    return FVisualStyleName == aName;
}

void TVisualStyleChooser::ApplyStyleSelection() {
    if (FUpdating || !FVisualStylesCbx || !FPreview)
        return;
    const QString name = FVisualStylesCbx->currentText();
    if (name.isEmpty()) {
        FPreview->SetStyle(nullptr);
        return;
    }
    // Spares a second search and load when the style is already shown, as happens when the signal
    // and SelectVisualStyle both arrive here.
    if (name == FVisualStyleName)
        return;
    // Recorded before the file is looked up, so a style without a file, such as "Windows", still
    // counts as chosen and is reported on OK, while the preview gets null.
    FVisualStyleName = name;
    FPreview->SetCaption(name);
    // Searched anew at each change, so style files added or removed while the dialog is open are
    // noticed.
    const std::map<QString, QString> files = TVisualStyle::FindStyleFiles(FSettings.StylesFolder);
    const auto it = files.find(name);
    std::unique_ptr<TVisualStyle> style =
        it != files.end() ? TVisualStyle::LoadFromFile(it->second) : nullptr;
    // Scales the style in place, so it has to come before the preview takes ownership. A false
    // result just means that nothing was scaled, and the style is shown as loaded.
    if (style)
        static_cast<void>(FStyleScaler->ScaleStyle(style.get()));
    FPreview->SetStyle(std::move(style));
}

QStringList TVisualStyleChooser::ImageSetNames() const {
    QStringList names;
    if (FImagesCbx)
        for (int i = 0; i < FImagesCbx->count(); ++i)
            names.append(FImagesCbx->itemText(i));
    return names;
}

QString TVisualStyleChooser::SelectedImageSet() const {
    return FImagesCbx ? FImagesCbx->currentText() : QString();
}

// Leaves the box on its first entry without applying it, so callers follow with SelectImageSet to
// restore a selection and load its icons.
void TVisualStyleChooser::FillImageSets() {
    if (!FImagesCbx || !FIconSets)
        return;
    FUpdating = true;
    FImagesCbx->clear();
    FImagesCbx->addItems(FIconSets->List());
    FUpdating = false;
}

// An empty name asks for the default set. When the set is missing, the first one is applied and
// the result is false: with sets A and B, asking for C selects A and returns false. With no sets
// at all, the index stays -1 and an empty name is applied.
bool TVisualStyleChooser::SelectImageSet(const QString& aName) {
    if (!FImagesCbx)
        return false;
    QString name = aName.isEmpty() ? QString::fromUtf16(TImgLibrary::DefaultLibraryName) : aName;
    int index = FImagesCbx->findText(name);
    if (index < 0 && FImagesCbx->count() > 0)
        index = 0;
    FUpdating = true;
    FImagesCbx->setCurrentIndex(index);
    FUpdating = false;
    // Selected by code: applied even when the name is the one applied before, as the set may have
    // changed on disk.
    FImageStyleName.clear();
    ApplyImageSetSelection();
    return index >= 0 && FImagesCbx->currentText() == name;
}

// Records the name reported on OK, then points the image loader at the set. The loader must be
// switched before ReloadIcons, which draws from it. An empty name passes the early return so that
// the list is still refreshed when no set is left.
void TVisualStyleChooser::ApplyImageSetSelection() {
    const QString name = SelectedImageSet();
    if (name == FImageStyleName && !name.isEmpty())
        return;
    FImageStyleName = name;
    if (FImgLoader)
        FImgLoader->SetLibraryName(name);
    ReloadIcons();
    UpdateButtons();
}

void TVisualStyleChooser::ReloadIcons() {
    if (!FImagesLv || !FImgLoader)
        return;
    for (int32_t i = 0; i < FImagesLv->count(); ++i) {
        // The size of this image tells the loader how large to draw. A new QImage holds undefined
        // pixels, hence the fill before loading; the second fill wipes anything a failed load may
        // have drawn.
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // An icon the set lacks shows blank, so that the items keep their numbers.
        if (!FImgLoader->LoadImageAndStretch(i + 1, image))
            image.fill(Qt::transparent);
        FImagesLv->item(i)->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

// Gives the icon number, counted from 1, not the row; -1 when nothing is selected.
int32_t TVisualStyleChooser::SelectedIcon() const {
    if (!FImagesLv)
        return -1;
    const QList<QListWidgetItem*> selected = FImagesLv->selectedItems();
    return selected.isEmpty() ? -1 : FImagesLv->row(selected.front()) + 1;
}

// Numbers outside the list are ignored and the selection stays. A change of selection updates the
// buttons through the list's signal.
void TVisualStyleChooser::SelectIcon(int32_t aIconNumber) {
    if (FImagesLv && aIconNumber >= 1 && aIconNumber <= FImagesLv->count())
        FImagesLv->setCurrentRow(aIconNumber - 1);
}

// Turns typed text into a row, counted from 0, unlike SelectedIcon: "5" gives 4. Zero, negative
// numbers and text that is no number give -1, and a number past the last icon gives the last row.
int32_t TVisualStyleChooser::FindIconItem(const QString& aText) {
    if (aText.isEmpty())
        return -1;
    for (int i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        // Checked by hand because toLongLong also accepts spaces around the number. Just the
        // digits 0 to 9 pass, with a sign allowed in first place.
        if (!((c >= u'0' && c <= u'9') || (i == 0 && (c == u'+' || c == u'-'))))
            return -1;
    }
    bool ok = false;
    const qlonglong number = aText.toLongLong(&ok);
    // Digits too many for 64 bits land here, and the sign decides: twenty nines give the last row,
    // the same with a minus give -1.
    if (!ok)
        return aText.startsWith(u'-') ? -1 : TIconSets::IconCount - 1;
    return int32_t(std::clamp<qlonglong>(number - 1, -1, TIconSets::IconCount - 1));
}

// Works out the rules from the current selection and changes nothing. Built-in sets cannot be
// renamed, removed or imported into, but their icons can be exported.
TVisualStyleChooser::TButtonStates TVisualStyleChooser::ButtonStates() const {
    TButtonStates states;
    const QString set = SelectedImageSet();
    const bool builtIn = TIconSets::IsBuiltIn(set);
    const bool hasSet = !set.isEmpty();
    states.Add = true;
    states.SavePackage = true;
    states.OpenPackage = true;
    states.Rename = hasSet && !builtIn;
    // The set in use is protected too, without regard to case: with "Dark" in use, a set listed as
    // "dark" cannot be removed.
    states.Remove = hasSet && !builtIn && set.compare(FSettings.ImageStyleInUse, Qt::CaseInsensitive) != 0;
    const int32_t icon = SelectedIcon();
    states.Import = hasSet && !builtIn && icon > 0;
    // Needs the icon's own file in the set, so an item whose file is absent cannot be exported.
    states.Export = icon > 0 && FIconSets && QFileInfo(FIconSets->IconPath(set, icon)).isFile();
    return states;
}

// Has to run after any change to the selected set, the selected icon or the files of a set, since
// the states depend on all three.
void TVisualStyleChooser::UpdateButtons() {
    const TButtonStates states = ButtonStates();
    const std::pair<QToolButton*, bool> buttons[] = {
        {FAddImgDirBtn, states.Add},       {FRemoveImgDirBtn, states.Remove},
        {FRenamePkgBtn, states.Rename},    {FImportImgBtn, states.Import},
        {FExportImgBtn, states.Export},    {FSavePkgBtn, states.SavePackage},
        {FOpenPkgBtn, states.OpenPackage},
    };
    for (const auto& [button, enabled] : buttons)
        if (button != nullptr)
            button->setEnabled(enabled);
}

bool TVisualStyleChooser::AddImageSet(const QString& aName) {
    if (!FIconSets)
        return false;
    // Create returns the name of the new set, or an empty one on failure. That returned name, not
    // aName, is the one selected below.
    const QString name = FIconSets->Create(aName);
    if (name.isEmpty())
        return false;
    FillImageSets();
    static_cast<void>(SelectImageSet(name));
    return true;
}

bool TVisualStyleChooser::RemoveImageSet() {
    // The button's rule is tested again here, so that calls from code obey it too.
    if (!FIconSets || !ButtonStates().Remove ||
        !FIconSets->Delete(SelectedImageSet(), FSettings.ImageStyleInUse))
        return false;
    FillImageSets();
    // The deleted set was the selected one, so the selection goes to the set from the settings, or
    // to the first in the box if that is the one just deleted.
    static_cast<void>(SelectImageSet(FSettings.NextImageStyleName));
    return true;
}

// Refilling the box loses the selection, so the set is selected again under the name that Rename
// returned.
bool TVisualStyleChooser::RenameImageSet(const QString& aNewName) {
    if (!FIconSets)
        return false;
    const QString name = FIconSets->Rename(SelectedImageSet(), aNewName);
    if (name.isEmpty())
        return false;
    FillImageSets();
    static_cast<void>(SelectImageSet(name));
    return true;
}

bool TVisualStyleChooser::ImportIcon(int32_t aIconNumber, const QString& aSourceFile) {
    if (!FIconSets || !FIconSets->ImportIcon(SelectedImageSet(), aIconNumber, aSourceFile))
        return false;
    // The set's name has not changed, so ApplyImageSetSelection would return early; the icons are
    // reloaded directly. The buttons follow because the icon may now have a file to export.
    ReloadIcons();
    UpdateButtons();
    return true;
}

bool TVisualStyleChooser::ExportIcon(int32_t aIconNumber, const QString& aTargetFile, bool aReplace) {
    return FIconSets && FIconSets->ExportIcon(SelectedImageSet(), aIconNumber, aTargetFile, aReplace);
}

bool TVisualStyleChooser::SavePackage(const QString& aZipFile) {
    return FIconSets && TIconSetPackage(*FIconSets).Save(SelectedImageSet(), aZipFile);
}

// The package becomes a set under the name that Open returns, and that set is selected at once; an
// empty name means failure and leaves the box untouched.
bool TVisualStyleChooser::OpenPackage(const QString& aZipFile) {
    if (!FIconSets)
        return false;
    const QString name = TIconSetPackage(*FIconSets).Open(aZipFile);
    if (name.isEmpty())
        return false;
    FillImageSets();
    static_cast<void>(SelectImageSet(name));
    return true;
}

// True without a question when no such file exists. The save dialogs are told not to ask
// themselves, because the handlers may still add an extension and the question must be about the
// final name.
bool TVisualStyleChooser::ConfirmReplace(const QString& aFile) {
    if (!QFileInfo::exists(aFile))
        return true;
    return AskYesNo(DialogText(TextSavingImage, "Saving image file"),
                    DialogText(TextFileExists, "There is a file with that name.") + QStringLiteral("\n\n") +
                        DialogText(TextReplaceQuestion, "Are you sure you want to replace it?"));
}

void TVisualStyleChooser::AddImgDirBtnClick() {
    TDoubleInputBoxViewer::TRequest request;
    request.FormCaption = DialogText(AddSetGlyph.Hint, AddSetGlyph.Fallback);
    request.Label1 = DialogText(TextName, "Name");
    request.ShowSecondInput = false;
    TDoubleInputBoxViewer viewer(request, this);
    if (viewer.Execute())
        static_cast<void>(AddImageSet(viewer.ResultStr1()));
}

// Asks first, then leaves the decision whether this set may be removed to RemoveImageSet.
void TVisualStyleChooser::RemoveImgDirBtnClick() {
    if (AskYesNo(DialogText(RemoveSetGlyph.Hint, RemoveSetGlyph.Fallback),
                 DialogText(TextDeleteQuestion, "Are you sure you want to delete that image set?")))
        static_cast<void>(RemoveImageSet());
}

void TVisualStyleChooser::RenamePkgBtnClick() {
    TDoubleInputBoxViewer::TRequest request;
    request.FormCaption = DialogText(RenameGlyph.Hint, RenameGlyph.Fallback);
    request.Label1 = DialogText(TextName, "Name");
    // Offers the current name for editing.
    request.Text1 = SelectedImageSet();
    request.ShowSecondInput = false;
    TDoubleInputBoxViewer viewer(request, this);
    if (viewer.Execute())
        static_cast<void>(RenameImageSet(viewer.ResultStr1()));
}

void TVisualStyleChooser::ImportImgBtnClick() {
    const int32_t icon = SelectedIcon();
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), FSettings.DownloadsDir,
                                     DialogText(TextPngFiles, "PNG files") + QStringLiteral(" (*.png)"));
    // Needs both a selected icon and a chosen file; a cancelled file dialog returns an empty name.
    if (icon > 0 && !file.isEmpty())
        static_cast<void>(ImportIcon(icon, file));
}

void TVisualStyleChooser::ExportImgBtnClick() {
    // Read before the dialog opens, as the proposed file name is made from the icon number.
    const int32_t icon = SelectedIcon();
    if (icon <= 0)
        return;
    QString file = QFileDialog::getSaveFileName(
        this, QString(), QDir(FSettings.DownloadsDir).filePath(TImgLibrary::IconFileName(icon)),
        DialogText(TextPngFiles, "PNG files") + QStringLiteral(" (*.png)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    // Must come before ConfirmReplace: for a typed "icon", the file tested and written is
    // "icon.png".
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".png");
    // Replacing is allowed here because either no such file was found or the user has agreed to
    // lose it.
    if (ConfirmReplace(file))
        static_cast<void>(ExportIcon(icon, file, true));
}

void TVisualStyleChooser::SavePkgBtnClick() {
    QString file = QFileDialog::getSaveFileName(
        this, QString(), QDir(FSettings.DownloadsDir).filePath(SelectedImageSet()),
        DialogText(TextZipFiles, "ZIP Files") + QStringLiteral(" (*.zip)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    // As with single icons, the extension is added first so that the question concerns the file
    // that will be written.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".zip");
    if (ConfirmReplace(file))
        static_cast<void>(SavePackage(file));
}

void TVisualStyleChooser::OpenPkgBtnClick() {
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), FSettings.DownloadsDir,
                                     DialogText(TextZipFiles, "ZIP Files") + QStringLiteral(" (*.zip)"));
    if (!file.isEmpty())
        static_cast<void>(OpenPackage(file));
}

// The names are handed over before accept closes the dialog. Cancel is connected straight to
// reject and so never reports a result.
void TVisualStyleChooser::OkBtnClick() {
    if (FViewer)
        FViewer->SetResult(FVisualStyleName, FImageStyleName);
    accept();
}
