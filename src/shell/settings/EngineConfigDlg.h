#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "platform/base/WinTypes.h"
#include "shell/settings/SettingsBox.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TColourButton;
class TEngineSettingsAccess;
class TEnterEscapeFilter;
class THubAccess;
class TPanelIconSource;
class TStoreRequestGate;

// What the web engines' settings dialogs share: a strip of pages on the left with OK and Cancel
// below, the pages they show alike (start-up and new tab, data-base checks, speed dial) and the
// controls' texts by number. Values are read from the hub when the dialog shows and written back on
// OK by the dialog itself. GUI thread.
class TEngineConfigDlg : public TChildForm {
    Q_OBJECT

public:
    // Asks for one line of text (a start-up address when aAddress, else a host name); nothing when
    // cancelled.
    using TAskText = std::function<std::optional<QString>(bool aAddress, const QString& aText)>;
    // Asks for a folder or a file; empty when cancelled.
    using TAskPath = std::function<QString(const QString& aInitial)>;
    using TAskYesNo = std::function<bool(const QString& aText)>;

    // The window's client size, the strip's width and the button panel's height, in logical pixels.
    struct TFrame {
        int Width;
        int Height;
        int StripWidth;
        int ButtonHeight;
    };

    TEngineConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx, const TFrame& aFrame);
    ~TEngineConfigDlg() override;

    // The hub; its engine settings are what the pages read and write.
    void SetDownloadManager(THubAccess* aHub);
    void SetIconSource(const TPanelIconSource* aSource);
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }
    void SetAskText(TAskText aAsk) { FAskText = std::move(aAsk); }
    void SetAskImage(TAskPath aAsk) { FAskImage = std::move(aAsk); }
    void SetAskYesNo(TAskYesNo aAsk) { FAskYesNo = std::move(aAsk); }
    // The downloads page's folder and download program; the file dialogs when not set.
    void SetAskFolder(TAskPath aAsk) { FAskFolder = std::move(aAsk); }
    void SetAskProgram(TAskPath aAsk) { FAskProgram = std::move(aAsk); }
    // Told once OK stored the values.
    void SetOnStored(std::function<void()> aOnStored) { FOnStored = std::move(aOnStored); }
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] int32_t CurrentPage() const;
    [[nodiscard]] bool Busy() const;

    // Loads every page from the hub; run when the dialog shows.
    virtual void LoadValues() = 0;
    // The OK button: every value to the hub, then the dialog closes.
    void OKBtnClick();

    void AddStartupBtnClick();
    void EditStartupBtnClick();
    void RemoveStartupBtnClick();
    void ImageBkgBtnClick();
    void BookmarksCheckBtnClick();
    void PhishtankCheckBtnClick();
    void SafeBrowsingCheckBtnClick();
    void ClearBrowsingHistoryBtnClick();
    void DefaultProgramsBtnClick();
    void SelectDirBtnClick();
    void SelectEDMBtnClick();
    // The download program's controls follow its box.
    void UseEDMChkClick();

    QListWidget* TabStrip = nullptr;
    QStackedWidget* PageBody = nullptr;
    QWidget* ButtonPnl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // Data base
    QPushButton* BookmarksCheckBtn = nullptr;
    QPushButton* PhishtankCheckBtn = nullptr;
    QPushButton* SafeBrowsingCheckBtn = nullptr;
    // General
    QLineEdit* HomePageEdt = nullptr;
    QComboBox* SearchEngineCmb = nullptr;
    QPushButton* DefaultProgramsBtn = nullptr;
    // Network
    QComboBox* UserAgentCmb = nullptr;
    QLineEdit* UserAgentEdt = nullptr;
    QCheckBox* SendDoNotTrackChk = nullptr;
    // Security and Privacy
    QCheckBox* PhishTankChk = nullptr;
    QCheckBox* SafeBrowsingChk = nullptr;
    // The services the two boxes ask: none is built in, so a box is greyed until its service is set.
    QLineEdit* PhishTankListEdt = nullptr;
    QLineEdit* SafeBrowsingServiceEdt = nullptr;
    QLineEdit* SafeBrowsingKeyEdt = nullptr;
    // Whether pages are checked, and against what.
    QLabel* PhishingStatusLbl = nullptr;
    QComboBox* MaxHistoryLongevityCb = nullptr;
    QToolButton* ClearBrowsingHistoryBtn = nullptr;
    // Downloads
    QLineEdit* DownloadsDirEdt = nullptr;
    QToolButton* SelectDirBtn = nullptr;
    QCheckBox* ShowDownloadFormChk = nullptr;
    QCheckBox* AskForDownloadDirChk = nullptr;
    QCheckBox* UseEDMChk = nullptr;
    QLineEdit* EDMEdt = nullptr;
    QToolButton* SelectEDMBtn = nullptr;
    QLineEdit* ParametersEdt = nullptr;
    // Tabs
    QCheckBox* CloseAppWithoutQuestionsChk = nullptr;
    QRadioButton* NewTabRbtn = nullptr;
    QRadioButton* LeftOffRbtn = nullptr;
    QRadioButton* SetOfPagesRbtn = nullptr;
    QListWidget* StartupPagesLb = nullptr;
    QToolButton* AddStartupBtn = nullptr;
    QToolButton* RemoveStartupBtn = nullptr;
    QToolButton* EditStartupBtn = nullptr;
    QComboBox* NewTabCmb = nullptr;
    // Speed dial
    QRadioButton* DefaultBkgRbtn = nullptr;
    QRadioButton* ColorBkgRbt = nullptr;
    QRadioButton* ImageBkgRbtn = nullptr;
    TColourButton* ColorBkgCbx = nullptr;
    QLineEdit* ImageBkgEdt = nullptr;
    QToolButton* ImageBkgBtn = nullptr;
    QCheckBox* StretchBkgImgChk = nullptr;
    QCheckBox* ProportionalBkgImgChk = nullptr;
    QCheckBox* CenterBkgImgChk = nullptr;
    TColourButton* EntriesColorCbx = nullptr;
    QComboBox* EntriesColumnsCbx = nullptr;
    QComboBox* EntriesRowsCbx = nullptr;
    QSpinBox* TransparencyEdt = nullptr;
    QComboBox* SizeCbx = nullptr;
    QComboBox* ImgQualityCbx = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

    // The strip's entries, OK and Cancel, and the first page: "General" with aDefaultPage, else the
    // page asked for (aNetworkPage when below 0).
    void FinishFrame(int32_t aPageCount, int32_t aNetworkPage);
    QWidget* AddPage(int32_t aPage);
    // A row of up to three widgets, then space; a column of widgets filling aParent.
    static QHBoxLayout* Row(QWidget* aFirst, QWidget* aSecond = nullptr, QWidget* aThird = nullptr);
    static QVBoxLayout* Column(QWidget* aParent, std::initializer_list<QWidget*> aWidgets);
    QToolButton* ToolButton(QWidget* aParent, int32_t aIcon, int32_t aHint);
    QLabel* Label(QWidget* aParent, int32_t aText);
    QCheckBox* CheckBox(QWidget* aParent, int32_t aText);
    QComboBox* Combo(QWidget* aParent, std::vector<int32_t> aTexts);
    // The start page and the search engine, the first rows of the General page.
    void AddHomePageRows(QWidget* aPage, QFormLayout* aForm);
    // A setting Qt WebEngine cannot apply: shown, greyed, with a tip saying why; kept as stored.
    void MarkUnsupported(QWidget* aControl);
    // The web engines, by their stored numbers.
    QComboBox* EngineCombo(QWidget* aParent);
    // Port, user name and password rows of a proxy group.
    void AddProxyLogin(QWidget* aGroup, QFormLayout* aForm, QSpinBox*& aPort, QLineEdit*& aUsername,
                       QLineEdit*& aPassword);
    // Writes every value to the hub, in the dialog's own order.
    virtual void StoreValues() = 0;
    // What the pages read and write: the hub's engine settings, or a dialog's own when it is given
    // them alone.
    void SetEngineSettings(TEngineSettingsAccess* aSettings) { FEngineSettings = aSettings; }
    // Whether a protection or its service differs from the hub's; OK then asks for the list jobs.
    [[nodiscard]] bool PhishingChanged(TEngineSettingsAccess& aHub) const;
    // The start page, the search engine, and the protocol group under the engine's own names
    // (aPrefix "CEF": "CEFUserAgentIdx", "CEFUserAgent", "CEFDoNotTrack"). The user-agent list is
    // set before its text, whose change handler would replace it.
    void LoadGeneralAndProtocolValues(TEngineSettingsAccess& aHub, const QString& aPrefix);
    void StoreGeneralAndProtocolValues(TEngineSettingsAccess& aHub, const QString& aPrefix) const;
    // The phishing group's values: the two protections and their services.
    void LoadPhishingValues(TEngineSettingsAccess& aHub);
    void StorePhishingValues(TEngineSettingsAccess& aHub) const;
    void AddDefaultProgramsRow(QWidget* aPage, QFormLayout* aForm);
    // The protocol group of the Network page, user agent and "Do not track", added to aColumn; its
    // form, for rows of the dialog's own.
    QFormLayout* CreateProtocolGroup(QWidget* aPage, QVBoxLayout* aColumn, std::vector<int32_t> aUserAgents);
    // The stores' check buttons; aLeading: buttons of the dialog's own, above the rest.
    void CreateDataBasePage(int32_t aPage,
                            std::initializer_list<std::pair<QPushButton**, int32_t>> aLeading = {});
    QGroupBox* CreatePhishingGroup(QWidget* aPage);
    QFormLayout* CreateHistoryRow(QWidget* aPage);
    // The Tabs page's column: the closing question, the start-up group and the new tab's list.
    // aLeading: check boxes of the dialog's own, above the rest.
    QVBoxLayout* CreateTabsPage(int32_t aPage,
                                std::initializer_list<std::pair<QCheckBox**, int32_t>> aLeading);
    void CreateSpeedDialPage(int32_t aPage);
    // The downloads folder, the download window's questions and the download program to hand
    // addresses to instead.
    void CreateDownloadsPage(int32_t aPage);
    void TranslateFrame(const int32_t* aPageTexts, int32_t aPageCount);
    virtual void TranslateTexts();

    void LoadStartupChoice(TEngineSettingsAccess& aHub);
    [[nodiscard]] int32_t StartupChoice() const;
    void LoadStartupPages();
    void SelectBackground(QRadioButton* aChecked);

    THubAccess* FDownloadManagerObj = nullptr;
    TEngineSettingsAccess* FEngineSettings = nullptr;
    bool FModifiedStartupPages = false;
    bool FDefaultPage;
    int32_t FShowTabIdx;
    bool FUpdatingValues = false;
    TEnterEscapeFilter* FKeyFilter = nullptr;
    TAskText FAskText;
    TAskYesNo FAskYesNo;
    // Labels, check boxes and group boxes with their text numbers, for the translation update.
    std::vector<std::pair<QWidget*, int32_t>> FTexts;
    // Translated lists with their item texts.
    std::vector<std::pair<QComboBox*, std::vector<int32_t>>> FLists;
    std::vector<QWidget*> FUnsupported;
    TSettingsBox FBox;

    // Disables the dialog while a store answers; the buttons stay usable for a history clearing.
    void BeginStoreRequest(bool aKeepButtons, plat::UINT aAnswer,
                           const std::function<bool(plat::HWND)>& aRequest);
    void ShowBox(bool aError, const QString& aText);

private:
    // Greys a protection whose service is not set, with a tip saying so, and tells in the status
    // whether pages are checked. A greyed box shows unchecked and keeps the stored choice.
    void RefreshPhishingControls();
    [[nodiscard]] bool UsePhishTankChoice() const;
    [[nodiscard]] bool UseSafeBrowsingChoice() const;
    void LoadIcons();
    void AddOrEditStartup(bool aEdit);

    const TPanelIconSource* FIconSource = nullptr;
    std::unique_ptr<TStoreRequestGate> FStoreGate;
    TAskPath FAskImage;
    TAskPath FAskFolder;
    TAskPath FAskProgram;
    std::function<void()> FOnStored;
    // The protections as the user chose them, kept while their boxes are greyed.
    bool FUsePhishTank = true;
    bool FUseSafeBrowsing = true;
};

// Runs a settings dialog modally: aMake builds it, calls AfterConstruction and gives it what it
// reads. True when OK stored the values; a failure while it is built or shown is logged and stores
// nothing.
[[nodiscard]] bool RunEngineConfigDlg(const std::function<std::unique_ptr<TEngineConfigDlg>()>& aMake);
