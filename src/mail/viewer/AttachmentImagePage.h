#pragma once

#include <QByteArray>
#include <QImage>
#include <QScrollArea>

class QLabel;

// An image attachment in a tab of its own: the picture at its size, scrolled when larger.
class TAttachmentImagePage : public QScrollArea {
    Q_OBJECT

public:
    explicit TAttachmentImagePage(QWidget* aParent = nullptr);

    // False when the bytes are no picture the program reads; the page stays empty then.
    [[nodiscard]] bool LoadFromBytes(const QByteArray& aBytes);
    [[nodiscard]] const QImage& Image() const { return FImage; }

private:
    QLabel* FLabel = nullptr;
    QImage FImage;
};
