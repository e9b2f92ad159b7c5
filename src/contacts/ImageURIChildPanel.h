#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include "contacts/EditVCardChildPanel.h"

// A picture of the contact (PHOTO, LOGO): its address, and a preview. A picture taken from a file
// or typed as a data: address is kept inline as a data: address, and may be 2 KiB at most.
class TImageURIChildPanel : public TEditVCardChildPanel {
public:
    static constexpr qint64 MaxImageBytes = 2048;

    explicit TImageURIChildPanel(QWidget* aParent);

    // Takes a picture file as the row's data: address; false, with the message to show, for a
    // file too large or no picture.
    [[nodiscard]] bool LoadImageFile(const QString& aFileName, QString& aError);
    // The same for the edit's text when it is a data: address.
    [[nodiscard]] bool TakeDataURI(const QString& aURI, QString& aError);
    [[nodiscard]] const QImage& Image() const { return FImage; }

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    [[nodiscard]] bool TakeBytes(const QByteArray& aBytes, const QString& aMediaType, QString& aError);
    void ShowImage(const QImage& aImage);
    void OpenFileClick();
    void EditFinished();
    void UpdateButtons();
    void ShowImageError(const QString& aText);

    QPointer<QLabel> FImagePnl;
    QPointer<QToolButton> FOpenFileBtn;
    QPointer<QToolButton> FDeleteBtn;
    QImage FImage;
};
