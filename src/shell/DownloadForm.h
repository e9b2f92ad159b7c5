#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "ui/ChildForm.h"

class QLabel;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;
class TDownloadAccess;
class TEventThread;
class TImgLibrary;
struct TDownloaderThreadInfo;
namespace plat {
class TMessageReceiver;
}

// The downloads window: one row per entry of the hub's file download manager (file name, address,
// progress, bytes received and expected, average speed, remaining time or state), read afresh
// once a second from a timer thread, and a tool bar to add a download by address, open a finished
// download or its folder, remove one or every ended entry, and pause or resume a download of the
// web engine. A window of its own, freed when closed.
class TDownloadForm : public TChildForm {
    Q_OBJECT

public:
    // Opens a file or folder with the desktop's handler; false when nothing opened it.
    using TOpener = std::function<bool(const QUrl& aLocation)>;
    // Asks the user a yes-or-no question; true for yes.
    using TQuestion = std::function<bool(const QString& aCaption, const QString& aText)>;
    // Asks the user for an address to download; empty when cancelled.
    using TAddressQuestion = std::function<QString()>;

    enum class TButton : int32_t {
        AddURI,
        Remove,
        OpenFolder,
        OpenFile,
        RemoveFinished,
        Pause,
        Resume,
    };
    static constexpr int32_t ButtonCount = 7;
    static constexpr int32_t ColumnCount = 7;
    static constexpr int32_t ProgressColumn = 2;
    static constexpr int32_t RefreshIntervalMs = 1000;

    explicit TDownloadForm(QWidget* aParent = nullptr);
    // Stops the timer before the window goes.
    ~TDownloadForm() override;

    // Observed; also loads the buttons' glyphs from aImgLibrary when given (null keeps text
    // buttons).
    void SetDownloadManager(TDownloadAccess* aDownloadManager, const TImgLibrary* aImgLibrary = nullptr);
    void SetOpener(TOpener aOpener) { FOpener = std::move(aOpener); }
    void SetQuestion(TQuestion aQuestion) { FQuestion = std::move(aQuestion); }
    void SetAddressQuestion(TAddressQuestion aQuestion) { FAddressQuestion = std::move(aQuestion); }

    void UpdateTranslation() override;
    // The hub's list holds aCount entries: as many rows, the selected row kept.
    void UpdateItemCount(int32_t aCount);
    // Reads every row again and sets the buttons; the timer's tick.
    void RefreshRows();
    // Restores a minimised window and brings it to the front.
    void ForcedBringToFront();
    void SetDestroyingBrowser(bool aValue) override;
    void SetClosingBrowser(bool aValue) override;

    // The actions of the tool bar. AddDownload queues a complete address of a scheme that can be
    // downloaded and refuses anything else with an error box; false when nothing was queued.
    bool AddDownload(const QString& aAddress);
    void OpenSelectedFile();
    void OpenSelectedFolder();
    void RemoveSelected();
    void RemoveFinished();
    void PauseSelected();
    void ResumeSelected();

    [[nodiscard]] QToolButton* Button(TButton aButton) const;
    [[nodiscard]] QTreeWidget* List() const { return FList; }
    [[nodiscard]] int32_t SelectedRow() const;
    void SelectRow(int32_t aRow);
    // The text of a cell as shown; empty outside the rows.
    [[nodiscard]] QString CellText(int32_t aRow, int32_t aColumn) const;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;

private:
    [[nodiscard]] bool Inactive() const;
    // A copy of the entry behind a row; false without a hub or an entry.
    [[nodiscard]] bool ReadRow(int32_t aRow, TDownloaderThreadInfo& aInfo) const;
    void FillRow(QTreeWidgetItem& aItem, int32_t aRow);
    void UpdateButtons();
    void AskAndAddDownload();
    void LoadGlyphs(const TImgLibrary& aImgLibrary);
    void StopTimer();
    void WindowProc(uint32_t aMsg);

    TDownloadAccess* FDownloadManager = nullptr;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TEventThread> FTimer;
    std::array<QToolButton*, ButtonCount> FButtons {};
    QTreeWidget* FList = nullptr;
    TOpener FOpener;
    TQuestion FQuestion;
    TAddressQuestion FAddressQuestion;
};
