#include "ftp/telnet/TelnetPanel.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "ftp/telnet/TelnetConfigDialog.h"
#include "ftp/telnet/TelnetConnectDialog.h"
#include "ftp/telnet/TelnetLog.h"
#include "ftp/telnet/TelnetThread.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "shell/PanelIconSource.h"
#include "ui/Colors.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int BarHeight = 28;
constexpr int32_t PendingOpen = 2;

int Scaled(int aPixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
    return (aPixels * dpi + 48) / 96;
}

QColor ToQColor(TColor aColor) {
    const TColor rgb = ColorToRGB(aColor);
    return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

QToolButton* NewToolButton(QWidget* aParent, const char* aName) {
    auto* button = new QToolButton(aParent);
    button->setObjectName(QString::fromLatin1(aName));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TTelnetPanel::TTelnetPanel(QWidget* aParent)
    : TTabContentsPanel(aParent),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
              return HandleMessage(aMsg, aWParam);
          })) {}

TTelnetPanel::~TTelnetPanel() {
    DestroyObjects();
}

QString TTelnetPanel::Text(int32_t aIndex, const char* aEnglish) {
    return DialogText(aIndex, aEnglish);
}

plat::HWND TTelnetPanel::Handle() const {
    return FReceiver != nullptr ? FReceiver->Handle() : 0;
}

void TTelnetPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    try {
        FButtonPnl = new QWidget(this);
        FConnectBtn = NewToolButton(FButtonPnl, "ConnectBtn");
        FSaveBtn = NewToolButton(FButtonPnl, "SaveBtn");
        FConfigBtn = NewToolButton(FButtonPnl, "ConfigBtn");
        connect(FConnectBtn, &QToolButton::clicked, this, [this] { ConnectOrDisconnect(); });
        connect(FSaveBtn, &QToolButton::clicked, this, [this] { SaveToFile(); });
        connect(FConfigBtn, &QToolButton::clicked, this, [this] { OpenSettings(); });

        FCommandPnl = new QWidget(this);
        FCommandCb = new QComboBox(FCommandPnl);
        FCommandCb->setObjectName(QStringLiteral("CommandCb"));
        FCommandCb->setEditable(true);
        // Sent lines go to the list by SendCommand, not by the box's own Enter.
        FCommandCb->setInsertPolicy(QComboBox::NoInsert);
        FCommandCb->installEventFilter(this);
        if (FCommandCb->lineEdit() != nullptr)
            FCommandCb->lineEdit()->installEventFilter(this);
        FCommandBtn = NewToolButton(FCommandPnl, "SendBtn");
        connect(FCommandBtn, &QToolButton::clicked, this, [this] { SendCommand(); });

        FMemo = new QPlainTextEdit(this);
        FMemo->setObjectName(QStringLiteral("Memo"));
        FMemo->setReadOnly(true);
        FMemo->setFrameShape(QFrame::NoFrame);
        FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
        FMemo->setUndoRedoEnabled(false);
        FMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        QFont font(QStringLiteral("Terminal"), 12);
        font.setStyleHint(QFont::TypeWriter);
        FMemo->setFont(font);
        SetMemoColors(Qt::black, Qt::white);
        setTabOrder(FCommandCb, FMemo);
        UpdateTranslation();
        LayoutControls();
        FButtonPnl->show();
        FCommandPnl->show();
        FMemo->show();
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
    UpdateCfg();
    FThread = std::make_unique<TTelnetThread>(this, Handle());
    FThread->Start();
    UpdateButtons();
}

void TTelnetPanel::DestroyObjects() {
    if (FThread != nullptr) {
        FThread->Stop();
        FThread.reset();
    }
}

void TTelnetPanel::LoadImages() {
    TTabContentsPanel::LoadImages();
    const TPanelIconSource* icons = CurrentIconSource();
    if (icons == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    for (const auto& [button, icon] :
         {std::pair {FCommandBtn.data(), 122}, std::pair {FSaveBtn.data(), 190},
          std::pair {FConfigBtn.data(), 41}, std::pair {FConnectBtn.data(), 42}}) {
        QImage glyph;
        if (button != nullptr && icons->LoadIcon(icon, 16, background, glyph))
            button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
}

void TTelnetPanel::resizeEvent(QResizeEvent* aEvent) {
    TTabContentsPanel::resizeEvent(aEvent);
    LayoutControls();
}

void TTelnetPanel::LayoutControls() {
    if (FButtonPnl == nullptr || FCommandPnl == nullptr || FMemo == nullptr)
        return;
    const int bar = Scaled(BarHeight);
    FButtonPnl->setGeometry(0, 0, width(), bar);
    int left = Scaled(3);
    for (QToolButton* button : {FConnectBtn.data(), FSaveBtn.data(), FConfigBtn.data()}) {
        button->setGeometry(left, Scaled(3), Scaled(23), Scaled(22));
        left += Scaled(26);
    }
    FCommandPnl->setGeometry(0, std::max(height() - bar, bar), width(), bar);
    FCommandBtn->setGeometry(width() - Scaled(26), Scaled(2), Scaled(23), Scaled(22));
    FCommandCb->setGeometry(Scaled(3), Scaled(3), std::max(FCommandBtn->x() - Scaled(6), 1), bar - Scaled(6));
    FMemo->setGeometry(0, bar, width(), std::max(height() - 2 * bar, 1));
}

void TTelnetPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    TTabContentsPanel::mouseMoveEvent(aEvent);
    SetScreenCursor();
}

bool TTelnetPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress || aEvent->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Enter sends when it is let go; Enter and Esc do nothing else in the box.
            if (aEvent->type() == QEvent::KeyRelease && key != Qt::Key_Escape &&
                !static_cast<QKeyEvent*>(aEvent)->isAutoRepeat() && FCommandBtn != nullptr &&
                FCommandBtn->isEnabled())
                FCommandBtn->click();
            return true;
        }
    }
    return TTabContentsPanel::eventFilter(aWatched, aEvent);
}

TTelnetServerInfo TTelnetPanel::ConnectionInfo() const {
    const TCriticalSectionLock lock(FConnectionInfoCS);
    return lock.Owned() ? FConnectionInfo : TTelnetServerInfo {};
}

void TTelnetPanel::SetConnectionInfo(const TTelnetServerInfo& aValue) {
    const TCriticalSectionLock lock(FConnectionInfoCS);
    if (lock.Owned())
        FConnectionInfo = aValue;
}

QString TTelnetPanel::Command() const {
    return FCommand;
}

void TTelnetPanel::AddDataString(const QString& aText) {
    const TCriticalSectionLock lock(FDataStringsCS);
    if (!lock.Owned())
        return;
    FDataString += aText;
    // A server that sends faster than the view takes loses its oldest text, not the program's memory:
    // the view keeps only the last lines anyway. Half goes at once, so the cut is rare.
    if (FDataString.size() > MaxWaitingText)
        FDataString.remove(0, FDataString.size() - MaxWaitingText / 2);
}

QString TTelnetPanel::TakeDataString() {
    const TCriticalSectionLock lock(FDataStringsCS);
    if (!lock.Owned())
        return {};
    QString text;
    text.swap(FDataString);
    return text;
}

int32_t TTelnetPanel::TelnetStatus() const {
    const TCriticalSectionLock lock(FTaskCS);
    return lock.Owned() ? FTelnetStatus : 5;
}

void TTelnetPanel::SetTelnetStatus(int32_t aValue) {
    const TCriticalSectionLock lock(FTaskCS);
    if (lock.Owned())
        FTelnetStatus = aValue;
}

bool TTelnetPanel::HasTask(int32_t aTask) const {
    const TCriticalSectionLock lock(FTaskCS);
    return lock.Owned() && FTasks.contains(aTask);
}

bool TTelnetPanel::Initializing() const {
    const TCriticalSectionLock lock(FConnectionInfoCS);
    return lock.Owned() && FInitializing;
}

void TTelnetPanel::UpdateStatus(bool aAllowBusy) {
    if (FThread == nullptr || FThread->Status() != 0) {
        SetStatus(StatusInitializing);
        UpdateButtons();
        RefreshTabs();
        return;
    }
    RefreshStatus(aAllowBusy);
}

QString TTelnetPanel::URI() const {
    return FThread != nullptr ? FThread->URI() : QString();
}

QString TTelnetPanel::TabCaption(int32_t /*aPageID*/) const {
    const int32_t status = TelnetStatus();
    if (status >= 1 && status <= 4)
        return ConnectionInfo().Address;
    if (status == 5 || status == 10)
        return Text(120, "Disconnected");
    return Text(66, "New telnet tab");
}

void TTelnetPanel::SetPendingURI(const QString& aValue) {
    const TCriticalSectionLock lock(FConnectionInfoCS);
    if (!lock.Owned())
        return;
    FPendingURI = aValue;
    if (aValue.isEmpty())
        FPendingAction = 0;
}

bool TTelnetPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    bool initializing = false;
    {
        const TCriticalSectionLock lock(FConnectionInfoCS);
        if (!lock.Owned())
            return false;
        FPendingURI = aURI;
        initializing = FInitializing;
        if (initializing)
            FPendingAction = PendingOpen;
    }
    return initializing || plat::PostMessage(Handle(), OpenPendingMsg, 0, 0);
}

void TTelnetPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (WaitingDestruction())
        return;
    {
        const TCriticalSectionLock lock(FConnectionInfoCS);
        if (lock.Owned())
            FInitializing = false;
    }
    if (page == nullptr || page->UsedParameters() || page->ParameterCount() == 0)
        return;
    QString parameter = page->GetParameters(page->ParameterCount() - 1);
    if (parameter.size() >= 2 && (parameter.front() == u'"' || parameter.front() == u'\'') &&
        parameter.back() == parameter.front())
        parameter = parameter.mid(1, parameter.size() - 2);
    if (OpenURI(parameter, false))
        page->SetUsedParameters(true);
}

void TTelnetPanel::RunPendingAction() {
    bool post = false;
    {
        const TCriticalSectionLock lock(FConnectionInfoCS);
        if (!lock.Owned())
            return;
        FInitializing = false;
        post = !WaitingDestruction() && FPendingAction == PendingOpen;
        FPendingAction = 0;
    }
    if (post)
        static_cast<void>(plat::PostMessage(Handle(), OpenPendingMsg, 0, 0));
}

bool TTelnetPanel::ConnectToURI(const QString& aAddress) {
    if (WaitingDestruction() || aAddress.trimmed().isEmpty())
        return false;
    TURI uri;
    uri.SetURI(aAddress.trimmed());
    if (uri.Scheme() != SchemeNumber::Telnet || uri.DecodedHost().isEmpty())
        return false;
    const int32_t port = uri.Port() != 0 ? uri.Port() : 23;
    SetConnectionInfo({.Address = uri.DecodedHost(), .Port = port});
    AddTask(TaskConnect);
    return PostToThread(TTelnetThread::ConnectMsg);
}

bool TTelnetPanel::PostToThread(plat::UINT aMsg, plat::WPARAM aWParam) {
    return FThread != nullptr && FThread->Post(aMsg, aWParam);
}

plat::LRESULT TTelnetPanel::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam) {
    try {
        switch (aMsg) {
        case TTelnetThread::ConnectDoneMsg:
            if (aWParam == 0) {
                SetTelnetStatus(0);
                ShowNetworkError(1259);
            }
            RemoveTask(TaskConnect);
            break;
        case TTelnetThread::DisconnectDoneMsg:
            if (aWParam == 0) {
                SetTelnetStatus(0);
                ShowNetworkError(1260);
            }
            SetPendingURI({});
            RemoveTask(TaskDisconnect);
            break;
        case TTelnetThread::SendDoneMsg:
            FCommand.clear();
            RemoveTask(TaskSend);
            break;
        case TTelnetThread::StatusMsg: {
            const auto code = static_cast<int32_t>(aWParam);
            SetTelnetStatus(code >= 0 && code <= 8 ? code + 1 : 10);
            // The session text stays: it is what the user may still want to read or save.
            RefreshTabs();
            UpdateButtons();
            SetScreenCursor();
            break;
        }
        case TTelnetThread::DataMsg:
            if (FMemo != nullptr) {
                const QString text = TakeDataString();
                qCDebug(lcTelnet) << "shows" << text;
                AppendData(text);
                KeepEchoedLine(text);
            }
            break;
        case TTelnetThread::ServerEchoMsg:
            SetServerEchoes(aWParam != 0);
            break;
        case TTelnetThread::ConnectedMsg:
            FSplitter.Reset();
            SetServerEchoes(false);
            FUnechoedLine.clear();
            RefreshTabs();
            UpdateButtons();
            SetScreenCursor();
            break;
        case TTelnetThread::DisconnectedMsg:
            SetServerEchoes(false);
            FUnechoedLine.clear();
            SetPendingURI({});
            RemoveTask(TaskDisconnect);
            break;
        case OpenPendingMsg: {
            QString pending;
            {
                const TCriticalSectionLock lock(FConnectionInfoCS);
                if (lock.Owned())
                    pending = FPendingURI;
            }
            static_cast<void>(ConnectToURI(pending));
            SetPendingURI({});
            break;
        }
        case TTelnetThread::ThreadReadyMsg:
            RefreshStatus(true);
            if (DefaultTask() == PageTask::LoadNothing)
                RunPendingAction();
            else if (DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
            else {
                const TCriticalSectionLock lock(FConnectionInfoCS);
                if (lock.Owned())
                    FInitializing = false;
            }
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
    return 0;
}

void TTelnetPanel::ShowNetworkError(int32_t aText) {
    QWidget* form = window();
    const QString text = aText == 1259 ? Text(1259, "There was an error connecting to the server.")
                                       : Text(1260, "There was an error disconnecting from the server.");
    ShowErrorMessageBox(form != this ? form : nullptr, Text(1044, "Network error"), text);
}

void TTelnetPanel::GetErrorCaption(int32_t /*aCode*/, QString& aText) const {
    aText = Text(1044, "Network error");
}

void TTelnetPanel::AddTask(int32_t aTask) {
    {
        const TCriticalSectionLock lock(FTaskCS);
        if (lock.Owned() && aTask >= 0 && aTask <= 7)
            FTasks.insert(aTask);
    }
    SetStatus(StatusBusy);
    RefreshTabs();
    SetScreenCursor();
}

void TTelnetPanel::RemoveTask(int32_t aTask) {
    bool idle = false;
    {
        const TCriticalSectionLock lock(FTaskCS);
        if (lock.Owned()) {
            FTasks.erase(aTask);
            idle = FTasks.empty();
        }
    }
    if (idle)
        SetStatus(StatusIdle);
    RefreshTabs();
    UpdateButtons();
    SetScreenCursor();
}

void TTelnetPanel::RefreshStatus(bool aBusy) {
    bool idle = true;
    {
        const TCriticalSectionLock lock(FTaskCS);
        if (lock.Owned())
            idle = FTasks.empty();
    }
    if (idle)
        SetStatus(StatusIdle);
    else if (aBusy)
        SetStatus(StatusBusy);
    UpdateButtons();
    RefreshTabs();
    SetScreenCursor();
}

void TTelnetPanel::UpdateButtons() {
    const bool idle = Status() == StatusIdle;
    if (FButtonPnl != nullptr)
        FButtonPnl->setEnabled(idle);
    if (FCommandBtn != nullptr)
        FCommandBtn->setEnabled(idle);
}

void TTelnetPanel::ConnectOrDisconnect() {
    const int32_t status = TelnetStatus();
    if (status == 0 || status == 5 || status == 9 || status == 10) {
        TTelnetServerInfo server;
        if (!TTelnetConnectDialog::Ask(window(), server))
            return;
        SetConnectionInfo(server);
        AddTask(TaskConnect);
        static_cast<void>(PostToThread(TTelnetThread::ConnectMsg));
    } else {
        AddTask(TaskDisconnect);
        static_cast<void>(PostToThread(TTelnetThread::DisconnectMsg, 0));
    }
}

void TTelnetPanel::SetServerEchoes(bool aServerEchoes) {
    FServerEchoes = aServerEchoes;
    if (FCommandCb != nullptr && FCommandCb->lineEdit() != nullptr)
        FCommandCb->lineEdit()->setEchoMode(aServerEchoes ? QLineEdit::Password : QLineEdit::Normal);
}

void TTelnetPanel::KeepEchoedLine(const QString& aText) {
    if (FUnechoedLine.isEmpty() || FCommandCb == nullptr || !aText.contains(FUnechoedLine))
        return;
    FCommandCb->addItem(FUnechoedLine);
    FUnechoedLine.clear();
}

void TTelnetPanel::SendCommand() {
    if (FCommandCb == nullptr)
        return;
    const QString line = FCommandCb->currentText();
    FCommand = line + u'\r';
    FUnechoedLine.clear();
    // While the server holds the echo, what is typed may be a password: the line is kept only once
    // the server has shown it back.
    if (!line.isEmpty()) {
        if (FServerEchoes)
            FUnechoedLine = line;
        else
            FCommandCb->addItem(line);
        FCommandCb->setEditText(QString());
    }
    qCDebug(lcTelnet) << "sends a line of" << line.size() << "characters";
    AddTask(TaskSend);
    static_cast<void>(PostToThread(TTelnetThread::SendMsg));
}

void TTelnetPanel::AppendData(const QString& aText) {
    if (FMemo == nullptr)
        return;
    try {
        const QStringList parts = FSplitter.Split(aText);
        QTextCursor cursor(FMemo->document());
        cursor.movePosition(QTextCursor::End);
        cursor.beginEditBlock();
        cursor.insertText(parts.front());
        for (qsizetype i = 1; i < parts.size(); ++i) {
            cursor.insertBlock();
            cursor.insertText(parts.at(i));
        }
        cursor.endEditBlock();
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
    TrimLines();
    ScrollToEnd();
}

int32_t TTelnetPanel::CacheSize() const {
    THubAccess* hub = DownloadManager();
    return hub != nullptr ? hub->Settings().Values().TelnetCacheSize : DefaultCacheSize;
}

void TTelnetPanel::SetMemoColors(const QColor& aText, const QColor& aBackground) {
    // A style sheet, as the program's styles paint edits by theirs and would hide a palette.
    FMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background-color: %2; }")
                             .arg(aText.name(), aBackground.name()));
}

void TTelnetPanel::TrimLines() {
    if (FMemo == nullptr)
        return;
    const int32_t keep = CacheSize();
    QTextDocument* document = FMemo->document();
    int drop = keep > 0 ? std::max(document->blockCount() - keep, 0) : 0;
    // Without a line limit the text still has a bound of characters.
    if (document->characterCount() > MaxViewCharacters) {
        qsizetype over = document->characterCount() - MaxViewCharacters / 2;
        for (QTextBlock block = document->findBlockByNumber(drop); block.isValid() && over > 0;
             block = block.next(), ++drop)
            over -= block.length();
    }
    if (drop == 0)
        return;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, drop);
    cursor.removeSelectedText();
}

void TTelnetPanel::ScrollToEnd() {
    if (FMemo == nullptr)
        return;
    QTextCursor cursor = FMemo->textCursor();
    cursor.movePosition(QTextCursor::End);
    FMemo->setTextCursor(cursor);
    FMemo->ensureCursorVisible();
}

bool TTelnetPanel::SaveLines(const QString& aFileName) const {
    if (FMemo == nullptr)
        return false;
    QByteArray bytes;
    for (QTextBlock block = FMemo->document()->begin(); block.isValid(); block = block.next())
        bytes += block.text().toUtf8() + "\r\n";
    QFile file(aFileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

void TTelnetPanel::SaveToFile() {
    try {
        THubAccess* hub = DownloadManager();
        const QString folder =
            hub != nullptr ? hub->Settings().Values().Config.DownloadsDir : QDir::homePath();
        QFileDialog dialog(window(), QString(), folder,
                           Text(1261, "Text files") + QStringLiteral(" (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        // The question below is the program's own.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString name = dialog.selectedFiles().front();
        if (name.isEmpty())
            return;
        if (QFileInfo::exists(name) &&
            !ShowYesNoMessageBox(window(), Text(398, "Saving image file"),
                                 Text(399, "There is a file with that name.") + QStringLiteral("\r\n\r\n") +
                                     Text(400, "Are you sure you want to replace it?")))
            return;
        // A file that could not be written must not pass for saved.
        if (!SaveLines(name))
            ShowErrorMessageBox(window(), Text(1261, "Text files"), name);
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}

void TTelnetPanel::OpenSettings() {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    try {
        const auto values = hub->Settings().Values();
        TTelnetConfigDialog::TValues settings {.FontName = values.TelnetFontName,
                                               .FontSize = values.TelnetFontSize,
                                               .FontStyle = values.TelnetFontStyle,
                                               .FontColor = values.TelnetFontColor,
                                               .BackgroundColor = values.TelnetBackgroundColor,
                                               .CacheSize = values.TelnetCacheSize};
        if (!TTelnetConfigDialog::Edit(window(), settings))
            return;
        THubSettings& store = hub->Settings();
        store.SetValue(u"TelnetFontName", settings.FontName);
        store.SetValue(u"TelnetFontSize", settings.FontSize);
        store.SetValue(u"TelnetFontColor", settings.FontColor);
        store.SetValue(u"TelnetFontStyle", settings.FontStyle);
        store.SetValue(u"TelnetBackgroundColor", settings.BackgroundColor);
        store.SetValue(u"TelnetCacheSize", settings.CacheSize);
        if (TBrowserTabBody* body = BrowserTabBodyParent())
            body->UpdateCfg();
        else
            UpdateCfg();
    } catch (...) {
        plat::LogSwallowedError(lcTelnet());
    }
}

void TTelnetPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    if (FConnectBtn != nullptr)
        FConnectBtn->setToolTip(Text(1138, "Connect"));
    if (FSaveBtn != nullptr)
        FSaveBtn->setToolTip(Text(1164, "Save"));
    if (FConfigBtn != nullptr)
        FConfigBtn->setToolTip(Text(1155, "Configuration"));
    if (FCommandBtn != nullptr)
        FCommandBtn->setToolTip(Text(192, "Send"));
}

void TTelnetPanel::SetFocusedComponent() {
    if (isVisible() && FCommandCb != nullptr && FCommandCb->isEnabled())
        FCommandCb->setFocus();
}

void TTelnetPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    THubAccess* hub = DownloadManager();
    if (FMemo != nullptr && hub != nullptr) {
        try {
            const auto values = hub->Settings().Values();
            QFont font(values.TelnetFontName, std::max(values.TelnetFontSize, 1));
            font.setStyleHint(QFont::TypeWriter);
            font.setBold((values.TelnetFontStyle & 1) != 0);
            font.setItalic((values.TelnetFontStyle & 2) != 0);
            font.setUnderline((values.TelnetFontStyle & 4) != 0);
            font.setStrikeOut((values.TelnetFontStyle & 16) != 0);
            FMemo->setFont(font);
            SetMemoColors(ToQColor(values.TelnetFontColor), ToQColor(values.TelnetBackgroundColor));
        } catch (...) {
            plat::LogSwallowedError(lcTelnet());
        }
    }
    TrimLines();
    ScrollToEnd();
}
