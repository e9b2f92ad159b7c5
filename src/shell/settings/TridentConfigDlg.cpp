#include "shell/settings/TridentConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "core/DataFolder.h"
#include "core/UserAgent.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/HTTPConfigConversions.h"
#include "shell/settings/SettingsPageValues.h"

namespace conv = HTTPConfigConversions;

using conv::BoolSetting;
using conv::IntSetting;
using conv::StringSetting;

namespace {

// Sizes in logical pixels.
constexpr TEngineConfigDlg::TFrame Frame = {
    .Width = 638, .Height = 540, .StripWidth = 164, .ButtonHeight = 34};

constexpr int32_t PageTexts[TTridentConfigDlg::PageCount] = {780, 865, 782, 1346, 1640, 1630};
// The system's user agent for this engine, with the product token.
constexpr int32_t SystemUserAgent = 1;

void SelectIndex(QComboBox* aCombo, int32_t aValue) {
    aCombo->setCurrentIndex(conv::IndexOr0(aValue, aCombo->count()));
}

} // namespace

TTridentConfigDlg::TTridentConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx)
    : TEngineConfigDlg(aParent, aDefaultPage, aTabIdx, Frame) {
    setObjectName(QStringLiteral("TridentConfigDlg"));
}

void TTridentConfigDlg::AfterConstruction() {
    TChildForm::AfterConstruction();
    CreateGeneralPage();
    CreateNetworkPage();
    CreateDataBasePage(DataBaseTp);
    CreateSecurityPage();
    CreateTabsPage(TabsTp, {});
    CreateSpeedDialPage(SpeedDialTp);
    FinishFrame(PageCount, NetworkTp);
    connect(OKBtn, &QPushButton::clicked, this, &TTridentConfigDlg::OKBtnClick);
}

void TTridentConfigDlg::CreateGeneralPage() {
    QWidget* page = AddPage(GeneralTp);
    auto* form = new QFormLayout(page);
    AddHomePageRows(page, form);
    RenderingEngCb = EngineCombo(page);
    form->addRow(Label(page, 1491), RenderingEngCb);
    PopupBlockerCb = Combo(page, {1576, 1577, 1578});
    form->addRow(Label(page, 1575), PopupBlockerCb);
    EnableSearchSuggestionServiceChk = CheckBox(page, 1587);
    form->addRow(EnableSearchSuggestionServiceChk);
    AddDefaultProgramsRow(page, form);
    connect(RenderingEngCb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
}

void TTridentConfigDlg::CreateNetworkPage() {
    QWidget* page = AddPage(NetworkTp);
    auto* column = new QVBoxLayout(page);
    static_cast<void>(CreateProtocolGroup(page, column, {873, 1046}));

    // Qt WebEngine takes one proxy for the whole program, Chromium's: this engine's own is kept as
    // stored, shown greyed so that nobody takes it for the route the pages go.
    auto* proxy = new QGroupBox(page);
    FTexts.emplace_back(proxy, 855);
    auto* proxyForm = new QFormLayout(proxy);
    UseProxySettingsChk = CheckBox(proxy, 894);
    proxyForm->addRow(UseProxySettingsChk);
    ProxyServerEdt = new QLineEdit(proxy);
    FKeyFilter->Watch(ProxyServerEdt);
    proxyForm->addRow(Label(proxy, 90), ProxyServerEdt);
    AddProxyLogin(proxy, proxyForm, ProxyPortSpn, ProxyUsernameEdt, ProxyPasswordEdt);
    for (QWidget* control : std::initializer_list<QWidget*> {
             UseProxySettingsChk, ProxyServerEdt, ProxyPortSpn, ProxyUsernameEdt, ProxyPasswordEdt})
        MarkUnsupported(control);
    column->addWidget(proxy);
    column->addStretch();
    connect(UserAgentCmb, &QComboBox::currentIndexChanged, this, [this] { UserAgentCmbChange(); });
}

void TTridentConfigDlg::CreateSecurityPage() {
    QWidget* page = AddPage(SecurityTp);
    auto* column = new QVBoxLayout(page);
    column->addWidget(CreatePhishingGroup(page));
    column->addLayout(CreateHistoryRow(page));
    column->addStretch();
}

void TTridentConfigDlg::UpdateTranslation() {
    TranslateFrame(PageTexts, PageCount);
}

void TTridentConfigDlg::UserAgentCmbChange() {
    if (FUpdatingValues)
        return;
    if (UserAgentCmb->currentIndex() == 0)
        UserAgentEdt->setText(GetUserAgentString(SystemUserAgent));
    EnableUserAgent();
}

void TTridentConfigDlg::EnableUserAgent() {
    const bool custom = UserAgentCmb->currentIndex() == 1;
    UserAgentEdt->setReadOnly(!custom);
    UserAgentEdt->setEnabled(custom);
}

void TTridentConfigDlg::LoadValues() {
    if (FDownloadManagerObj == nullptr)
        return;
    FUpdatingValues = true;
    try {
        LoadProperties();
        LoadStartupPages();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    FUpdatingValues = false;
}

void TTridentConfigDlg::LoadProperties() {
    TEngineSettingsAccess& hub = FDownloadManagerObj->EngineSettings();
    LoadGeneralAndProtocolValues(hub, QStringLiteral("IEWB"));
    EnableUserAgent();
    UseProxySettingsChk->setChecked(BoolSetting(hub, u"IEWBUseProxy", false));
    ProxyServerEdt->setText(StringSetting(hub, u"IEWBProxyServer"));
    ProxyPortSpn->setValue(IntSetting(hub, u"IEWBProxyPort", 80));
    ProxyUsernameEdt->setText(StringSetting(hub, u"IEWBProxyUsername"));
    ProxyPasswordEdt->setText(StringSetting(hub, u"IEWBProxyPassword"));
    LoadPhishingValues(hub);
    SelectIndex(PopupBlockerCb, IntSetting(hub, u"PopUpBlocker", 2));
    RenderingEngCb->setCurrentIndex(conv::EngineIndex(IntSetting(hub, u"DefaultWebBrowserEngine", 2)));
    SelectIndex(MaxHistoryLongevityCb, IntSetting(hub, u"MaxHistoryLongevity", 4));
    const int32_t background = conv::BackgroundType(IntSetting(hub, u"SpeedDialBkgType", 0));
    SelectBackground(background == 1 ? ColorBkgRbt : background == 2 ? ImageBkgRbtn : DefaultBkgRbtn);
    LoadSpeedDialPage(*this, hub);
    NewTabCmb->setCurrentIndex(conv::NewTabItem(IntSetting(hub, u"NewBrowserTab", 0)));
    EnableSearchSuggestionServiceChk->setChecked(BoolSetting(hub, u"UseSearchSuggestionService", true));
    LoadStartupChoice(hub);
    CloseAppWithoutQuestionsChk->setChecked(!BoolSetting(hub, u"AskCloseSeveralTabs", true));
}

void TTridentConfigDlg::StoreValues() {
    if (FDownloadManagerObj == nullptr)
        return;
    TEngineSettingsAccess& hub = FDownloadManagerObj->EngineSettings();
    const bool phishingChanged = PhishingChanged(hub);
    StoreGeneralAndProtocolValues(hub, QStringLiteral("IEWB"));
    hub.WriteSetting(u"IEWBUseProxy", UseProxySettingsChk->isChecked());
    hub.WriteSetting(u"IEWBProxyServer", ProxyServerEdt->text().trimmed());
    hub.WriteSetting(u"IEWBProxyPort", ProxyPortSpn->value());
    hub.WriteSetting(u"IEWBProxyUsername", ProxyUsernameEdt->text());
    hub.WriteSetting(u"IEWBProxyPassword", ProxyPasswordEdt->text());
    StorePhishingValues(hub);
    hub.WriteSetting(u"PopUpBlocker", PopupBlockerCb->currentIndex());
    hub.ApplyMaxHistoryLongevity(MaxHistoryLongevityCb->currentIndex());
    hub.WriteSetting(u"UseSearchSuggestionService", EnableSearchSuggestionServiceChk->isChecked());
    hub.WriteSetting(u"DefaultWebBrowserEngine",
                     conv::EngineValue(RenderingEngCb->currentIndex(), PortableMode()));
    if (phishingChanged)
        hub.AddSafeBrowsingJobs();
    StoreSpeedDialPage(*this, hub);
    hub.WriteSetting(u"NewBrowserTab", conv::NewTabValue(NewTabCmb->currentIndex()));
    hub.WriteSetting(u"BrowserStartupTask", StartupChoice());
    if (FModifiedStartupPages)
        StoreStartupPages(*StartupPagesLb, hub);
    hub.WriteSetting(u"AskCloseSeveralTabs", !CloseAppWithoutQuestionsChk->isChecked());
}
