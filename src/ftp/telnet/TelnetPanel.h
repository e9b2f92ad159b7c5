#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QToolButton>

#include "core/CriticalSectionWrapper.h"
#include "ftp/telnet/TelnetLineSplitter.h"
#include "ftp/telnet/TelnetSessionSource.h"
#include "platform/base/WinTypes.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class TTelnetThread;
namespace plat {
class TMessageReceiver;
}

// The Telnet tab (page type 7): a line-mode session without terminal emulation. Received text is
// appended to a read-only view, cut into lines at CR LF with every other control character dropped;
// the user types a whole line into the command box and sends it with Enter or Send; nothing typed is
// echoed. The connection lives in the tab's worker (TTelnetThread). The session text stays after a
// disconnection, so that it can still be read and saved. GUI thread, apart from the session source
// that the worker calls.
class TTelnetPanel final : public TTabContentsPanel, public TPageContents, public TTelnetSessionSource {
    Q_OBJECT

public:
    static constexpr plat::UINT OpenPendingMsg = 0x81DA;
    static constexpr int32_t TaskSend = 0;
    static constexpr int32_t TaskConnect = 1;
    static constexpr int32_t TaskDisconnect = 2;
    static constexpr int32_t DefaultCacheSize = 120;
    // Received text waiting for the view, and the view's text, at most (characters).
    static constexpr qsizetype MaxWaitingText = qsizetype {4} << 20;
    static constexpr qsizetype MaxViewCharacters = qsizetype {8} << 20;

    explicit TTelnetPanel(QWidget* aParent = nullptr);
    ~TTelnetPanel() override;

    // TTelnetSessionSource, any thread.
    [[nodiscard]] TTelnetServerInfo ConnectionInfo() const override;
    void SetConnectionInfo(const TTelnetServerInfo& aValue);
    [[nodiscard]] QString Command() const override;
    void AddDataString(const QString& aText) override;
    // Takes the received text waiting for the view.
    [[nodiscard]] QString TakeDataString();

    // 0 new or failed; 1 resolving, 2 connecting, 3 connected, 4 disconnecting, 5 disconnected.
    [[nodiscard]] int32_t TelnetStatus() const;
    [[nodiscard]] bool HasTask(int32_t aTask) const;
    // True until the worker has reported ready and a pending address has been dealt with.
    [[nodiscard]] bool Initializing() const;

    // TPageContents.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;

    // TTabContentsPanel: a "telnet://host[:port]" address connects once the worker is ready.
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    // Initialising until the worker takes requests; then busy while a task is pending.
    void UpdateStatus(bool aAllowBusy) override;
    void UpdateTranslation() override;
    void SetFocusedComponent() override;
    void UpdateCfg() override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

    // Connects to aAddress (a telnet address with a host; port 23 when it names none or 0); false,
    // doing nothing, for any other address.
    bool ConnectToURI(const QString& aAddress);
    // Appends one received block to the view and keeps at most the stored number of lines.
    void AppendData(const QString& aText);
    // The user's Send: the command box's line followed by CR, or a lone CR for an empty box.
    void SendCommand();
    // The Connect button: the connect dialog without a session, else a disconnection.
    void ConnectOrDisconnect();
    // Writes the view's lines to aFileName, each ended by CR LF, in UTF-8; false when it failed.
    [[nodiscard]] bool SaveLines(const QString& aFileName) const;

    [[nodiscard]] QPlainTextEdit* Memo() const { return FMemo; }
    [[nodiscard]] QComboBox* CommandBox() const { return FCommandCb; }
    [[nodiscard]] QToolButton* ConnectButton() const { return FConnectBtn; }
    [[nodiscard]] QToolButton* SaveButton() const { return FSaveBtn; }
    [[nodiscard]] QToolButton* ConfigButton() const { return FConfigBtn; }
    [[nodiscard]] QToolButton* SendButton() const { return FCommandBtn; }
    [[nodiscard]] plat::HWND Handle() const;
    // Lines the view keeps; 0 or less keeps all.
    [[nodiscard]] int32_t CacheSize() const;

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void LoadImages() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam);
    void AddTask(int32_t aTask);
    void RemoveTask(int32_t aTask);
    void RefreshStatus(bool aBusy);
    void UpdateButtons();
    void SetTelnetStatus(int32_t aValue);
    // The command box hides what is typed while the server holds the echo.
    void SetServerEchoes(bool aServerEchoes);
    // A line sent while the server held the echo enters the history once the server showed it back.
    void KeepEchoedLine(const QString& aText);
    void TrimLines();
    void SetMemoColors(const QColor& aText, const QColor& aBackground);
    void ScrollToEnd();
    void RunPendingAction();
    void ShowNetworkError(int32_t aText);
    void SaveToFile();
    void OpenSettings();
    void SetPendingURI(const QString& aValue);
    [[nodiscard]] bool PostToThread(plat::UINT aMsg, plat::WPARAM aWParam = 0);
    void LayoutControls();
    [[nodiscard]] static QString Text(int32_t aIndex, const char* aEnglish);

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    mutable TCriticalSectionWrapper FConnectionInfoCS;
    mutable TCriticalSectionWrapper FDataStringsCS;
    mutable TCriticalSectionWrapper FTaskCS;
    std::unique_ptr<TTelnetThread> FThread;
    TTelnetServerInfo FConnectionInfo;
    int32_t FTelnetStatus = 0;
    std::set<int32_t> FTasks;
    QString FDataString;
    QString FCommand;
    QString FPendingURI;
    int32_t FPendingAction = 0;
    bool FInitializing = true;
    bool FServerEchoes = false;
    QString FUnechoedLine;
    TTelnetLineSplitter FSplitter;
    QPointer<QWidget> FButtonPnl;
    QPointer<QToolButton> FConnectBtn;
    QPointer<QToolButton> FSaveBtn;
    QPointer<QToolButton> FConfigBtn;
    QPointer<QWidget> FCommandPnl;
    QPointer<QComboBox> FCommandCb;
    QPointer<QToolButton> FCommandBtn;
    QPointer<QPlainTextEdit> FMemo;
};
