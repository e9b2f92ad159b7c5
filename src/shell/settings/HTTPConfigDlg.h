#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QLocale>
#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "shell/settings/EngineConfigDlg.h"
#include "shell/settings/HTTPConfigConversions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class QWidget;
class TCertificatesPage;
class TEngineSettingsAccess;
class TLanguageCodeList;
class TProtocolList;
class TStoreRequestAccess;
struct THTTPConfigInfo;

// The settings of the own engine and of the program, in fifteen pages: read from the hub when
// shown, written back on OK in a fixed order. The content types change in the hub at once, the
// store buttons ask a store at once and wait for its answer; everything else waits for OK.
// GUI thread.
class THTTPConfigDlg : public TEngineConfigDlg {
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
    THTTPConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx);
    ~THTTPConfigDlg() override;

    void AfterConstruction() override;
    void UpdateTranslation() override;
    // The hub's engine settings, which this dialog reads and writes without the rest of the hub.
    void SetDownloadManager(TEngineSettingsAccess* aHub);
    // The hub's cookie store, which the cookies window reads and deletes from.
    void SetStoreRequests(TStoreRequestAccess* aStores) { FStoreRequests = aStores; }
    // The margins' unit follows this locale (the user's by default).
    void SetLocale(const QLocale& aLocale) { FLocale = aLocale; }
    // The dialog's copy of the protocol handlers, by scheme name and path.
    [[nodiscard]] int32_t ProtocolCount() const;
    [[nodiscard]] QString ProtocolText(int32_t aIndex) const;

    // Loads every page from the hub; run when the dialog shows.
    void LoadValues() override;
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
    void UserAgentCmbChange();
    void DeleteBtnClick();
    void ShowCookiesBtnClick();
    void DeleteCookiesBtnClick();
    void CheckBtnClick();
    void CookiesCheckBtnClick();
    // A protocol entry the editor confirmed, added or put in place of aIndex (-1 adds).
    void StoreProtocol(int32_t aIndex, int32_t aID, int32_t aScheme, const QString& aPath);

    // General
    QComboBox* RenderingEngCb = nullptr;
    QCheckBox* EnableSearchSuggestionServiceChk = nullptr;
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
    QComboBox* ShelldlgFontCmb = nullptr;
    QComboBox* Shelldlg2FontCmb = nullptr;
    QComboBox* SimbolFontCmb = nullptr;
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
    QComboBox* PPICb = nullptr;
    // Certificates
    TCertificatesPage* CertificatesPage = nullptr;
    // Network
    QCheckBox* SendRefererChk = nullptr;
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

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateGeneralPage();
    void CreateMimeTypesPage();
    void CreateFontsPage();
    void CreateLanguagePage();
    void CreateImagePage();
    void CreateCertificatesPage();
    void CreateNetworkPage();
    void CreateCachePage();
    void CreateCookiesPage();
    void CreatePrintingPage();
    void CreateSecurityPage();
    void FillCombo(QComboBox* aCombo, const QStringList& aItems, bool aKeepIndex);

    void LoadConfigInfo(const THTTPConfigInfo& aInfo);
    void GatherConfigInfo(THTTPConfigInfo& aInfo) const;
    void LoadProperties();
    void StoreValues() override;
    void FillMimeTypeGrid(const QStringList& aTypes, const QStringList& aActions);
    void RefreshMimeTypeGrid();
    void RefreshProtocols();
    [[nodiscard]] int32_t SelectedMimeRow() const;
    [[nodiscard]] int32_t SelectedLanguage() const;
    void SelectFont(QComboBox* aCombo, const QString& aName);
    void LoadMargins(const THTTPConfigInfo& aInfo);

    TStoreRequestAccess* FStoreRequests = nullptr;
    std::unique_ptr<TLanguageCodeList> FLanguageCodes;
    mutable TCriticalSectionWrapper ProtocolListCS;
    std::unique_ptr<TProtocolList> FProtocolList;
    bool FModifiedProtList = false;
    QLocale FLocale;
    // The margins as loaded, so that a box left alone stores its value unchanged.
    struct TLoadedMargin {
        QString Text;
        int32_t Pixels = 0;
    };
    TLoadedMargin FLoadedMargins[4];
    HTTPConfigConversions::TMarginUnit FMarginUnit = HTTPConfigConversions::TMarginUnit::Millimetres;
    // The record as loaded: the value of the Windows facility it carries (image processing) and a
    // custom resolution while "Default" is chosen go back as they came.
    std::unique_ptr<THTTPConfigInfo> FLoadedInfo;
    // A cache size that none of the choices holds, offered as an extra choice.
    std::optional<int64_t> FOddCacheSize;
    QGroupBox* FMarginsGrb = nullptr;
};
