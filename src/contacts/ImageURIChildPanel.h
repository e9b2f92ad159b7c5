#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include "contacts/EditVCardChildPanel.h"
#include "platform/base/WinTypes.h"

class TContactsImageLink;
namespace plat {
class TMessageReceiver;
}

// A picture of the contact (PHOTO, LOGO): its address, and a preview. A picture taken from a
// file, typed as a data: address or downloaded from the address is kept inline as a data:
// address, and may be 2 KiB at most. A download goes through the hub, as every other; one that
// fails leaves the picture the row had.
class TImageURIChildPanel : public TEditVCardChildPanel {
public:
    static constexpr qint64 MaxImageBytes = 2048;

    explicit TImageURIChildPanel(QWidget* aParent);
    ~TImageURIChildPanel() override;

    // Takes a picture file as the row's data: address; false, with the message to show, for a
    // file too large or no picture.
    [[nodiscard]] bool LoadImageFile(const QString& aFileName, QString& aError);
    // The same for the edit's text when it is a data: address.
    [[nodiscard]] bool TakeDataURI(const QString& aURI, QString& aError);
    [[nodiscard]] const QImage& Image() const { return FImage; }
    // Fetches the picture at the edit's address, or decodes the data: address it holds. False
    // when nothing was started (an address that cannot be fetched, no hub).
    bool DownloadClick();
    // A download is under way.
    [[nodiscard]] bool Downloading() const { return FDownloading; }
    // Whether the edit holds an address the download button takes: data:, http:, https: or ftp:.
    // A file: address is refused: a card from outside could name any local file.
    [[nodiscard]] bool HasValidURI() const;
    // Writes the picture's bytes to aFileName unchanged.
    [[nodiscard]] bool SaveImageFile(const QString& aFileName) const;

    // Where the row's error messages go; unset, each is a modal box.
    std::function<void(const QString& aText)> OnImageError;

    [[nodiscard]] QToolButton* DownloadButton() const { return FDownloadBtn; }
    [[nodiscard]] QToolButton* SaveFileButton() const { return FSaveFileBtn; }

    // The window the hub tells of the row's picture request.
    [[nodiscard]] plat::HWND WindowHandle() const;

protected:
    void CreateControls() override;
    void LoadFromProperty(const TVCardProperty& aProperty) override;
    void WriteValue(TVCardProperty& aProperty) override;
    void ClearValues() override;

private:
    [[nodiscard]] bool TakeBytes(const QByteArray& aBytes, const QString& aMediaType, QString& aError);
    [[nodiscard]] TContactsImageLink* ImageLink() const;
    plat::LRESULT ImageAnswered(plat::UINT aMsg, plat::WPARAM aWParam);
    // The picture the row held before a download that did not bring one, shown again.
    void KeepPicture();
    void ShowImage(const QImage& aImage);
    void ShowImageError(const QString& aText);
    void OpenFileClick();
    void SaveFileClick();
    void EditFinished();
    void UpdateButtons();

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    QPointer<QLabel> FImagePnl;
    QPointer<QToolButton> FDownloadBtn;
    QPointer<QToolButton> FOpenFileBtn;
    QPointer<QToolButton> FSaveFileBtn;
    QPointer<QToolButton> FDeleteBtn;
    QImage FImage;
    // The picture's bytes and its data: address as the row holds it.
    QByteArray FImageBytes;
    QString FPictureURI;
    bool FDownloading = false;
};
