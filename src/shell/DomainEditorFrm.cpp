#include "shell/DomainEditorFrm.h"

#include <algorithm>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "platform/base/SwallowedError.h"
#include "core/DataFolder.h"
#include "shell/DomainEditorLauncher.h"
#include "shell/ShellLog.h"
#include "ui/DialogTexts.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/ImgLibrary.h"
#include "ui/BusyCursor.h"

namespace {

constexpr int32_t TextAdd = 1185;
constexpr int32_t TextRemove = 1180;
constexpr int32_t TextEdit = 1639;
constexpr int32_t TextImport = 1214;
constexpr int32_t TextExport = 1213;
constexpr int32_t TextClear = 1387;
constexpr int32_t TextDomain = 89;
constexpr int32_t TextFilter = 1602;
constexpr int32_t TextSavingImage = 398;
constexpr int32_t TextFileExists = 399;
constexpr int32_t TextReplaceQuestion = 400;

QToolButton* MakeToolButton(QWidget* aParent, int aLeft) {
    auto* button = new QToolButton(aParent);
    button->setGeometry(aLeft, 10, 23, 22);
    button->setAutoRaise(true);
    return button;
}

QString FileFilter() {
    return DialogText(TextFilter, "Plain servers text file") + QStringLiteral(" (*.txt)");
}

} // namespace

TDomainEditorFrm::TDomainEditorFrm(QWidget* aParent) : TChildForm(aParent) {
    setObjectName(QStringLiteral("DomainEditorFrm"));
    setWindowTitle(QStringLiteral("Domain editor"));
}

void TDomainEditorFrm::AfterConstruction() {
    TChildForm::AfterConstruction();
    CreateComponents();
}

void TDomainEditorFrm::CreateComponents() {
    setFixedSize(410, 610);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FToolButtonPnl = new QWidget(this);
    FToolButtonPnl->setFixedHeight(41);
    FAddBtn = MakeToolButton(FToolButtonPnl, 10);
    FRemoveBtn = MakeToolButton(FToolButtonPnl, 38);
    FEditBtn = MakeToolButton(FToolButtonPnl, 66);
    FClearBtn = MakeToolButton(FToolButtonPnl, 94);
    FImportFileBtn = MakeToolButton(FToolButtonPnl, 122);
    FExportFileBtn = MakeToolButton(FToolButtonPnl, 150);
    layout->addWidget(FToolButtonPnl);

    auto* domains = new QHBoxLayout;
    domains->setContentsMargins(10, 0, 10, 0);
    FDomainLb = new TListBoxEx(this);
    FDomainLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FDomainLb->setSortingEnabled(true);
    domains->addWidget(FDomainLb);
    layout->addLayout(domains, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(50, 10, 50, 10);
    FOkBtn = new QPushButton(this);
    FOkBtn->setFixedSize(100, 25);
    FOkBtn->setDefault(true);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setFixedSize(100, 25);
    buttons->addWidget(FOkBtn);
    buttons->addStretch(1);
    buttons->addWidget(FCancelBtn);
    layout->addLayout(buttons);

    QObject::connect(FAddBtn, &QToolButton::clicked, this, [this] { AddBtnClick(); });
    QObject::connect(FRemoveBtn, &QToolButton::clicked, this, [this] { RemoveSelected(); });
    QObject::connect(FEditBtn, &QToolButton::clicked, this, [this] { EditBtnClick(); });
    QObject::connect(FClearBtn, &QToolButton::clicked, this, [this] { Clear(); });
    QObject::connect(FImportFileBtn, &QToolButton::clicked, this, [this] { ImportFileBtnClick(); });
    QObject::connect(FExportFileBtn, &QToolButton::clicked, this, [this] { ExportFileBtnClick(); });
    QObject::connect(FOkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    QObject::connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    QObject::connect(FDomainLb, &QListWidget::itemClicked, this, [this] { UpdateControls(); });
    QObject::connect(FDomainLb, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
    // Selecting with the keyboard counts once the key is released.
    FDomainLb->installEventFilter(this);
    UpdateTranslation();
    LoadImages();
    UpdateControls();
}

void TDomainEditorFrm::UpdateTranslation() {
    if (!FOkBtn)
        return;
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    FAddBtn->setToolTip(DialogText(TextAdd, "Add"));
    FRemoveBtn->setToolTip(DialogText(TextRemove, "Remove"));
    FEditBtn->setToolTip(DialogText(TextEdit, "Edit"));
    FImportFileBtn->setToolTip(DialogText(TextImport, "Import"));
    FExportFileBtn->setToolTip(DialogText(TextExport, "Export"));
    FClearBtn->setToolTip(DialogText(TextClear, "Clear"));
}

void TDomainEditorFrm::LoadImages() {
    const TImgLibrary library(GetAppDataFolder());
    const std::pair<QToolButton*, int32_t> glyphs[] = {
        {FAddBtn, 4},          {FRemoveBtn, 178},     {FEditBtn, 156},
        {FImportFileBtn, 111}, {FExportFileBtn, 190}, {FClearBtn, 31},
    };
    for (const auto& [button, icon] : glyphs) {
        QImage image;
        if (library.LoadImage(icon, image, clBtnFace, false, 16, 16))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

bool TDomainEditorFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FDomainLb && aEvent->type() == QEvent::KeyRelease)
        UpdateControls();
    return TChildForm::eventFilter(aWatched, aEvent);
}

void TDomainEditorFrm::UpdateControls() {
    const bool selected =
        FToolButtonPnl && FToolButtonPnl->isEnabled() && !FDomainLb->selectedItems().isEmpty();
    FRemoveBtn->setEnabled(selected);
    FEditBtn->setEnabled(selected);
}

void TDomainEditorFrm::AddDomains(const QStringList& aDomains) {
    FDomainLb->addItems(aDomains);
    UpdateControls();
}

QStringList TDomainEditorFrm::Domains() const {
    QStringList domains;
    for (int i = 0; i < FDomainLb->count(); ++i)
        domains.append(FDomainLb->item(i)->text());
    return domains;
}

bool TDomainEditorFrm::NormalizeDomain(QString& aText) {
    QString text = aText.toLower().trimmed();
    while (text.startsWith(u'.'))
        text.remove(0, 1);
    while (text.endsWith(u'.'))
        text.chop(1);
    aText = text.trimmed();
    return !aText.isEmpty() && aText.contains(u'.');
}

bool TDomainEditorFrm::Listed(const QString& aDomain, int aExceptRow) const {
    for (int i = 0; i < FDomainLb->count(); ++i)
        if (i != aExceptRow && FDomainLb->item(i)->text().compare(aDomain, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TDomainEditorFrm::AddDomain(const QString& aTyped) {
    QString domain = aTyped;
    if (!NormalizeDomain(domain) || Listed(domain))
        return false;
    FDomainLb->addItem(domain);
    FDomainLb->sortItems();
    return true;
}

bool TDomainEditorFrm::EditDomain(int aRow, const QString& aTyped) {
    QString domain = aTyped;
    if (aRow < 0 || aRow >= FDomainLb->count() || !NormalizeDomain(domain) || Listed(domain))
        return false;
    FDomainLb->item(aRow)->setText(domain);
    return true;
}

void TDomainEditorFrm::RemoveSelected() {
    for (int i = FDomainLb->count() - 1; i >= 0; --i)
        if (FDomainLb->item(i)->isSelected())
            delete FDomainLb->takeItem(i);
    UpdateControls();
}

void TDomainEditorFrm::Clear() {
    FDomainLb->clear();
    UpdateControls();
}

bool TDomainEditorFrm::ReadDomainFile(const QString& aFileName, QStringList& aLines) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        bytes.remove(0, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bytes.remove(0, 2);
    }
    QStringDecoder decoder(encoding);
    QString text = decoder.decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    aLines = text.split(u'\n');
    return true;
}

bool TDomainEditorFrm::ImportFromFile(const QString& aFileName) {
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    const TBusyCursor busy;
    QStringList lines;
    const bool read = ReadDomainFile(aFileName, lines);
    if (read) {
        std::set<QString> seen;
        QStringList merged;
        const auto take = [&](const QString& aDomain) {
            if (seen.insert(aDomain.toLower()).second)
                merged.append(aDomain);
        };
        for (const QString& domain : Domains())
            take(domain);
        for (const QString& line : lines) {
            // Unlike a typed domain, an imported line keeps its trailing dots and needs no dot.
            QString domain = line.toLower().trimmed();
            while (domain.startsWith(u'.'))
                domain.remove(0, 1);
            if (!domain.isEmpty())
                take(domain);
        }
        FDomainLb->hide();
        FDomainLb->clear();
        FDomainLb->addItems(merged);
        FDomainLb->show();
    }
    UpdateControls();
    return read;
}

bool TDomainEditorFrm::ExportToFile(const QString& aFileName) const {
    QSaveFile file(aFileName);
    if (aFileName.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& domain : Domains())
        bytes += domain.toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size() && file.commit();
}

bool TDomainEditorFrm::AskDomain(QString& aText) {
    TDoubleInputBoxViewer::TRequest request;
    request.FormCaption = windowTitle();
    request.Label1 = DialogText(TextDomain, "Domain");
    request.Text1 = aText;
    request.ShowSecondInput = false;
    TDoubleInputBoxViewer viewer(request, this);
    if (!viewer.Execute())
        return false;
    aText = viewer.ResultStr1();
    return true;
}

void TDomainEditorFrm::AddBtnClick() {
    QString text;
    if (AskDomain(text))
        static_cast<void>(AddDomain(text));
    UpdateControls();
}

void TDomainEditorFrm::EditBtnClick() {
    const int row = FDomainLb->currentRow();
    if (row < 0)
        return;
    QString text = FDomainLb->item(row)->text();
    if (AskDomain(text))
        static_cast<void>(EditDomain(row, text));
}

void TDomainEditorFrm::ImportFileBtnClick() {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), FileFilter());
    if (!file.isEmpty())
        static_cast<void>(ImportFromFile(file));
}

void TDomainEditorFrm::ExportFileBtnClick() {
    if (FDownloadManagerObj == nullptr)
        return;
    const QString folder = FDownloadManagerObj->Settings().Values().Config.DownloadsDir;
    QString file = QFileDialog::getSaveFileName(this, QString(), folder, FileFilter(), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    if (QFileInfo::exists(file) &&
        !AskYesNo(DialogText(TextSavingImage, "Saving image file"),
                  DialogText(TextFileExists, "There is a file with that name.") + QStringLiteral("\n\n") +
                      DialogText(TextReplaceQuestion, "Are you sure you want to replace it?")))
        return;
    if (!ExportToFile(file))
        ShowErrorMsg(windowTitle(), DialogText(TextExport, "Export"));
}

void TDomainEditorFrm::OkBtnClick() {
    if (FLauncher != nullptr)
        FLauncher->SetResultOk(true);
    accept();
}
