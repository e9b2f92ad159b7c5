#include "contacts/ImageURIChildPanel.h"

#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>

#include "contacts/ContactsImageLink.h"
#include "contacts/ContactsLog.h"
#include "contacts/VCardEditor.h"
#include "core/DataURI.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "resources/ImageResourceElement.h"
#include "storage/contacts/VCardProperty.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

constexpr int ImageSize = 92;
constexpr int32_t TextImageError = 393;
constexpr int32_t TextTooLarge = 394;
constexpr int32_t TextDownloadError = 384;
constexpr int32_t TextProcessingError = 1303;

QString TooLarge() {
    return DialogText(TextTooLarge, "The image file cannot be larger than 2KiB.");
}

QString ProcessingError() {
    return DialogText(TextProcessingError, "There was an error processing the image.");
}

bool IsDataURI(const QString& aText) {
    return aText.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

TImageURIChildPanel::TImageURIChildPanel(QWidget* aParent)
    : TEditVCardChildPanel(aParent, DialogText(119, "URI"), true, true),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
              return ImageAnswered(aMsg, aWParam);
          })) {}

TImageURIChildPanel::~TImageURIChildPanel() = default;

plat::HWND TImageURIChildPanel::WindowHandle() const {
    return FReceiver->Handle();
}

void TImageURIChildPanel::CreateControls() {
    TEditVCardChildPanel::CreateControls();
    FImagePnl = new QLabel(this);
    FImagePnl->setObjectName(QStringLiteral("Picture"));
    FImagePnl->setGeometry(170, RowTop(3), ImageSize, ImageSize);
    FImagePnl->setFrameShape(QFrame::StyledPanel);
    FImagePnl->setAlignment(Qt::AlignCenter);
    const struct {
        QPointer<QToolButton>& Button;
        const char* Name;
        int32_t Text;
        const char* Fallback;
    } buttons[] = {{FDownloadBtn, "DownloadPicture", 1190, "Download"},
                   {FOpenFileBtn, "OpenFile", 1178, "Open file"},
                   {FSaveFileBtn, "SaveFile", 1217, "Save file"},
                   {FDeleteBtn, "DeletePicture", 1169, "Delete"}};
    int left = FImagePnl->x() + ImageSize + 10;
    for (const auto& entry : buttons) {
        entry.Button = new QToolButton(this);
        entry.Button->setObjectName(QString::fromLatin1(entry.Name));
        entry.Button->setText(DialogText(entry.Text, entry.Fallback));
        entry.Button->setAutoRaise(true);
        entry.Button->adjustSize();
        entry.Button->move(left, RowTop(3));
        left += entry.Button->width() + 10;
    }
    QObject::connect(FDownloadBtn, &QToolButton::clicked, this,
                     [this] { static_cast<void>(DownloadClick()); });
    QObject::connect(FOpenFileBtn, &QToolButton::clicked, this, [this] { OpenFileClick(); });
    QObject::connect(FSaveFileBtn, &QToolButton::clicked, this, [this] { SaveFileClick(); });
    QObject::connect(FDeleteBtn, &QToolButton::clicked, this, [this] {
        FImageBytes.clear();
        FPictureURI.clear();
        ShowImage(QImage());
        Edit()->clear();
        UpdateButtons();
    });
    QObject::connect(Edit(), &QLineEdit::editingFinished, this, [this] { EditFinished(); });
    QObject::connect(Edit(), &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

bool TImageURIChildPanel::HasValidURI() const {
    const QString text = Text().trimmed();
    if (text.isEmpty())
        return false;
    if (IsDataURI(text))
        return true;
    const QUrl address(text, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("ftp"));
}

void TImageURIChildPanel::UpdateButtons() {
    if (FDownloadBtn)
        FDownloadBtn->setEnabled(!FDownloading && HasValidURI());
    if (FSaveFileBtn)
        FSaveFileBtn->setEnabled(!FImageBytes.isEmpty());
    if (FDeleteBtn)
        FDeleteBtn->setEnabled(!Text().isEmpty() || !FImage.isNull());
}

void TImageURIChildPanel::ShowImage(const QImage& aImage) {
    FImage = aImage;
    if (!FImagePnl)
        return;
    if (aImage.isNull()) {
        FImagePnl->clear();
        return;
    }
    const QSize box(ImageSize - 4, ImageSize - 4);
    const QImage shown = aImage.width() <= box.width() && aImage.height() <= box.height()
                             ? aImage
                             : aImage.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    FImagePnl->setPixmap(QPixmap::fromImage(shown));
}

bool TImageURIChildPanel::TakeBytes(const QByteArray& aBytes, const QString& aMediaType, QString& aError) {
    if (aBytes.size() > MaxImageBytes) {
        aError = TooLarge();
        return false;
    }
    QImage image;
    if (aBytes.isEmpty() || !image.loadFromData(aBytes) || image.isNull()) {
        aError = ProcessingError();
        return false;
    }
    const QString type = aMediaType.section(u';', 0, 0).trimmed();
    FImageBytes = aBytes;
    FPictureURI = QStringLiteral("data:") +
                  (type.isEmpty() ? QMimeDatabase().mimeTypeForData(aBytes).name() : type) +
                  QStringLiteral(";base64,") + QString::fromLatin1(aBytes.toBase64());
    ShowImage(image);
    qCDebug(lcContacts).noquote() << QStringLiteral("picture taken, %1 bytes").arg(aBytes.size());
    // Setting the text commits the contact with the new picture.
    Edit()->setText(FPictureURI);
    UpdateButtons();
    return true;
}

bool TImageURIChildPanel::LoadImageFile(const QString& aFileName, QString& aError) {
    QFile file(aFileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        aError = ProcessingError();
        return false;
    }
    // The size is checked before anything is read: a large file is never loaded.
    if (file.size() > MaxImageBytes) {
        aError = TooLarge();
        return false;
    }
    return TakeBytes(file.readAll(), QMimeDatabase().mimeTypeForFile(aFileName).name(), aError);
}

bool TImageURIChildPanel::TakeDataURI(const QString& aURI, QString& aError) {
    TDataURI data;
    if (!data.SetURI(aURI.trimmed())) {
        aError = ProcessingError();
        return false;
    }
    return TakeBytes(data.Data(), data.ContentType(), aError);
}

TContactsImageLink* TImageURIChildPanel::ImageLink() const {
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* editor = dynamic_cast<TVCardEditor*>(up))
            return editor->ImageLink();
    return nullptr;
}

bool TImageURIChildPanel::DownloadClick() {
    if (FDownloading || !HasValidURI())
        return false;
    const QString text = Text().trimmed();
    QString error;
    if (IsDataURI(text)) {
        if (TakeDataURI(text, error))
            return true;
        KeepPicture();
        ShowImageError(error);
        return false;
    }
    TContactsImageLink* link = ImageLink();
    if (link == nullptr || !link->LoadImage(text, WindowHandle()))
        return false;
    FDownloading = true;
    UpdateButtons();
    return true;
}

plat::LRESULT TImageURIChildPanel::ImageAnswered(plat::UINT aMsg, plat::WPARAM aWParam) {
    if (!FDownloading ||
        (aMsg != TImageResourceElement::ImageReadyMsg && aMsg != TImageResourceElement::ImageFailedMsg))
        return 0;
    try {
        FDownloading = false;
        QString error = DialogText(TextDownloadError, "There was an error downloading the image.");
        QByteArray bytes;
        QString type;
        TContactsImageLink* link = ImageLink();
        const bool taken = aMsg == TImageResourceElement::ImageReadyMsg && link != nullptr &&
                           link->CopyImage(static_cast<uint32_t>(aWParam), bytes, type) &&
                           TakeBytes(bytes, type, error);
        if (!taken) {
            KeepPicture();
            ShowImageError(error);
        }
        UpdateButtons();
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return 0;
}

void TImageURIChildPanel::KeepPicture() {
    // The address that brought no picture goes; the picture the row had, if any, stays written.
    if (!FImage.isNull())
        Edit()->setText(FPictureURI);
    UpdateButtons();
}

void TImageURIChildPanel::ShowImageError(const QString& aText) {
    qCDebug(lcContacts).noquote() << "picture refused:" << aText;
    if (OnImageError) {
        OnImageError(aText);
        return;
    }
    ShowErrorMessageBox(window(), DialogText(TextImageError, "Image error"), aText);
}

void TImageURIChildPanel::OpenFileClick() {
    const QString file = QFileDialog::getOpenFileName(
        window(), QString(), QString(),
        DialogText(1302, "Image files") + QStringLiteral(" (*.jpg *.jpeg *.png *.gif *.bmp *.ico)"));
    if (file.isEmpty())
        return;
    QString error;
    if (!LoadImageFile(file, error))
        ShowImageError(error);
}

bool TImageURIChildPanel::SaveImageFile(const QString& aFileName) const {
    if (FImageBytes.isEmpty() || aFileName.isEmpty())
        return false;
    QSaveFile file(aFileName);
    return file.open(QIODevice::WriteOnly) && file.write(FImageBytes) == FImageBytes.size() && file.commit();
}

void TImageURIChildPanel::SaveFileClick() {
    if (FImageBytes.isEmpty())
        return;
    const QString suffix = QMimeDatabase().mimeTypeForData(FImageBytes).preferredSuffix();
    const QString filter = suffix.isEmpty()
                               ? DialogText(580, "All files") + QStringLiteral(" (*)")
                               : suffix.toUpper() + QStringLiteral(" (*.") + suffix + QLatin1Char(')');
    QFileDialog dialog(window(), DialogText(1217, "Save file"), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (!SaveImageFile(dialog.selectedFiles().constFirst()))
        ShowImageError(ProcessingError());
}

void TImageURIChildPanel::EditFinished() {
    const QString text = Text().trimmed();
    if (text.isEmpty()) {
        FImageBytes.clear();
        FPictureURI.clear();
        ShowImage(QImage());
    } else if (IsDataURI(text) && text != FPictureURI) {
        QString error;
        if (!TakeDataURI(text, error)) {
            KeepPicture();
            ShowImageError(error);
        }
    }
    UpdateButtons();
}

void TImageURIChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TEditVCardChildPanel::LoadFromProperty(aProperty);
    FImageBytes.clear();
    FPictureURI.clear();
    FDownloading = false;
    const QString uri = aProperty.URI();
    TDataURI data;
    QImage image;
    if (IsDataURI(uri) && data.SetURI(uri) && image.loadFromData(data.Data())) {
        FImageBytes = data.Data();
        FPictureURI = Text();
    }
    ShowImage(image);
    UpdateButtons();
}

void TImageURIChildPanel::WriteValue(TVCardProperty& aProperty) {
    aProperty.SetValueParam(TVCardParameter::ValueURI);
    aProperty.Value = Text().trimmed();
}

void TImageURIChildPanel::ClearValues() {
    TEditVCardChildPanel::ClearValues();
    FImageBytes.clear();
    FPictureURI.clear();
    FDownloading = false;
    ShowImage(QImage());
    UpdateButtons();
}
