/*
 * Decodes an attachment's bytes into an image and shows it centred in a label inside the scroll
 * area. Each load replaces the picture before it, a failed one with an empty pixmap.
 */
#include "mail/viewer/AttachmentImagePage.h"

#include <QLabel>
#include <QPixmap>

TAttachmentImagePage::TAttachmentImagePage(QWidget* aParent) : QScrollArea(aParent), FLabel(new QLabel) {
    FLabel->setAlignment(Qt::AlignCenter);
    setWidget(FLabel);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
}

bool TAttachmentImagePage::LoadFromBytes(const QByteArray& aBytes) {
    FImage = QImage::fromData(aBytes);
    FLabel->setPixmap(FImage.isNull() ? QPixmap() : QPixmap::fromImage(FImage));
    return !FImage.isNull();
}
