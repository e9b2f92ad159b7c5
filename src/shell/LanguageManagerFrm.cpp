/*
 * Edits the program's translations in a dialog, working on its own list until OK hands that list
 * to the store. The first show asks the store for all languages; the answer arrives as a message
 * at FWindow, passes through WndProc and fills FTranslationList, from which both controls are
 * filled. Edits, additions, removals and imports change that list and set FModified, which decides
 * whether OK has anything to save. Saving is answered by message too, and FSaving keeps the dialog
 * open until then. AfterConstruction has to run before the dialog is shown, as it creates the
 * message window and the controls.
 */
#include "shell/LanguageManagerFrm.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/settings/LanguageAccess.h"
#include "i18n/TranslationList.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "core/DataFolder.h"
#include "shell/AddLanguageFrmViewer.h"
#include "shell/LanguageManagerFrmViewer.h"
#include "shell/ShellLog.h"
#include "storage/settings/SettingsMessages.h"
#include "ui/DialogTexts.h"
#include "ui/ImgLibrary.h"
#include "ui/BusyCursor.h"

namespace {

// Numbers of the texts looked up through DialogText; each call passes the English text to fall
// back on.
constexpr int32_t TextCaption = 584;
constexpr int32_t TextIndex = 1038;
constexpr int32_t TextText = 846;
constexpr int32_t TextAdd = 1185;
constexpr int32_t TextRemove = 1180;
constexpr int32_t TextExport = 1213;
constexpr int32_t TextImport = 1214;
constexpr int32_t TextDatabaseError = 1045;
constexpr int32_t TextLoadError = 1035;
constexpr int32_t TextSaveError = 1036;
constexpr int32_t TextTranslationFiles = 1037;

// The parent owns the button; the layout just places it.
QToolButton* MakeToolButton(QWidget* aParent, QHBoxLayout* aLayout) {
    auto* button = new QToolButton(aParent);
    button->setFixedSize(23, 22);
    button->setAutoRaise(true);
    aLayout->addWidget(button);
    return button;
}

// Qt's file dialogs take the pattern from the brackets, so the translated name before it can be
// any text.
QString TranslationFilter() {
    return DialogText(TextTranslationFiles, "Translation files") + QStringLiteral(" (*.tran)");
}

} // namespace

TLanguageManagerFrm::TLanguageManagerFrm(QWidget* aParent)
    : TChildForm(aParent), FTranslationList(std::make_unique<TTranslationList>()) {
    setObjectName(QStringLiteral("LanguageManagerFrm"));
}

// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
TLanguageManagerFrm::~TLanguageManagerFrm() = default;

void TLanguageManagerFrm::AfterConstruction() {
    TChildForm::AfterConstruction();
    // The handler captures this; the receiver belongs to the dialog, so it goes when the dialog
    // does.
    FWindow = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WndProc(aMsg, aWParam, aLParam);
        });
    CreateComponents();
}

// The address the store answers to; 0 until AfterConstruction has created the receiver.
plat::HWND TLanguageManagerFrm::WindowHandle() const {
    return FWindow ? FWindow->Handle() : 0;
}

void TLanguageManagerFrm::CreateComponents() {
    resize(894, 572);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    auto* left = new QWidget(this);
    left->setFixedWidth(200);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(3, 4, 3, 4);
    FAddBtn = MakeToolButton(left, buttons);
    FRemoveBtn = MakeToolButton(left, buttons);
    FExportBtn = MakeToolButton(left, buttons);
    FImportBtn = MakeToolButton(left, buttons);
    buttons->addStretch(1);
    leftLayout->addLayout(buttons);
    FLanguagesLbx = new TListBoxEx(left);
    FLanguagesLbx->setFrameShape(QFrame::NoFrame);
    leftLayout->addWidget(FLanguagesLbx, 1);
    columns->addWidget(left);

    FTranslationsLbx = new QTableWidget(0, 2, this);
    FTranslationsLbx->verticalHeader()->hide();
    FTranslationsLbx->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    FTranslationsLbx->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FTranslationsLbx->horizontalHeader()->setSectionsClickable(false);
    FTranslationsLbx->setColumnWidth(0, 50);
    FTranslationsLbx->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTranslationsLbx->setSelectionMode(QAbstractItemView::SingleSelection);
    FTranslationsLbx->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                      QAbstractItemView::EditKeyPressed);
    FTranslationsLbx->setFrameShape(QFrame::NoFrame);
    // Lets eventFilter see Enter before the table handles it.
    FTranslationsLbx->installEventFilter(this);
    columns->addWidget(FTranslationsLbx, 1);
    layout->addLayout(columns, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 5, 10, 5);
    bottom->addStretch(1);
    FOkBtn = new QPushButton(this);
    FOkBtn->setFixedSize(75, 25);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setFixedSize(75, 25);
    bottom->addWidget(FOkBtn);
    bottom->addWidget(FCancelBtn);
    layout->addLayout(bottom);

    // Fires for a selection by the user or by SelectLanguage; RefreshLanguagesList blocks it and
    // leaves the table to its caller.
    QObject::connect(FLanguagesLbx, &QListWidget::currentRowChanged, this,
                     [this] { RefreshTranslationsList(); });
    // Qt sends itemChanged for cells filled by code as well as for typed ones; FFilling tells them
    // apart in TextCommitted.
    QObject::connect(FTranslationsLbx, &QTableWidget::itemChanged, this,
                     [this](QTableWidgetItem* aItem) { TextCommitted(aItem); });
    QObject::connect(FAddBtn, &QToolButton::clicked, this, [this] { AddBtnClick(); });
    QObject::connect(FRemoveBtn, &QToolButton::clicked, this,
                     [this] { static_cast<void>(RemoveSelectedLanguage()); });
    QObject::connect(FExportBtn, &QToolButton::clicked, this, [this] { ExportBtnClick(); });
    QObject::connect(FImportBtn, &QToolButton::clicked, this, [this] { ImportBtnClick(); });
    QObject::connect(FOkBtn, &QPushButton::clicked, this, [this] { Save(); });
    QObject::connect(FCancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    UpdateTranslation();
}

void TLanguageManagerFrm::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    LoadImages();
}

void TLanguageManagerFrm::LoadImages() {
    const TImgLibrary library(GetAppDataFolder());
    const std::pair<QToolButton*, int32_t> glyphs[] = {
        {FAddBtn, 4}, {FRemoveBtn, 178}, {FExportBtn, 80}, {FImportBtn, 128}};
    for (const auto& [button, icon] : glyphs) {
        QImage image;
        // An icon that cannot be loaded leaves its button without one; the button still works and
        // has its tooltip.
        if (button != nullptr && library.LoadImage(icon, image, clBtnFace, false, 16, 16))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

void TLanguageManagerFrm::UpdateTranslation() {
    setWindowTitle(DialogText(TextCaption, "Language manager"));
    // Before CreateComponents there is just the title to translate; CreateComponents calls this
    // again once the controls exist.
    if (!FOkBtn)
        return;
    FTranslationsLbx->setHorizontalHeaderLabels(
        {DialogText(TextIndex, "Index"), DialogText(TextText, "Text")});
    FOkBtn->setText(DialogText(TextOk, "OK"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    FAddBtn->setToolTip(DialogText(TextAdd, "Add"));
    FRemoveBtn->setToolTip(DialogText(TextRemove, "Remove"));
    FExportBtn->setToolTip(DialogText(TextExport, "Export"));
    FImportBtn->setToolTip(DialogText(TextImport, "Import"));
}

void TLanguageManagerFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // The languages are requested at the first show only: loading again after a hide and show
    // would replace the edits made so far.
    if (FShown)
        return;
    FShown = true;
    UpdateTranslation();
    // The wait begins only when the request was accepted, since otherwise no answer would end it.
    if (FDownloadManager != nullptr && FDownloadManager->Languages().Settings_GetAllLanguages(WindowHandle()))
        SetStatus(StatusWaiting);
}

void TLanguageManagerFrm::SetStatus(int32_t aStatus) {
    FStatus = aStatus;
    ShowBusyCursor(*this, aStatus == StatusWaiting);
}

// Takes the store's two answers, with a nonzero aWParam meaning success. Other messages are
// ignored, and the result is 0 for all of them.
plat::LRESULT TLanguageManagerFrm::WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    if (aMsg == SDBM_ALL_LANGUAGES_READ)
        LanguagesLoaded(aWParam != 0);
    else if (aMsg == SDBM_ALL_LANGUAGES_SAVED)
        LanguagesSaved(aWParam != 0);
    return 0;
}

void TLanguageManagerFrm::ShowDatabaseError(int32_t aText, const char* aFallback) {
    ShowErrorMsg(DialogText(TextDatabaseError, "Database error"), DialogText(aText, aFallback));
}

// Ends the wait first, so the busy cursor is gone before an error message opens. A failed read and
// a failed copy into FTranslationList show the same message.
void TLanguageManagerFrm::LanguagesLoaded(bool aSuccess) {
    SetStatus(StatusIdle);
    if (aSuccess && FDownloadManager != nullptr &&
        FDownloadManager->Languages().Settings_CopyToTranslationsList(*FTranslationList)) {
        RefreshLanguagesList();
        if (FLanguagesLbx->count() > 0)
            FLanguagesLbx->setCurrentRow(0);
        // Needed although a row was just set: RefreshLanguagesList has already chosen row 0 with
        // signals blocked, so setting it again reports no change and the table would stay empty.
        RefreshTranslationsList();
        return;
    }
    ShowDatabaseError(TextLoadError, "There was an error loading the translations.");
}

// Closes the dialog whether or not the store kept the texts; the caller learns the outcome from
// the viewer's form result, which is set before accept ends the dialog.
void TLanguageManagerFrm::LanguagesSaved(bool aSuccess) {
    FSaving = false;
    SetStatus(StatusIdle);
    // The caller takes the texts again only when the store kept them.
    if (FViewer != nullptr)
        FViewer->SetFormResult(aSuccess);
    if (!aSuccess)
        ShowDatabaseError(TextSaveError, "There was an error saving the translations.");
    accept();
}

// Names are in list order, so a position in the result is also an index into FTranslationList.
QStringList TLanguageManagerFrm::LanguageNames() const {
    QStringList names;
    for (int32_t i = 0; i < FTranslationList->Count(); ++i)
        names.append(FTranslationList->Items[size_t(i)]->LangName());
    return names;
}

// A row of the list box is used directly as an index into FTranslationList. The check against
// Count covers the time after the list has changed and before the box is filled again; -1 also
// stands for no selection and for controls not created yet.
int32_t TLanguageManagerFrm::SelectedLanguageIndex() const {
    const int32_t row = FLanguagesLbx ? FLanguagesLbx->currentRow() : -1;
    return row >= 0 && row < FTranslationList->Count() ? row : -1;
}

QString TLanguageManagerFrm::SelectedLanguage() const {
    const int32_t index = SelectedLanguageIndex();
    return index < 0 ? QString() : FTranslationList->Items[size_t(index)]->LangName();
}

void TLanguageManagerFrm::SelectLanguage(int32_t aIndex) {
    if (FLanguagesLbx && aIndex >= 0 && aIndex < FLanguagesLbx->count())
        FLanguagesLbx->setCurrentRow(aIndex);
}

// aIndex counts from 0, while the table's first column shows it plus one. Empty when no language
// is selected.
QString TLanguageManagerFrm::Text(int32_t aIndex) const {
    const int32_t language = SelectedLanguageIndex();
    return language < 0 ? QString() : FTranslationList->Items[size_t(language)]->GetItem(aIndex);
}

// Fills the box again and keeps the selected row number where it can. The caller must refresh the
// translations table afterwards, as the blocked signal will not do it.
void TLanguageManagerFrm::RefreshLanguagesList() {
    const int32_t previous = FLanguagesLbx->currentRow();
    // Clearing and filling move the current row; unblocked, each move would fill the whole table
    // again, partly from a box that is not complete.
    const QSignalBlocker blocker(FLanguagesLbx);
    FLanguagesLbx->clear();
    FLanguagesLbx->addItems(LanguageNames());
    // Keeps the row within the new list: row 3 of four languages becomes row 2 when three are
    // left, and -1 (none before) becomes 0.
    if (FLanguagesLbx->count() > 0)
        FLanguagesLbx->setCurrentRow(std::max(0, std::min(previous, FLanguagesLbx->count() - 1)));
}

// Fills the table with the selected language's texts, or empties it without one. The row the user
// was on stays current, so switching languages shows the same text in the other language.
void TLanguageManagerFrm::RefreshTranslationsList() {
    const int32_t language = SelectedLanguageIndex();
    const int current = FTranslationsLbx->currentRow();
    // From here to the reset below, itemChanged comes from filling; taken as edits, it would set
    // FModified without the user changing anything.
    FFilling = true;
    if (language < 0)
        FTranslationsLbx->setRowCount(0);
    else {
        const TTranslations* texts = FTranslationList->Items[size_t(language)];
        FTranslationsLbx->setRowCount(TTranslations::Count());
        for (int32_t i = 0; i < TTranslations::Count(); ++i) {
            // Row 0 shows "1": the numbers start at one, the indexes passed to GetItem and SetItem
            // at zero.
            auto* number = new QTableWidgetItem(QString::number(i + 1));
            number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Without ItemIsEditable the number cannot be changed; the text cells keep Qt's
            // default flags and can.
            number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            FTranslationsLbx->setItem(i, 0, number);
            FTranslationsLbx->setItem(i, 1, new QTableWidgetItem(texts->GetItem(i)));
        }
        if (current >= 0 && current < TTranslations::Count())
            FTranslationsLbx->setCurrentCell(current, 1);
    }
    FFilling = false;
}

// Passes on what the user typed; changes made while filling and changes to the number column are
// dropped.
void TLanguageManagerFrm::TextCommitted(QTableWidgetItem* aItem) {
    if (FFilling || aItem == nullptr || aItem->column() != 1)
        return;
    static_cast<void>(EditText(aItem->row(), aItem->text()));
}

// Changes one text of the selected language in the dialog's list; the store sees it when Save
// runs. False without a selected language or for an index outside 0 to Count() - 1.
bool TLanguageManagerFrm::EditText(int32_t aIndex, const QString& aText) {
    const int32_t language = SelectedLanguageIndex();
    if (language < 0 || aIndex < 0 || aIndex >= TTranslations::Count())
        return false;
    FTranslationList->Items[size_t(language)]->SetItem(aIndex, aText);
    FModified = true;
    // After typing, the cell already holds the text. Called directly, the cell is still old and is
    // updated here, under FFilling so that the change does not come back through TextCommitted.
    if (QTableWidgetItem* item = FTranslationsLbx->item(aIndex, 1);
        item != nullptr && item->text() != aText) {
        FFilling = true;
        item->setText(aText);
        FFilling = false;
    }
    return true;
}

// Creates a language from the one at aSourceIndex; a negative index from the list means it was
// refused. The selection keeps its row number rather than moving to the new language.
bool TLanguageManagerFrm::AddLanguage(int32_t aSourceIndex, int32_t aCode, int32_t aSubCode,
                                      const QString& aName) {
    const int32_t index = FTranslationList->CreateTranslation(aSourceIndex, aCode, aSubCode, aName);
    RefreshLanguagesList();
    RefreshTranslationsList();
    if (index < 0)
        return false;
    FModified = true;
    return true;
}

bool TLanguageManagerFrm::RemoveSelectedLanguage() {
    const int32_t index = SelectedLanguageIndex();
    const bool removed = index >= 0 && FTranslationList->DeleteAndFreeTranslation(index);
    // The box must be filled before the table, since the table reads its language from the box's
    // current row. After removing the last row, the row above is selected.
    RefreshLanguagesList();
    RefreshTranslationsList();
    if (removed)
        FModified = true;
    return removed;
}

// Writes the language as it stands in the dialog, unsaved edits included. FModified stays as it
// is, since exporting changes no text.
bool TLanguageManagerFrm::ExportSelectedLanguage(const QString& aFileName) {
    const int32_t index = SelectedLanguageIndex();
    if (index < 0 || aFileName.isEmpty())
        return false;
    // The folder is remembered even when the export fails, so the next file dialog opens there.
    FInitDir = QFileInfo(aFileName).absolutePath();
    return FTranslationList->ExportTranslation(index, aFileName);
}

bool TLanguageManagerFrm::ImportLanguage(const QString& aFileName) {
    if (aFileName.isEmpty())
        return false;
    FInitDir = QFileInfo(aFileName).absolutePath();
    const bool imported = FTranslationList->ImportTranslation(aFileName);
    RefreshLanguagesList();
    RefreshTranslationsList();
    if (imported)
        FModified = true;
    return imported;
}

void TLanguageManagerFrm::AddBtnClick() {
    const QStringList names = LanguageNames();
    // A new language starts from an existing one, so with an empty list there is nothing to offer.
    if (names.isEmpty())
        return;
    TAddLanguageFrmViewer viewer;
    if (viewer.Execute(&names, this))
        static_cast<void>(
            AddLanguage(viewer.LangIdx(), viewer.LangCode(), viewer.LangSubCode(), viewer.LangName()));
}

void TLanguageManagerFrm::ExportBtnClick() {
    const QString name = SelectedLanguage();
    if (name.isEmpty())
        return;
    QString file = QFileDialog::getSaveFileName(
        this, QString(), QDir(FInitDir).filePath(name + QStringLiteral(".tran")), TranslationFilter());
    if (file.isEmpty())
        return;
    // A name typed without a suffix gets one, "german" becoming "german.tran"; "german.txt" is
    // kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".tran");
    static_cast<void>(ExportSelectedLanguage(file));
}

void TLanguageManagerFrm::ImportBtnClick() {
    const QString file = QFileDialog::getOpenFileName(this, QString(), FInitDir, TranslationFilter());
    if (!file.isEmpty())
        static_cast<void>(ImportLanguage(file));
}

// OK with no changes closes at once and asks nothing of the store. Otherwise the dialog stays
// open, waiting, until LanguagesSaved closes it.
void TLanguageManagerFrm::Save() {
    if (FSaving)
        return;
    if (!FModified) {
        accept();
        return;
    }
    // Set before the request goes out, so that a second click on OK, Cancel and closing the window
    // are all refused while the answer is pending.
    FSaving = true;
    SetStatus(StatusWaiting);
    // The dialog keeps ownership of the list. Without a hub, or when the request is refused, no
    // answer will come, so the wait is undone and the dialog closed here.
    if (FDownloadManager == nullptr ||
        !FDownloadManager->Languages().Settings_SetAllLanguages(WindowHandle(), FTranslationList.get())) {
        FSaving = false;
        SetStatus(StatusIdle);
        ShowDatabaseError(TextSaveError, "There was an error saving the translations.");
        accept();
    }
}

// Cancel ends here and drops the edits, as they exist only in the dialog's list; the viewer is
// told false so that its caller does not take the texts again.
void TLanguageManagerFrm::reject() {
    if (FSaving)
        return;
    if (FViewer != nullptr)
        FViewer->SetFormResult(false);
    TChildForm::reject();
}

// Closing the window is held back during a save for the same reason as in reject: the answer has
// to find the dialog still there.
void TLanguageManagerFrm::closeEvent(QCloseEvent* aEvent) {
    if (FSaving) {
        aEvent->ignore();
        return;
    }
    TChildForm::closeEvent(aEvent);
}

bool TLanguageManagerFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Keys typed into an open editor go to the editor, not here.
    if (aWatched == FTranslationsLbx && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            FTranslationsLbx->rowCount() > 0) {
            // Without a current row, Enter opens the last text.
            const int row = FTranslationsLbx->currentRow() >= 0 ? FTranslationsLbx->currentRow()
                                                                : FTranslationsLbx->rowCount() - 1;
            // Column 1 holds the text; the number beside it cannot be edited.
            FTranslationsLbx->setCurrentCell(row, 1);
            FTranslationsLbx->editItem(FTranslationsLbx->item(row, 1));
            // Taken here, as an Enter passed on could reach the dialog, where Qt lets it press the
            // default button.
            return true;
        }
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}
