#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "core/CriticalSectionWrapper.h"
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
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class TColourButton;
class TEngineSettingsAccess;
class TEnterEscapeFilter;
class THTTPConfigDlgLauncher;
class TLanguageCodeList;
class TPanelIconSource;
class TProtocolList;
class TStoreRequestAccess;
class TStoreRequestGate;
struct THTTPConfigInfo;

// The settings of the own engine and of the program, in fifteen pages: read from the hub when
// shown, written back on OK in a fixed order. The content types change in the hub at once, the
// store buttons ask a store at once and wait for its answer; everything else waits for OK.
// GUI thread.
class THTTPConfigDlg : public TChildForm {
    Q_OBJECT

public:
    enum TPage : int32_t {
        GeneralTp,
        MimeTypesTp,
        FontsTp,
        LanguageTp,
        ImageTp,
        CertificatesTp,
        NetworkTp,
        CacheTp,
        DownloadsTp,
        CookiesTp,
        PrintingTp,
        DataBaseTp,
        SecurityTp,
        TabsTp,
        SpeedDialTp,
        PageCount
    };
    // Asks for a start-up address, filled with aText; nothing when cancelled.
    using TAskAddress = std::function<std::optional<QString>(const QString& aText)>;
    // Asks for a folder or a file; empty when cancelled.
    using TAskPath = std::function<QString(const QString& aInitial)>;

    THTTPConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx);
    ~THTTPConfigDlg() override;

    void AfterConstruction() override;
    void UpdateTranslation() override;
    void SetViewer(THTTPConfigDlgLauncher* aViewer) { FViewer = aViewer; }
    void SetDownloadManager(TEngineSettingsAccess* aHub);
    // The hub's cookie store, which the cookies window reads and deletes from.
    void SetStoreRequests(TStoreRequestAccess* aStores) { FStoreRequests = aStores; }
    void SetIconSource(const TPanelIconSource* aSource);
    // The margins' unit follows this locale (the user's by default).
    void SetLocale(const QLocale& aLocale) { FLocale = aLocale; }
    void SetBox(TSettingsBox aBox) { FBox = std::move(aBox); }
    void SetAskAddress(TAskAddress aAsk) { FAskAddress = std::move(aAsk); }
    void SetAskFolder(TAskPath aAsk) { FAskFolder = std::move(aAsk); }
    void SetAskProgram(TAskPath aAsk) { FAskProgram = std::move(aAsk); }
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] int32_t CurrentPage() const;
    // Whether a store request is awaited: the pages and buttons are disabled meanwhile.
    [[nodiscard]] bool Busy() const;
    // The dialog's copy of the protocol handlers, by scheme name and path.
    [[nodiscard]] int32_t ProtocolCount() const;
    [[nodiscard]] QString ProtocolText(int32_t aIndex) const;

    // Loads every page from the hub; run when the dialog shows.
    void LoadValues();
    // The OK button: the position check, then every value to the hub.
    void OKBtnClick();

    // Page handlers, as the buttons run them.
    void AddMimeTypeBtnClick();
    void EditMimeTypeBtnClick();
    void RemoveMimeTypeBtnClick();
    void SearchBtnClick();
    void MimeTypeSGClick();
    void AddProtocolBtnClick();
    void EditProtocolBtnClick();
    void RemoveProtocolBtnClick();
    void AddLanguageBtnClick();
    void RemoveLanguageBtnClick();
    void UpLanguageBtnClick();
    void DownLanguageBtnClick();
    void AddStartupBtnClick();
    void EditStartupBtnClick();
    void RemoveStartupBtnClick();
    void DefaultProgramsBtnClick();
    void UserAgentCmbChange();
    void UseEDMChkClick();
    void SelectDirBtnClick();
    void SelectEDMBtnClick();
    void DeleteBtnClick();
    void ClearBrowsingHistoryBtnClick();
    void ShowCookiesBtnClick();
    void DeleteCookiesBtnClick();
    void CheckBtnClick();
    void CookiesCheckBtnClick();
    void BookmarksCheckBtnClick();
    void PhishtankCheckBtnClick();
    void SafeBrowsingCheckBtnClick();
    // A protocol entry the editor confirmed, added or put in place of aIndex (-1 adds).
    void StoreProtocol(int32_t aIndex, int32_t aID, int32_t aScheme, const QString& aPath);

    QListWidget* TabStrip = nullptr;
    QStackedWidget* PageBody = nullptr;
    QWidget* ButtonPnl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // General
    QLineEdit* HomePageEdt = nullptr;
    QComboBox* SearchEngineCmb = nullptr;
    QComboBox* RenderingEngCb = nullptr;
    QCheckBox* EnableSearchSuggestionServiceChk = nullptr;
    QPushButton* DefaultProgramsBtn = nullptr;
    // Mime types
    QTableWidget* MimeTypeSG = nullptr;
    QLineEdit* SearchEdt = nullptr;
    QToolButton* AddMimeTypeBtn = nullptr;
    QToolButton* RemoveMimeTypeBtn = nullptr;
    QToolButton* EditMimeTypeBtn = nullptr;
    QToolButton* SearchBtn = nullptr;
    // Fonts
    QComboBox* DefaultFontCmb = nullptr;
    QComboBox* SerifFamilyCmb = nullptr;
    QComboBox* SansserifFamilyCmb = nullptr;
    QComboBox* CursiveFamilyCmb = nullptr;
    QComboBox* FantasyFamilyCmb = nullptr;
    QComboBox* MonospaceFamilyCmb = nullptr;
    QComboBox* MinimumFontSizeCmb = nullptr;
    // Languages
    QComboBox* LanguageNameCmb = nullptr;
    QListWidget* LanguageLbx = nullptr;
    QToolButton* AddLanguageBtn = nullptr;
    QToolButton* RemoveLanguageBtn = nullptr;
    QToolButton* UpLanguageBtn = nullptr;
    QToolButton* DownLanguageBtn = nullptr;
    // Images
    QCheckBox* PrintBackgroundChk = nullptr;
    // Network
    QComboBox* UserAgentCmb = nullptr;
    QLineEdit* UserAgentEdt = nullptr;
    QCheckBox* SendRefererChk = nullptr;
    QCheckBox* SendDoNotTrackChk = nullptr;
    QSpinBox* ConnectionsPerHostSpn = nullptr;
    QSpinBox* TimeoutSpn = nullptr;
    QCheckBox* UseProxySettingsChk = nullptr;
    QLineEdit* ProxyServerEdt = nullptr;
    QSpinBox* ProxyPortSpn = nullptr;
    QLineEdit* ProxyUsernameEdt = nullptr;
    QLineEdit* ProxyPasswordEdt = nullptr;
    QCheckBox* ProxyBasicAuthChk = nullptr;
    QComboBox* ProxyTypeCmb = nullptr;
    QListWidget* ProtocolsLb = nullptr;
    QToolButton* AddProtocolBtn = nullptr;
    QToolButton* RemoveProtocolBtn = nullptr;
    QToolButton* EditProtocolBtn = nullptr;
    // Cache
    QComboBox* CacheSizeCmb = nullptr;
    QComboBox* HistoryDepthCmb = nullptr;
    QComboBox* MaxHistoryLongevityCmb = nullptr;
    QComboBox* AutomaticCacheClearCmb = nullptr;
    QToolButton* DeleteBtn = nullptr;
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
    // Cookies
    QCheckBox* AllowCookiesChk = nullptr;
    QCheckBox* Allow3rdPtyCookiesChk = nullptr;
    QComboBox* CookieLifetimeCmb = nullptr;
    QPushButton* ShowCookiesBtn = nullptr;
    QPushButton* DeleteCookiesBtn = nullptr;
    // Printing
    QLineEdit* LeftMarginEdt = nullptr;
    QLineEdit* TopMarginEdt = nullptr;
    QLineEdit* RightMarginEdt = nullptr;
    QLineEdit* BottomMarginEdt = nullptr;
    QComboBox* TitleCmb = nullptr;
    QComboBox* TimeCmb = nullptr;
    QComboBox* PageNumberCmb = nullptr;
    // Data base
    QPushButton* CheckBtn = nullptr;
    QPushButton* CookiesCheckBtn = nullptr;
    QPushButton* BookmarksCheckBtn = nullptr;
    QPushButton* PhishtankCheckBtn = nullptr;
    QPushButton* SafeBrowsingCheckBtn = nullptr;
    // Security
    QCheckBox* PhishTankChk = nullptr;
    QCheckBox* SafeBrowsingChk = nullptr;
    // Tabs
    QRadioButton* NewTabRbtn = nullptr;
    QRadioButton* LeftOffRbtn = nullptr;
    QRadioButton* SetOfPagesRbtn = nullptr;
    QListWidget* StartupPagesLb = nullptr;
    QToolButton* AddStartupBtn = nullptr;
    QToolButton* RemoveStartupBtn = nullptr;
    QToolButton* EditStartupBtn = nullptr;
    QCheckBox* CloseAppWithoutQuestionsChk = nullptr;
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
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    struct TTexts;

    QWidget* AddPage(int32_t aPage);
    void CreateGeneralPage();
    void CreateMimeTypesPage();
    void CreateFontsPage();
    void CreateLanguagePage();
    void CreateImagePage();
    void CreateNetworkPage();
    void CreateCachePage();
    void CreateDownloadsPage();
    void CreateCookiesPage();
    void CreatePrintingPage();
    void CreateDataBasePage();
    void CreateSecurityPage();
    void CreateTabsPage();
    void CreateSpeedDialPage();
    QToolButton* ToolButton(QWidget* aParent, int32_t aIcon);
    QLabel* Label(QWidget* aParent, int32_t aText);
    void LoadIcons();
    void FillCombo(QComboBox* aCombo, const QStringList& aItems, bool aKeepIndex);
    void TranslateLabels();

    void LoadConfigInfo(const THTTPConfigInfo& aInfo);
    void GatherConfigInfo(THTTPConfigInfo& aInfo) const;
    void LoadProperties();
    void StoreValues();
    void FillMimeTypeGrid(const QStringList& aTypes, const QStringList& aActions);
    void RefreshMimeTypeGrid();
    void RefreshProtocols();
    [[nodiscard]] int32_t SelectedMimeRow() const;
    [[nodiscard]] int32_t SelectedLanguage() const;
    void SelectFont(QComboBox* aCombo, const QString& aName);
    void LoadMargins(const THTTPConfigInfo& aInfo);
    void SelectBackground(QRadioButton* aChecked);

    std::unique_ptr<TStoreRequestGate> MakeStoreGate();
    // Disables the dialog while a store answers; the buttons stay usable for a history clearing.
    void BeginStoreRequest(bool aKeepButtons, plat::UINT aAnswer,
                           const std::function<bool(plat::HWND)>& aRequest);
    void ShowBox(bool aError, const QString& aText);

    THTTPConfigDlgLauncher* FViewer = nullptr;
    TEngineSettingsAccess* FDownloadManagerObj = nullptr;
    TStoreRequestAccess* FStoreRequests = nullptr;
    std::unique_ptr<TLanguageCodeList> FLanguageCodes;
    mutable TCriticalSectionWrapper ProtocolListCS;
    std::unique_ptr<TProtocolList> FProtocolList;
    bool FModifiedProtList = false;
    bool FModifiedStartupPages = false;
    bool FDefaultPage;
    int32_t FShowTabIdx;
    bool FUpdatingValues = false;
    const TPanelIconSource* FIconSource = nullptr;
    std::unique_ptr<TStoreRequestGate> FStoreGate;
    TEnterEscapeFilter* FKeyFilter = nullptr;
    QLocale FLocale;
    TSettingsBox FBox;
    TAskAddress FAskAddress;
    TAskPath FAskFolder;
    TAskPath FAskProgram;
    // The margins as loaded, so that a box left alone stores its value unchanged.
    struct TLoadedMargin {
        QString Text;
        int32_t Pixels = 0;
    };
    TLoadedMargin FLoadedMargins[4];
    HTTPConfigConversions::TMarginUnit FMarginUnit = HTTPConfigConversions::TMarginUnit::Millimetres;
    // The record as loaded: the values of the Windows facilities it carries (image processing, pixels
    // per inch, the system dialog and symbol fonts) go back as they came.
    std::unique_ptr<THTTPConfigInfo> FLoadedInfo;
    // A cache size that none of the choices holds, offered as an extra choice.
    std::optional<int64_t> FOddCacheSize;
    // Labels and group boxes with their text numbers, for the translation update.
    std::vector<std::pair<QWidget*, int32_t>> FTexts;
    QLabel* FMarginsUnitLbl = nullptr;
    QGroupBox* FMarginsGrb = nullptr;
};
