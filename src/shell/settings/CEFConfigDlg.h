#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"
#include "shell/settings/HTTPConfigConversions.h"
#include "shell/settings/SettingsBox.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QWidget;
class TCEFConfigDlgLauncher;
class TChromiumSettingsHost;
class TColourButton;
class TEnterEscapeFilter;
class THubAccess;
class TLanguageCodeList;
class TPanelIconSource;
namespace plat {
class TMessageReceiver;
} // namespace plat

// The Chromium engine's settings in twelve pages: read from the hub when shown, written back on OK
// in a fixed order. The store buttons and the cookie domain lists act at once; everything else
// waits for OK. Settings that Qt WebEngine has no way to apply are shown disabled with a tip that
// says so. GUI thread.
class TCEFConfigDlg : public TChildForm {
    Q_OBJECT

public:
    enum TPage : int32_t {
        GeneralTp,
        NetworkTp,
        DataBaseTp,
        SecurityTp,
        FontsTp,
        LanguagesTp,
        DownloadsTp,
        PDFPrintingTp,
        AdBlockerTp,
        TabsTp,
        WebRTCTp,
        SpeedDialTp,
        PageCount
    };
    // Asks for one line of text (a start-up address when aAddress, else a host name); nothing when
    // cancelled.
    using TAskText = std::function<std::optional<QString>(bool aAddress, const QString& aText)>;
    // Asks for a folder or a file; empty when cancelled.
    using TAskPath = std::function<QString(const QString& aInitial)>;
    // Asks for a host file to import: the name and whether it is a HOSTS file (else a plain list).
    using TAskImport = std::function<std::optional<std::pair<QString, bool>>()>;
    using TAskYesNo = std::function<bool(const QString& aText)>;

    TCEFConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx);
    ~TCEFConfigDlg() override;

    void AfterConstruction() override;
    void UpdateTranslation() override;
    void SetViewer(TCEFConfigDlgLauncher* aViewer) { FViewer = aViewer; }
    void SetDownloadManager(THubAccess* aHub) { FDownloadManagerObj = aHub; }
    // The program's side, which shows the Chromium cookies; without it "View cookies" is hidden.
    void SetSettingsHost(TChromiumSettingsHost* aHost);
    void SetIconSource(const TPanelIconSource* aSource);
    // The margins' unit follows this locale (the user's by default).
    void SetLocale(const QLocale& aLocale) { FLocale = aLocale; }
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }
    void SetAskText(TAskText aAsk) { FAskText = std::move(aAsk); }
    void SetAskFolder(TAskPath aAsk) { FAskFolder = std::move(aAsk); }
    void SetAskProgram(TAskPath aAsk) { FAskProgram = std::move(aAsk); }
    void SetAskImage(TAskPath aAsk) { FAskImage = std::move(aAsk); }
    void SetAskImport(TAskImport aAsk) { FAskImport = std::move(aAsk); }
    void SetAskSaveFile(TAskPath aAsk) { FAskSaveFile = std::move(aAsk); }
    void SetAskYesNo(TAskYesNo aAsk) { FAskYesNo = std::move(aAsk); }
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] int32_t CurrentPage() const;
    [[nodiscard]] bool Busy() const { return FBusy; }
    [[nodiscard]] bool ModifiedHosts() const { return FModifiedHosts; }

    // Loads every page from the hub; run when the dialog shows.
    void LoadValues();
    // The OK button: every value to the hub.
    void OKBtnClick();

    // Page handlers, as the controls run them.
    void UserAgentCmbChange();
    void ProxyTypeCbChange();
    void WebRTCListChange();
    void WebRTCQuickSettingsRgClick(int32_t aItem);
    void AddLanguageBtnClick();
    void RemoveLanguageBtnClick();
    void UpLanguageBtnClick();
    void DownLanguageBtnClick();
    void AddSpellCheckLangBtnClick();
    void RemoveSpellCheckLangBtnClick();
    void AddHostBtnClick();
    void EditHostBtnClick();
    void RemoveHostBtnClick();
    void ClearHostBtnClick();
    void ImportHostFileBtnClick();
    void SaveHostBtnClick();
    // The two imports; false, with the list as it was, when the file cannot be read.
    bool ImportHostsFile(const QString& aFileName);
    bool ImportPlainHostList(const QString& aFileName);
    void AddStartupBtnClick();
    void EditStartupBtnClick();
    void RemoveStartupBtnClick();
    void SelectDirBtnClick();
    void SelectEDMBtnClick();
    void UseEDMChkClick();
    void MarginTypeCbChange();
    void ImageBkgBtnClick();
    void BookmarksCheckBtnClick();
    void PhishtankCheckBtnClick();
    void SafeBrowsingCheckBtnClick();
    void ClearBrowsingHistoryBtnClick();
    void AllowedDomainsBtnClick();
    void BlockedDomainsBtnClick();
    void CookieViewerBtnClick();
    void HostConfigurationBtnClick();
    void DefaultProgramsBtnClick();

    QListWidget* TabStrip = nullptr;
    QStackedWidget* PageBody = nullptr;
    QWidget* ButtonPnl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // General
    QLineEdit* HomePageEdt = nullptr;
    QComboBox* SearchEngineCmb = nullptr;
    QComboBox* PlugInsCb = nullptr;
    QComboBox* WebGLCb = nullptr;
    QComboBox* JavascriptCb = nullptr;
    QComboBox* LoadImagesCb = nullptr;
    QComboBox* DefaultEncodingCb = nullptr;
    QComboBox* RenderingEngCb = nullptr;
    QComboBox* PopupBlockerCb = nullptr;
    QComboBox* SmoothScrollCb = nullptr;
    QComboBox* AutoplayPolicyCb = nullptr;
    QCheckBox* FlashEnabledChk = nullptr;
    QCheckBox* EnableSearchSuggestionServiceChk = nullptr;
    QCheckBox* EnableHardwareAccelerationChk = nullptr;
    QPushButton* DefaultProgramsBtn = nullptr;
    // Network
    QComboBox* UserAgentCmb = nullptr;
    QLineEdit* UserAgentEdt = nullptr;
    QCheckBox* SendDoNotTrackChk = nullptr;
    QCheckBox* SendRefererChk = nullptr;
    QComboBox* ProxyTypeCb = nullptr;
    QComboBox* ProxySchemeCb = nullptr;
    QLineEdit* ProxyServerEdt = nullptr;
    QSpinBox* ProxyPortSpn = nullptr;
    QLineEdit* ProxyUsernameEdt = nullptr;
    QLineEdit* ProxyPasswordEdt = nullptr;
    QCheckBox* BlockProtocolsChk = nullptr;
    QPlainTextEdit* BridgesMem = nullptr;
    QLineEdit* AllowedPortsEdt = nullptr;
    QComboBox* TorProxySchemeCb = nullptr;
    QLineEdit* TorProxyServerEdt = nullptr;
    QSpinBox* TorProxyPortSpn = nullptr;
    QLineEdit* TorProxyUsernameEdt = nullptr;
    QLineEdit* TorProxyPasswordEdt = nullptr;
    // Data base
    QPushButton* BookmarksCheckBtn = nullptr;
    QPushButton* PhishtankCheckBtn = nullptr;
    QPushButton* SafeBrowsingCheckBtn = nullptr;
    // Security and Privacy
    QCheckBox* PhishTankChk = nullptr;
    QCheckBox* SafeBrowsingChk = nullptr;
    QCheckBox* IgnoreAutocompleteChk = nullptr;
    QComboBox* RememberLoginCb = nullptr;
    QPushButton* HostConfigurationBtn = nullptr;
    QComboBox* DeleteCookiesCb = nullptr;
    QPushButton* AllowedDomainsBtn = nullptr;
    QComboBox* CookieBlockerCb = nullptr;
    QPushButton* BlockedDomainsBtn = nullptr;
    QPushButton* CookieViewerBtn = nullptr;
    QComboBox* MaxHistoryLongevityCb = nullptr;
    QToolButton* ClearBrowsingHistoryBtn = nullptr;
    QComboBox* DeleteCacheCb = nullptr;
    QCheckBox* ReadingFromHTML5CanvasChk = nullptr;
    // Fonts
    QComboBox* DefaultFontCmb = nullptr;
    QComboBox* SerifFamilyCmb = nullptr;
    QComboBox* SansserifFamilyCmb = nullptr;
    QComboBox* CursiveFamilyCmb = nullptr;
    QComboBox* FantasyFamilyCmb = nullptr;
    QComboBox* MonospaceFamilyCmb = nullptr;
    QComboBox* MinimumFontSizeCmb = nullptr;
    QComboBox* MinimumLogicalFontSizeCmb = nullptr;
    QComboBox* DefaultFixedFontSizeCmb = nullptr;
    QComboBox* DefaultFontSizeCmb = nullptr;
    QComboBox* RemoteFontsCb = nullptr;
    // Languages
    QComboBox* LanguageNameCmb = nullptr;
    QListWidget* LanguageLbx = nullptr;
    QToolButton* AddLanguageBtn = nullptr;
    QToolButton* RemoveLanguageBtn = nullptr;
    QToolButton* UpLanguageBtn = nullptr;
    QToolButton* DownLanguageBtn = nullptr;
    QComboBox* SpellCheckLangNameCmb = nullptr;
    QListWidget* SpellCheckLangLbx = nullptr;
    QToolButton* AddSpellCheckLangBtn = nullptr;
    QToolButton* RemoveSpellCheckLangBtn = nullptr;
    // Downloads
    QLineEdit* DownloadsDirEdt = nullptr;
    QToolButton* SelectDirBtn = nullptr;
    QCheckBox* ShowDownloadFormChk = nullptr;
    QCheckBox* AskForDownloadDirChk = nullptr;
    QCheckBox* UseEDMChk = nullptr;
    QLineEdit* EDMEdt = nullptr;
    QToolButton* SelectEDMBtn = nullptr;
    QLineEdit* ParametersEdt = nullptr;
    // PDF printing
    QComboBox* MarginTypeCb = nullptr;
    QGroupBox* MarginsGrb = nullptr;
    QLineEdit* LeftMarginEdt = nullptr;
    QLineEdit* TopMarginEdt = nullptr;
    QLineEdit* RightMarginEdt = nullptr;
    QLineEdit* BottomMarginEdt = nullptr;
    QComboBox* OrientationCb = nullptr;
    QComboBox* PageSizeCb = nullptr;
    QSpinBox* ScaleFactorEdt = nullptr;
    QCheckBox* PrintBackgroundChk = nullptr;
    QCheckBox* PrintHeadFootChk = nullptr;
    // Ad Blocker
    QListWidget* HostsLb = nullptr;
    QToolButton* AddHostBtn = nullptr;
    QToolButton* RemoveHostBtn = nullptr;
    QToolButton* EditHostBtn = nullptr;
    QToolButton* ImportHostFileBtn = nullptr;
    QToolButton* SaveHostBtn = nullptr;
    QToolButton* ClearHostBtn = nullptr;
    // Tabs
    QCheckBox* PopUpsAsTabsChk = nullptr;
    QCheckBox* OpenLinksAsTabsChk = nullptr;
    QCheckBox* CloseAppWithoutQuestionsChk = nullptr;
    QRadioButton* NewTabRbtn = nullptr;
    QRadioButton* LeftOffRbtn = nullptr;
    QRadioButton* SetOfPagesRbtn = nullptr;
    QListWidget* StartupPagesLb = nullptr;
    QToolButton* AddStartupBtn = nullptr;
    QToolButton* RemoveStartupBtn = nullptr;
    QToolButton* EditStartupBtn = nullptr;
    QComboBox* NewTabCmb = nullptr;
    // WebRTC
    QComboBox* WebRTCQuickSettingsCb = nullptr;
    QComboBox* IPHandlingPolicyCb = nullptr;
    QComboBox* MultipleRoutesCb = nullptr;
    QComboBox* NonProxiedUDPCb = nullptr;
    QCheckBox* EnableMediaStreamingChk = nullptr;
    QCheckBox* GrantPermissionsChk = nullptr;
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

private:
    QWidget* AddPage(int32_t aPage);
    void CreateGeneralPage();
    void CreateNetworkPage();
    void CreateDataBasePage();
    void CreateSecurityPage();
    void CreateFontsPage();
    void CreateLanguagesPage();
    void CreateDownloadsPage();
    void CreatePDFPrintingPage();
    void CreateAdBlockerPage();
    void CreateTabsPage();
    void CreateWebRTCPage();
    void CreateSpeedDialPage();
    QToolButton* ToolButton(QWidget* aParent, int32_t aIcon, int32_t aHint);
    QLabel* Label(QWidget* aParent, int32_t aText);
    QCheckBox* CheckBox(QWidget* aParent, int32_t aText);
    QComboBox* Combo(QWidget* aParent, std::vector<int32_t> aTexts);
    // A setting Qt WebEngine cannot apply: shown, greyed, with a tip saying why.
    void MarkUnsupported(QWidget* aControl);
    void LoadIcons();
    void TranslateTexts();

    void LoadProperties();
    void StoreValues();
    void LoadHosts();
    void LoadStartupPages();
    void LoadMargins(const int32_t (&aPixels)[4]);
    void EnableProxyControls();
    void EnableMargins();
    void SelectBackground(QRadioButton* aChecked);
    void AddOrEditStartup(bool aEdit);
    void AddOrEditHost(bool aEdit);
    bool ImportHostLines(const QString& aFileName, bool aHostsFormat);
    void AddLanguageRow(QListWidget* aList, int32_t aRow);
    void LoadLanguageList(QListWidget* aList, const QStringList& aTags);
    [[nodiscard]] QString LanguageTag(const QString& aTag) const;
    [[nodiscard]] static QString JoinList(const QListWidget* aList);
    [[nodiscard]] static int32_t SelectedEntry(const QListWidget* aList);
    void FillFontFamilies(QComboBox* aCombo);

    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void BeginStoreRequest(bool aKeepButtons, plat::UINT aAnswer,
                           const std::function<bool(plat::HWND)>& aRequest);
    void EndStoreRequest(bool aSucceeded, int32_t aSuccessText, int32_t aFailureText);
    void ShowBox(bool aError, const QString& aText);

    TCEFConfigDlgLauncher* FViewer = nullptr;
    THubAccess* FDownloadManagerObj = nullptr;
    TChromiumSettingsHost* FSettingsHost = nullptr;
    std::unique_ptr<TLanguageCodeList> FLanguageCodes;
    bool FModifiedHosts = false;
    bool FModifiedStartupPages = false;
    bool FUpdatingWebRTC = false;
    bool FDefaultPage;
    int32_t FShowTabIdx;
    bool FUpdatingValues = false;
    bool FBusy = false;
    const TPanelIconSource* FIconSource = nullptr;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    TEnterEscapeFilter* FKeyFilter = nullptr;
    QLocale FLocale;
    TSettingsBox FBox;
    TAskText FAskText;
    TAskPath FAskFolder;
    TAskPath FAskProgram;
    TAskPath FAskImage;
    TAskImport FAskImport;
    TAskPath FAskSaveFile;
    TAskYesNo FAskYesNo;
    // The margins as loaded, so that a box left alone stores its value unchanged.
    struct TLoadedMargin {
        QString Text;
        int32_t Pixels = 0;
    };
    TLoadedMargin FLoadedMargins[4];
    HTTPConfigConversions::TMarginUnit FMarginUnit = HTTPConfigConversions::TMarginUnit::Millimetres;
    // Labels, check boxes and group boxes with their text numbers, for the translation update.
    std::vector<std::pair<QWidget*, int32_t>> FTexts;
    // Translated lists with their item texts.
    std::vector<std::pair<QComboBox*, std::vector<int32_t>>> FLists;
    std::vector<QWidget*> FUnsupported;
};
