#include "contacts/ImageURIChildPanel.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>

#include "core/DataURI.h"
#include "platform/gui/GuiHelpers.h"
#include "storage/contacts/VCardProperty.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int ImageSize = 92;
constexpr int32_t TextImageError = 393;
constexpr int32_t TextTooLarge = 394;
constexpr int32_t TextProcessingError = 1303;

QString TooLarge() {
    return DialogText(TextTooLarge, "The image file cannot be larger than 2KiB.");
}

QString ProcessingError() {
    return DialogText(TextProcessingError, "There was an error processing the image.");
}

} // namespace

TImageURIChildPanel::TImageURIChildPanel(QWidget* aParent)
    : TEditVCardChildPanel(aParent, DialogText(119, "URI"), true, true) {}

void TImageURIChildPanel::CreateControls() {
    TEditVCardChildPanel::CreateControls();
    FImagePnl = new QLabel(this);
    FImagePnl->setObjectName(QStringLiteral("Picture"));
    FImagePnl->setGeometry(170, RowTop(3), ImageSize, ImageSize);
    FImagePnl->setFrameShape(QFrame::StyledPanel);
    FImagePnl->setAlignment(Qt::AlignCenter);
    FOpenFileBtn = new QToolButton(this);
    FOpenFileBtn->setObjectName(QStringLiteral("OpenFile"));
    FOpenFileBtn->setText(DialogText(1178, "Open file"));
    FDeleteBtn = new QToolButton(this);
    FDeleteBtn->setObjectName(QStringLiteral("DeletePicture"));
    FDeleteBtn->setText(DialogText(1169, "Delete"));
    int left = FImagePnl->x() + ImageSize + 10;
    for (QToolButton* button : {FOpenFileBtn.data(), FDeleteBtn.data()}) {
        button->setAutoRaise(true);
        button->adjustSize();
        button->move(left, RowTop(3));
        left += button->width() + 10;
    }
    QObject::connect(FOpenFileBtn, &QToolButton::clicked, this, [this] { OpenFileClick(); });
    QObject::connect(FDeleteBtn, &QToolButton::clicked, this, [this] {
        ShowImage(QImage());
        Edit()->clear();
        UpdateButtons();
    });
    QObject::connect(Edit(), &QLineEdit::editingFinished, this, [this] { EditFinished(); });
    QObject::connect(Edit(), &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

void TImageURIChildPanel::UpdateButtons() {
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
    const QString type = aMediaType.isEmpty() ? QMimeDatabase().mimeTypeForData(aBytes).name() : aMediaType;
    Edit()->setText(QStringLiteral("data:") + type + QStringLiteral(";base64,") +
                    QString::fromLatin1(aBytes.toBase64()));
    ShowImage(image);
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
    const QString type = data.ContentType().section(u';', 0, 0).trimmed();
    return TakeBytes(data.Data(), type, aError);
}

void TImageURIChildPanel::ShowImageError(const QString& aText) {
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

void TImageURIChildPanel::EditFinished() {
    const QString text = Text().trimmed();
    if (!text.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || !FImage.isNull()) {
        if (text.isEmpty())
            ShowImage(QImage());
        UpdateButtons();
        return;
    }
    QString error;
    if (!TakeDataURI(text, error)) {
        // A picture that cannot be taken is not kept: the address goes with it.
        Edit()->clear();
        ShowImage(QImage());
        ShowImageError(error);
    }
}

void TImageURIChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    TEditVCardChildPanel::LoadFromProperty(aProperty);
    const QString uri = aProperty.URI();
    TDataURI data;
    QImage image;
    if (uri.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && data.SetURI(uri))
        static_cast<void>(image.loadFromData(data.Data()));
    ShowImage(image);
    UpdateButtons();
}

void TImageURIChildPanel::WriteValue(TVCardProperty& aProperty) {
    aProperty.SetValueParam(TVCardParameter::ValueURI);
    aProperty.Value = Text().trimmed();
}

void TImageURIChildPanel::ClearValues() {
    TEditVCardChildPanel::ClearValues();
    ShowImage(QImage());
    UpdateButtons();
}
