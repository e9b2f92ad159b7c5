#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "shell/TabContentsPanel.h"
#include "viewers/ViewerFileSave.h"

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;
class QSlider;
class TFSImageViewer;
class TImageViewerPanelThread;

// One image in a tab: a tool bar with Save, Full screen, Rotate left and Rotate right and a zoom
// bar, and the picture in a scroll box. Decoding, turning and the frames of an animation run on
// the panel's worker; the panel takes each rendering, opens at the zoom that fits the box and keeps
// the zoom chosen afterwards; the picture is stretched smoothly unless the hub's high-quality
// setting is off. Save writes the bytes as loaded, whatever is shown.
class TImageViewerPanel : public TTabContentsPanel {
    Q_OBJECT

public:
    explicit TImageViewerPanel(QWidget* aParent = nullptr);
    ~TImageViewerPanel() override;

    // Keeps the bytes and starts the worker on them; called once per tab.
    bool LoadFromBytes(const QByteArray& aBytes, const QString& aContentType);
    // The name proposed when saving; the tab's caption.
    void SetFileName(const QString& aFileName) { FFileName = aFileName; }
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    // The address the bytes came from, which a saved copy is marked with.
    void SetOrigin(const QString& aOrigin) { FOrigin = aOrigin; }
    [[nodiscard]] const QString& Origin() const { return FOrigin; }

    // The loaded bytes to aFileName, marked with the origin; nothing without an image.
    [[nodiscard]] TViewerSaveResult SaveToFile(const QString& aFileName);

    // A local file's path or address: its bytes, its name as the caption and its address as the
    // origin. False for anything else or an unreadable file.
    bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;
    // The high-quality setting may have changed: the picture and its full-screen view are drawn again.
    void UpdateCfg() override;

    // The user's actions, as the tool bar runs them.
    void SaveBtnClick();
    void PrintBtnClick();
    void FullScreenBtnClick();
    void RotateLeftBtnClick();
    void RotateRightBtnClick();

    // The current frame, upright, under the file name as its title, on one page; false without
    // an image or a page.
    bool PrintTo(QPrinter& aPrinter);

    // What the panel shows: the rendered picture's size, the zoom in thousandths, the picture's
    // size on screen.
    [[nodiscard]] QSize ImageSize() const { return FBitmap.size(); }
    [[nodiscard]] const QImage& Bitmap() const { return FBitmap; }
    [[nodiscard]] int32_t Zoom() const;
    void SetZoom(int32_t aZoom);
    [[nodiscard]] QSize ShownSize() const;
    [[nodiscard]] bool Decoded() const { return FDecoded; }
    [[nodiscard]] int RenderCount() const { return FRenderCount; }
    [[nodiscard]] TFSImageViewer* FullScreenViewer() const { return FFullScreenViewer.get(); }
    [[nodiscard]] QWidget* ScrollBox() const;
    // The hub's "High quality image viewer" setting, on without a hub.
    [[nodiscard]] bool HQViewer() const;

    [[nodiscard]] TViewerSaveAction& SaveAction() { return FSaveAction; }

Q_SIGNALS:
    // A rendering was taken and drawn (first picture, frame, turn).
    void ImageDrawn();

protected:
    void CreateObjects() override;
    void DestroyObjects() override;

private:
    void WorkerDecoded(bool aSuccess);
    void WorkerRendered();
    // Takes the rendered bitmap; false when there was none.
    bool TakeBitmap();
    void FitZoom();
    void ApplyZoom();
    void DrawImage();
    // The picture in the tab, at its zoom, stretched by the high-quality setting.
    void DrawTabPicture();
    [[nodiscard]] QString DownloadsDir() const;

    std::unique_ptr<TFSImageViewer> FFullScreenViewer;
    std::unique_ptr<TImageViewerPanelThread> FThread;
    QString FContentType;
    QString FFileName;
    QString FOrigin;
    QWidget* FImagePanel = nullptr;
    QScrollArea* FScrollBox = nullptr;
    QLabel* FImage = nullptr;
    QToolButton* FSaveBtn = nullptr;
    QToolButton* FPrintBtn = nullptr;
    QToolButton* FFullScreenBtn = nullptr;
    QToolButton* FRotateLeftBtn = nullptr;
    QToolButton* FRotateRightBtn = nullptr;
    QSlider* FZoomTb = nullptr;
    QImage FBitmap;
    bool FDecoded = false;
    // How the picture in the tab was last stretched.
    bool FDrawnSmooth = true;
    int FRenderCount = 0;
    TViewerSaveAction FSaveAction;
};
