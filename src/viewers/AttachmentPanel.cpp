/*
 * Builds a tab around one byte array and the Save button that writes it out. OpenURI fills it,
 * name and origin first and then the bytes, and both ways of saving later pass those same bytes
 * and that origin to FSaveAction. FStreamCS guards the array alone, not the name or the origin.
 */
#include "viewers/AttachmentPanel.h"

#include <QHBoxLayout>
#include <QMutexLocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "i18n/TranslationsEx.h"
#include "viewers/ViewerFiles.h"

namespace {

constexpr int32_t TextSave = 1112;
constexpr int ButtonBarHeight = 28;

} // namespace

TAttachmentPanel::TAttachmentPanel(QWidget* aParent) : TTabContentsPanel(aParent) {}

TAttachmentPanel::~TAttachmentPanel() = default;

void TAttachmentPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FButtonPanel = new QWidget(this);
    FButtonPanel->setFixedHeight(ButtonBarHeight);
    FButtons = new QHBoxLayout(FButtonPanel);
    FButtons->setContentsMargins(3, 0, 3, 0);
    FButtons->setSpacing(3);
    FSaveBtn = new QToolButton(FButtonPanel);
    FSaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    FSaveBtn->setAutoRaise(true);
    connect(FSaveBtn, &QToolButton::clicked, this, &TAttachmentPanel::SaveBtnClick);
    FButtons->addWidget(FSaveBtn);
    // The stretch takes the spare width, so the Save button stays at the left; a button that a
    // derived class appends through Buttons() lands after it, at the right.
    FButtons->addStretch();
    layout->addWidget(FButtonPanel);
    UpdateTranslation();
    ReadParametersWhenReady(this);
}

bool TAttachmentPanel::LoadFromBytes(const QByteArray& aBytes) {
    const QMutexLocker lock(&FStreamCS);
    FStream = aBytes;
    return true;
}

// The copy is made under the lock, so a caller can go on using it while LoadFromBytes replaces the
// original.
QByteArray TAttachmentPanel::Bytes() const {
    const QMutexLocker lock(&FStreamCS);
    return FStream;
}

void TAttachmentPanel::SaveBtnClick() {
    FSaveAction.AskAndSave(this, ViewerDownloadsDir(DownloadManager()), FFileName, Bytes(), FOrigin);
}

TViewerSaveResult TAttachmentPanel::SaveToFile(const QString& aFileName) {
    return FSaveAction.SaveTo(this, aFileName, Bytes(), FOrigin);
}

bool TAttachmentPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    TViewerFile file;
    if (!ReadFileForTab(this, aURI, file))
        return false;
    SetFileName(file.Name);
    SetOrigin(file.Origin);
    return LoadFromBytes(file.Bytes);
}

void TAttachmentPanel::CheckParameters() {
    ReadParametersWhenReady(this);
}

void TAttachmentPanel::UpdateTranslation() {
    // The button exists only after CreateObjects, so an earlier call does nothing.
    if (FSaveBtn == nullptr)
        return;
    FSaveBtn->setText(GlobalTranslations().GetItem(TextSave));
    FSaveBtn->setToolTip(FSaveBtn->text());
}
