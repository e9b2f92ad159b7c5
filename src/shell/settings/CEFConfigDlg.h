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
#include "shell/settings/EngineConfigDlg.h"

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
class TCEFConfigDlg : public TEngineConfigDlg {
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
    // Asks for a host file to import: the name and whether it is a HOSTS file (else a plain list).
    using TAskImport = std::function<std::optional<std::pair<QString, bool>>()>;

    TCEFConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx);
    ~TCEFConfigDlg() override;

    void AfterConstruction() override;
    void UpdateTranslation() override;
    // The program's side, which shows the Chromium cookies; without it "View cookies" is hidden.
    void SetSettingsHost(TChromiumSettingsHost* aHost);
    // The margins' unit follows this locale (the user's by default).
    void SetLocale(const QLocale& aLocale) { FLocale = aLocale; }
    void SetAskImport(TAskImport aAsk) { FAskImport = std::move(aAsk); }
    void SetAskSaveFile(TAskPath aAsk) { FAskSaveFile = std::move(aAsk); }
    [[nodiscard]] bool ModifiedHosts() const { return FModifiedHosts; }

    void LoadValues() override;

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
    void MarginTypeCbChange();
    void AllowedDomainsBtnClick();
    void BlockedDomainsBtnClick();
    void CookieViewerBtnClick();
    void HostConfigurationBtnClick();

    // General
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
    // Network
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
    // Security and Privacy
    QCheckBox* IgnoreAutocompleteChk = nullptr;
    QComboBox* RememberLoginCb = nullptr;
    QPushButton* HostConfigurationBtn = nullptr;
    QComboBox* DeleteCookiesCb = nullptr;
    QPushButton* AllowedDomainsBtn = nullptr;
    QComboBox* CookieBlockerCb = nullptr;
    QPushButton* BlockedDomainsBtn = nullptr;
    QPushButton* CookieViewerBtn = nullptr;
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
    // WebRTC
    QComboBox* WebRTCQuickSettingsCb = nullptr;
    QComboBox* IPHandlingPolicyCb = nullptr;
    QComboBox* MultipleRoutesCb = nullptr;
    QComboBox* NonProxiedUDPCb = nullptr;
    QCheckBox* EnableMediaStreamingChk = nullptr;
    QCheckBox* GrantPermissionsChk = nullptr;

private:
    void CreateGeneralPage();
    void CreateNetworkPage();
    void CreateSecurityPage();
    void CreateFontsPage();
    void CreateLanguagesPage();
    void CreatePDFPrintingPage();
    void CreateAdBlockerPage();
    void CreateWebRTCPage();

    void LoadProperties();
    void StoreValues() override;
    void LoadHosts();
    void TranslateTexts() override;
    void LoadMargins(const int32_t (&aPixels)[4]);
    void EnableProxyControls();
    void EnableMargins();
    void AddOrEditHost(bool aEdit);
    bool ImportHostLines(const QString& aFileName, bool aHostsFormat);
    void AddLanguageRow(QListWidget* aList, int32_t aRow);
    void LoadLanguageList(QListWidget* aList, const QStringList& aTags);
    [[nodiscard]] QString LanguageTag(const QString& aTag) const;
    [[nodiscard]] static QString JoinList(const QListWidget* aList);
    [[nodiscard]] static int32_t SelectedEntry(const QListWidget* aList);
    void FillFontFamilies(QComboBox* aCombo);

    TChromiumSettingsHost* FSettingsHost = nullptr;
    std::unique_ptr<TLanguageCodeList> FLanguageCodes;
    bool FModifiedHosts = false;
    bool FUpdatingWebRTC = false;
    QLocale FLocale;
    TAskImport FAskImport;
    TAskPath FAskSaveFile;
    // The margins as loaded, so that a box left alone stores its value unchanged.
    struct TLoadedMargin {
        QString Text;
        int32_t Pixels = 0;
    };
    TLoadedMargin FLoadedMargins[4];
    HTTPConfigConversions::TMarginUnit FMarginUnit = HTTPConfigConversions::TMarginUnit::Millimetres;
};
