#include "shell/settings/EngineConfigDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/safebrowsing/SafeBrowsingService.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "core/ProcessHelpers.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/DefaultPrograms.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "shell/settings/ColourButton.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/HTTPConfigConversions.h"
#include "shell/settings/StartupPagesList.h"
#include "shell/settings/StoreRequestGate.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"

namespace conv = HTTPConfigConversions;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

constexpr int IconSize = 16;
constexpr int32_t TextDefault = 873;
constexpr int32_t TextCheckSucceeded = 24;
constexpr int32_t TextCheckFailed = 25;
constexpr int32_t TextCleared = 26;
constexpr int32_t TextClearFailed = 27;
constexpr int32_t TextCookiesDeleted = 30;
constexpr int32_t TextCookiesDeleteFailed = 31;

const char* const SearchEngines[] = {"Corvalune web search", "Google",    "Bing", "Yandex", "Baidu", "Yahoo",
                                     "DuckDuckGo",           "StartPage", "Qwant"};
const char* const Engines[] = {"Corvalune", "Trident (IE)", "Blink (Chromium)"};

} // namespace

TEngineConfigDlg::TEngineConfigDlg(QWidget* aParent, bool aDefaultPage, int32_t aTabIdx, const TFrame& aFrame)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FDefaultPage(aDefaultPage), FShowTabIdx(aTabIdx) {
    FStoreGate = std::make_unique<TStoreRequestGate>(
        this,
        std::vector<TStoreRequestGate::TAnswer> {
            {DBM_CHECK_DONE, TextCheckSucceeded, TextCheckFailed},
            {DBM_CACHE_CLEARED, TextCleared, TextClearFailed},
            {TCacheDBThread::HISTORY_DELETED, TextCleared, TextClearFailed},
            {DBM_ALL_COOKIES_DELETED, TextCookiesDeleted, TextCookiesDeleteFailed}},
        [this](bool aError, int32_t aText) { ShowBox(aError, Text(aText)); });
    FKeyFilter = new TEnterEscapeFilter(this);
    TabStrip = new QListWidget(this);
    TabStrip->setFixedWidth(aFrame.StripWidth);
    PageBody = new QStackedWidget(this);
    ButtonPnl = new QWidget(this);
    ButtonPnl->setFixedHeight(aFrame.ButtonHeight);
    auto* buttons = new QHBoxLayout(ButtonPnl);
    buttons->setContentsMargins(0, 0, 4, 0);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(TabStrip);
    body->addWidget(PageBody, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(ButtonPnl);
    FStoreGate->SetControls({TabStrip, PageBody}, ButtonPnl);
    resize(aFrame.Width, aFrame.Height);
    connect(TabStrip, &QListWidget::currentRowChanged, PageBody, &QStackedWidget::setCurrentIndex);
}

TEngineConfigDlg::~TEngineConfigDlg() = default;

void TEngineConfigDlg::FinishFrame(int32_t aPageCount, int32_t aNetworkPage) {
    for (int32_t page = 0; page < aPageCount; ++page)
        TabStrip->addItem(QString());
    OKBtn = new QPushButton(ButtonPnl);
    CancelBtn = new QPushButton(ButtonPnl);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    ButtonPnl->layout()->addWidget(OKBtn);
    ButtonPnl->layout()->addWidget(CancelBtn);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    int32_t first = 0;
    if (!FDefaultPage)
        first = FShowTabIdx < 0 ? aNetworkPage : FShowTabIdx;
    // A page past the last leaves the strip's own choice.
    if (first < TabStrip->count())
        TabStrip->setCurrentRow(first);
    else if (TabStrip->currentRow() < 0)
        TabStrip->setCurrentRow(0);
}

void TEngineConfigDlg::SetDownloadManager(THubAccess* aHub) {
    FDownloadManagerObj = aHub;
    FEngineSettings = aHub != nullptr ? &aHub->EngineSettings() : nullptr;
}

void TEngineConfigDlg::SetIconSource(const TPanelIconSource* aSource) {
    FIconSource = aSource;
    LoadIcons();
}

plat::HWND TEngineConfigDlg::Handle() const {
    return FStoreGate->Handle();
}

bool TEngineConfigDlg::Busy() const {
    return FStoreGate->Busy();
}

int32_t TEngineConfigDlg::CurrentPage() const {
    return TabStrip->currentRow();
}

void TEngineConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    if (!aEvent->spontaneous())
        LoadValues();
}

QHBoxLayout* TEngineConfigDlg::Row(QWidget* aFirst, QWidget* aSecond, QWidget* aThird) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : {aFirst, aSecond, aThird})
        if (widget != nullptr)
            row->addWidget(widget);
    row->addStretch();
    return row;
}

QVBoxLayout* TEngineConfigDlg::Column(QWidget* aParent, std::initializer_list<QWidget*> aWidgets) {
    auto* column = new QVBoxLayout(aParent);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : aWidgets)
        column->addWidget(widget);
    return column;
}

QWidget* TEngineConfigDlg::AddPage(int32_t aPage) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Page%1").arg(aPage));
    PageBody->insertWidget(aPage, page);
    return page;
}

QToolButton* TEngineConfigDlg::ToolButton(QWidget* aParent, int32_t aIcon, int32_t aHint) {
    auto* button = new QToolButton(aParent);
    button->setProperty("Icon", aIcon);
    button->setProperty("Hint", aHint);
    button->setAutoRaise(true);
    return button;
}

QLabel* TEngineConfigDlg::Label(QWidget* aParent, int32_t aText) {
    auto* label = new QLabel(aParent);
    FTexts.emplace_back(label, aText);
    return label;
}

QCheckBox* TEngineConfigDlg::CheckBox(QWidget* aParent, int32_t aText) {
    auto* box = new QCheckBox(aParent);
    FTexts.emplace_back(box, aText);
    return box;
}

QComboBox* TEngineConfigDlg::Combo(QWidget* aParent, std::vector<int32_t> aTexts) {
    auto* combo = new QComboBox(aParent);
    combo->setEditable(false);
    if (!aTexts.empty()) {
        for (size_t i = 0; i < aTexts.size(); ++i)
            combo->addItem(QString());
        FLists.emplace_back(combo, std::move(aTexts));
    }
    return combo;
}

void TEngineConfigDlg::AddHomePageRows(QWidget* aPage, QFormLayout* aForm) {
    HomePageEdt = new QLineEdit(aPage);
    FKeyFilter->Watch(HomePageEdt);
    aForm->addRow(Label(aPage, 871), HomePageEdt);
    SearchEngineCmb = Combo(aPage, {});
    for (const char* engine : SearchEngines)
        SearchEngineCmb->addItem(QString::fromLatin1(engine));
    aForm->addRow(Label(aPage, 1343), SearchEngineCmb);
}

void TEngineConfigDlg::MarkUnsupported(QWidget* aControl) {
    aControl->setEnabled(false);
    FUnsupported.push_back(aControl);
}

QComboBox* TEngineConfigDlg::EngineCombo(QWidget* aParent) {
    QComboBox* combo = Combo(aParent, {});
    for (const char* engine : Engines)
        combo->addItem(QString::fromLatin1(engine));
    return combo;
}

void TEngineConfigDlg::AddProxyLogin(QWidget* aGroup, QFormLayout* aForm, QSpinBox*& aPort,
                                     QLineEdit*& aUsername, QLineEdit*& aPassword) {
    aPort = new QSpinBox(aGroup);
    aPort->setRange(0, 65535);
    aForm->addRow(Label(aGroup, 793), aPort);
    aUsername = new QLineEdit(aGroup);
    FKeyFilter->Watch(aUsername);
    aForm->addRow(Label(aGroup, 802), aUsername);
    aPassword = new QLineEdit(aGroup);
    aPassword->setEchoMode(QLineEdit::Password);
    FKeyFilter->Watch(aPassword);
    aForm->addRow(Label(aGroup, 803), aPassword);
}

void TEngineConfigDlg::OKBtnClick() {
    try {
        StoreValues();
        if (FOnStored)
            FOnStored();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    accept();
}

void TEngineConfigDlg::LoadGeneralAndProtocolValues(TEngineSettingsAccess& aHub, const QString& aPrefix) {
    HomePageEdt->setText(conv::StringSetting(aHub, u"HomePage"));
    SearchEngineCmb->setCurrentIndex(
        conv::IndexOr0(conv::IntSetting(aHub, u"DefaultSearchEngine", 0), SearchEngineCmb->count()));
    UserAgentCmb->setCurrentIndex(conv::IndexOr0(
        conv::IntSetting(aHub, aPrefix + QStringLiteral("UserAgentIdx"), 0), UserAgentCmb->count()));
    UserAgentEdt->setText(conv::StringSetting(aHub, aPrefix + QStringLiteral("UserAgent")));
    SendDoNotTrackChk->setChecked(conv::BoolSetting(aHub, aPrefix + QStringLiteral("DoNotTrack"), true));
}

void TEngineConfigDlg::StoreGeneralAndProtocolValues(TEngineSettingsAccess& aHub,
                                                     const QString& aPrefix) const {
    aHub.WriteSetting(u"HomePage", HomePageEdt->text());
    aHub.SetDefaultSearchEngine(SearchEngineCmb->currentIndex());
    aHub.WriteSetting(aPrefix + QStringLiteral("UserAgentIdx"), UserAgentCmb->currentIndex());
    aHub.WriteSetting(aPrefix + QStringLiteral("UserAgent"), UserAgentEdt->text());
    aHub.WriteSetting(aPrefix + QStringLiteral("DoNotTrack"), SendDoNotTrackChk->isChecked());
}

bool TEngineConfigDlg::PhishingChanged(TEngineSettingsAccess& aHub) const {
    return UsePhishTankChoice() != conv::BoolSetting(aHub, u"UsePhishTank", true) ||
           UseSafeBrowsingChoice() != conv::BoolSetting(aHub, u"UseSafeBrowsing", true) ||
           PhishTankListEdt->text().trimmed() != conv::StringSetting(aHub, u"PhishTankList") ||
           SafeBrowsingServiceEdt->text().trimmed() != conv::StringSetting(aHub, u"SafeBrowsingService");
}

bool TEngineConfigDlg::UsePhishTankChoice() const {
    return PhishTankChk->isEnabled() ? PhishTankChk->isChecked() : FUsePhishTank;
}

bool TEngineConfigDlg::UseSafeBrowsingChoice() const {
    return SafeBrowsingChk->isEnabled() ? SafeBrowsingChk->isChecked() : FUseSafeBrowsing;
}

void TEngineConfigDlg::LoadPhishingValues(TEngineSettingsAccess& aHub) {
    // One refresh at the end, with every value in place.
    const QSignalBlocker blockList(PhishTankListEdt);
    const QSignalBlocker blockService(SafeBrowsingServiceEdt);
    const QSignalBlocker blockPhishTank(PhishTankChk);
    const QSignalBlocker blockSafeBrowsing(SafeBrowsingChk);
    FUsePhishTank = conv::BoolSetting(aHub, u"UsePhishTank", true);
    FUseSafeBrowsing = conv::BoolSetting(aHub, u"UseSafeBrowsing", true);
    PhishTankListEdt->setText(conv::StringSetting(aHub, u"PhishTankList"));
    SafeBrowsingServiceEdt->setText(conv::StringSetting(aHub, u"SafeBrowsingService"));
    SafeBrowsingKeyEdt->setText(conv::StringSetting(aHub, u"SafeBrowsingKey"));
    // Enabled first, so that the boxes show the stored choices before the refresh greys them.
    PhishTankChk->setEnabled(true);
    SafeBrowsingChk->setEnabled(true);
    PhishTankChk->setChecked(FUsePhishTank);
    SafeBrowsingChk->setChecked(FUseSafeBrowsing);
    RefreshPhishingControls();
    const auto state = [](const QCheckBox* aBox) {
        return aBox->text() + (aBox->isEnabled() ? QStringLiteral(" offered") : QStringLiteral(" greyed")) +
               (aBox->toolTip().isEmpty() ? QString() : QStringLiteral(" (") + aBox->toolTip() + u')');
    };
    qCInfo(lcShell).noquote() << "phishing protection shown:" << state(PhishTankChk) << "|"
                              << state(SafeBrowsingChk) << "|" << PhishingStatusLbl->text();
}

void TEngineConfigDlg::StorePhishingValues(TEngineSettingsAccess& aHub) const {
    aHub.WriteSetting(u"UsePhishTank", UsePhishTankChoice());
    aHub.WriteSetting(u"UseSafeBrowsing", UseSafeBrowsingChoice());
    aHub.WriteSetting(u"PhishTankList", PhishTankListEdt->text().trimmed());
    aHub.WriteSetting(u"SafeBrowsingService", SafeBrowsingServiceEdt->text().trimmed());
    aHub.WriteSetting(u"SafeBrowsingKey", SafeBrowsingKeyEdt->text().trimmed());
}

void TEngineConfigDlg::RefreshPhishingControls() {
    const auto refresh = [](QCheckBox* aBox, bool aServiceSet, bool& aChoice, const QString& aTip) {
        if (aServiceSet == aBox->isEnabled())
            return;
        const QSignalBlocker block(aBox);
        if (aServiceSet) {
            aBox->setEnabled(true);
            aBox->setChecked(aChoice);
            aBox->setToolTip(QString());
        } else {
            aChoice = aBox->isChecked();
            aBox->setChecked(false);
            aBox->setEnabled(false);
            aBox->setToolTip(aTip);
        }
    };
    refresh(PhishTankChk, TSafeBrowsingService::IsServiceAddress(PhishTankListEdt->text()), FUsePhishTank,
            QStringLiteral("No phishing list is configured: enter the address of the list to use it."));
    refresh(SafeBrowsingChk, TSafeBrowsingService::IsServiceAddress(SafeBrowsingServiceEdt->text()),
            FUseSafeBrowsing,
            QStringLiteral(
                "No Safe Browsing service is configured: enter the address of the service to use it."));
    QStringList lists;
    if (PhishTankChk->isEnabled() && PhishTankChk->isChecked())
        lists.append(PhishTankChk->text());
    if (SafeBrowsingChk->isEnabled() && SafeBrowsingChk->isChecked())
        lists.append(SafeBrowsingChk->text());
    PhishingStatusLbl->setText(
        lists.isEmpty()
            ? QStringLiteral("Pages are not checked against phishing or Safe Browsing lists.")
            : QStringLiteral("Pages are checked against: %1.").arg(lists.join(QStringLiteral(", "))));
}

void TEngineConfigDlg::AddDefaultProgramsRow(QWidget* aPage, QFormLayout* aForm) {
    DefaultProgramsBtn = new QPushButton(aPage);
    FTexts.emplace_back(DefaultProgramsBtn, 1255);
    aForm->addRow(DefaultProgramsBtn);
    connect(DefaultProgramsBtn, &QPushButton::clicked, this, &TEngineConfigDlg::DefaultProgramsBtnClick);
}

QFormLayout* TEngineConfigDlg::CreateProtocolGroup(QWidget* aPage, QVBoxLayout* aColumn,
                                                   std::vector<int32_t> aUserAgents) {
    auto* http = new QGroupBox(aPage);
    FTexts.emplace_back(http, 642);
    auto* form = new QFormLayout(http);
    UserAgentCmb = Combo(http, std::move(aUserAgents));
    form->addRow(Label(http, 892), UserAgentCmb);
    UserAgentEdt = new QLineEdit(http);
    FKeyFilter->Watch(UserAgentEdt);
    form->addRow(UserAgentEdt);
    SendDoNotTrackChk = CheckBox(http, 891);
    form->addRow(SendDoNotTrackChk);
    aColumn->addWidget(http);
    return form;
}

void TEngineConfigDlg::CreateDataBasePage(int32_t aPage,
                                          std::initializer_list<std::pair<QPushButton**, int32_t>> aLeading) {
    QWidget* page = AddPage(aPage);
    auto* column = Column(page, {});
    std::vector<std::pair<QPushButton**, int32_t>> buttons(aLeading);
    buttons.insert(buttons.end(),
                   {{&BookmarksCheckBtn, 948}, {&PhishtankCheckBtn, 1370}, {&SafeBrowsingCheckBtn, 1371}});
    for (const auto& [button, text] : buttons) {
        *button = new QPushButton(page);
        FTexts.emplace_back(*button, text);
        column->addWidget(*button);
    }
    column->addStretch();
    connect(BookmarksCheckBtn, &QPushButton::clicked, this, &TEngineConfigDlg::BookmarksCheckBtnClick);
    connect(PhishtankCheckBtn, &QPushButton::clicked, this, &TEngineConfigDlg::PhishtankCheckBtnClick);
    connect(SafeBrowsingCheckBtn, &QPushButton::clicked, this, &TEngineConfigDlg::SafeBrowsingCheckBtnClick);
}

QGroupBox* TEngineConfigDlg::CreatePhishingGroup(QWidget* aPage) {
    auto* phishing = new QGroupBox(aPage);
    FTexts.emplace_back(phishing, 1347);
    PhishTankChk = CheckBox(phishing, 1348);
    SafeBrowsingChk = CheckBox(phishing, 1349);
    PhishTankListEdt = new QLineEdit(phishing);
    SafeBrowsingServiceEdt = new QLineEdit(phishing);
    SafeBrowsingKeyEdt = new QLineEdit(phishing);
    SafeBrowsingKeyEdt->setEchoMode(QLineEdit::Password);
    PhishingStatusLbl = new QLabel(phishing);
    PhishingStatusLbl->setWordWrap(true);
    PhishTankListEdt->setObjectName(QStringLiteral("PhishTankListEdt"));
    SafeBrowsingServiceEdt->setObjectName(QStringLiteral("SafeBrowsingServiceEdt"));
    SafeBrowsingKeyEdt->setObjectName(QStringLiteral("SafeBrowsingKeyEdt"));
    PhishingStatusLbl->setObjectName(QStringLiteral("PhishingStatusLbl"));
    auto* form = new QFormLayout(phishing);
    form->addRow(PhishTankChk);
    form->addRow(QStringLiteral("List address"), PhishTankListEdt);
    form->addRow(SafeBrowsingChk);
    form->addRow(QStringLiteral("Service address"), SafeBrowsingServiceEdt);
    form->addRow(QStringLiteral("Key"), SafeBrowsingKeyEdt);
    form->addRow(PhishingStatusLbl);
    for (QLineEdit* edit : {PhishTankListEdt, SafeBrowsingServiceEdt, SafeBrowsingKeyEdt}) {
        FKeyFilter->Watch(edit);
        connect(edit, &QLineEdit::textChanged, this, &TEngineConfigDlg::RefreshPhishingControls);
    }
    for (QCheckBox* box : {PhishTankChk, SafeBrowsingChk})
        connect(box, &QCheckBox::toggled, this, &TEngineConfigDlg::RefreshPhishingControls);
    RefreshPhishingControls();
    return phishing;
}

QFormLayout* TEngineConfigDlg::CreateHistoryRow(QWidget* aPage) {
    auto* form = new QFormLayout;
    MaxHistoryLongevityCb = Combo(aPage, {111, 901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911});
    ClearBrowsingHistoryBtn = ToolButton(aPage, 31, 900);
    form->addRow(Label(aPage, 897), Row(MaxHistoryLongevityCb, ClearBrowsingHistoryBtn));
    connect(ClearBrowsingHistoryBtn, &QToolButton::clicked, this,
            &TEngineConfigDlg::ClearBrowsingHistoryBtnClick);
    return form;
}

QVBoxLayout*
TEngineConfigDlg::CreateTabsPage(int32_t aPage,
                                 std::initializer_list<std::pair<QCheckBox**, int32_t>> aLeading) {
    QWidget* page = AddPage(aPage);
    auto* column = new QVBoxLayout(page);
    for (const auto& [box, text] : aLeading) {
        *box = CheckBox(page, text);
        column->addWidget(*box);
    }
    CloseAppWithoutQuestionsChk = CheckBox(page, 1792);
    column->addWidget(CloseAppWithoutQuestionsChk);
    auto* startup = new QGroupBox(page);
    FTexts.emplace_back(startup, 1636);
    NewTabRbtn = new QRadioButton(startup);
    LeftOffRbtn = new QRadioButton(startup);
    SetOfPagesRbtn = new QRadioButton(startup);
    FTexts.emplace_back(NewTabRbtn, 1631);
    FTexts.emplace_back(LeftOffRbtn, 1637);
    FTexts.emplace_back(SetOfPagesRbtn, 1638);
    StartupPagesLb = new QListWidget(startup);
    StartupPagesLb->setSortingEnabled(true);
    StartupPagesLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddStartupBtn = ToolButton(startup, 4, 1641);
    RemoveStartupBtn = ToolButton(startup, 178, 1642);
    EditStartupBtn = ToolButton(startup, 156, 1643);
    auto* startupColumn = Column(startup, {NewTabRbtn, LeftOffRbtn, SetOfPagesRbtn});
    auto* pages = new QHBoxLayout;
    pages->addWidget(StartupPagesLb, 1);
    auto* pageButtons = new QVBoxLayout;
    for (QToolButton* button : {AddStartupBtn, RemoveStartupBtn, EditStartupBtn})
        pageButtons->addWidget(button);
    pageButtons->addStretch();
    pages->addLayout(pageButtons);
    startupColumn->addLayout(pages);
    column->addWidget(startup);
    auto* newTab = new QFormLayout;
    NewTabCmb = Combo(page, {871, 1629, 1630});
    newTab->addRow(Label(page, 1631), NewTabCmb);
    column->addLayout(newTab);
    connect(AddStartupBtn, &QToolButton::clicked, this, &TEngineConfigDlg::AddStartupBtnClick);
    connect(EditStartupBtn, &QToolButton::clicked, this, &TEngineConfigDlg::EditStartupBtnClick);
    connect(StartupPagesLb, &QListWidget::itemDoubleClicked, this, &TEngineConfigDlg::EditStartupBtnClick);
    connect(RemoveStartupBtn, &QToolButton::clicked, this, &TEngineConfigDlg::RemoveStartupBtnClick);
    return column;
}

void TEngineConfigDlg::CreateSpeedDialPage(int32_t aPage) {
    QWidget* page = AddPage(aPage);
    auto* column = new QVBoxLayout(page);
    auto* background = new QGroupBox(page);
    FTexts.emplace_back(background, 1802);
    DefaultBkgRbtn = new QRadioButton(background);
    ColorBkgRbt = new QRadioButton(background);
    ImageBkgRbtn = new QRadioButton(background);
    FTexts.emplace_back(DefaultBkgRbtn, TextDefault);
    FTexts.emplace_back(ColorBkgRbt, 786);
    FTexts.emplace_back(ImageBkgRbtn, 954);
    ColorBkgCbx = new TColourButton(background);
    ImageBkgEdt = new QLineEdit(background);
    ImageBkgEdt->setReadOnly(true);
    ImageBkgBtn = ToolButton(background, 111, 0);
    StretchBkgImgChk = CheckBox(background, 1803);
    ProportionalBkgImgChk = CheckBox(background, 1804);
    CenterBkgImgChk = CheckBox(background, 1805);
    auto* backgroundColumn = Column(background, {DefaultBkgRbtn});
    backgroundColumn->addLayout(Row(ColorBkgRbt, ColorBkgCbx));
    backgroundColumn->addLayout(Row(ImageBkgRbtn, ImageBkgEdt, ImageBkgBtn));
    backgroundColumn->addLayout(Row(StretchBkgImgChk, ProportionalBkgImgChk, CenterBkgImgChk));
    column->addWidget(background);
    auto* entries = new QGroupBox(page);
    FTexts.emplace_back(entries, 1633);
    auto* form = new QFormLayout(entries);
    EntriesColorCbx = new TColourButton(entries);
    form->addRow(Label(entries, 786), EntriesColorCbx);
    EntriesColumnsCbx = Combo(entries, {});
    EntriesRowsCbx = Combo(entries, {});
    for (int32_t i = 1; i <= 10; ++i) {
        EntriesColumnsCbx->addItem(QString::number(i));
        EntriesRowsCbx->addItem(QString::number(i));
    }
    form->addRow(Label(entries, 1800), EntriesColumnsCbx);
    form->addRow(Label(entries, 1801), EntriesRowsCbx);
    TransparencyEdt = new QSpinBox(entries);
    TransparencyEdt->setRange(0, 255);
    form->addRow(Label(entries, 1806), TransparencyEdt);
    SizeCbx = Combo(entries, {1814, 1815, 1816});
    form->addRow(Label(entries, 123), SizeCbx);
    ImgQualityCbx = Combo(entries, {1811, TextDefault, 1812, 1813});
    form->addRow(Label(entries, 1810), ImgQualityCbx);
    column->addWidget(entries);
    column->addStretch();
    for (QRadioButton* button : {DefaultBkgRbtn, ColorBkgRbt, ImageBkgRbtn})
        connect(button, &QRadioButton::clicked, this, [this, button] { SelectBackground(button); });
    connect(ImageBkgBtn, &QToolButton::clicked, this, &TEngineConfigDlg::ImageBkgBtnClick);
}

void TEngineConfigDlg::LoadIcons() {
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant icon = button->property("Icon");
        if (!icon.isValid())
            continue;
        QImage image;
        if (FIconSource != nullptr &&
            FIconSource->LoadIcon(icon.toInt(), IconSize,
                                  static_cast<uint32_t>(palette().button().color().rgb()), image))
            button->setIcon(QIcon(QPixmap::fromImage(image)));
        else
            button->setText(QStringLiteral("..."));
    }
}

void TEngineConfigDlg::TranslateFrame(const int32_t* aPageTexts, int32_t aPageCount) {
    setWindowTitle(Text(1024));
    OKBtn->setText(Text(187));
    CancelBtn->setText(Text(186));
    for (int32_t page = 0; page < aPageCount; ++page)
        TabStrip->item(page)->setText(Text(aPageTexts[page]));
    TranslateTexts();
}

void TEngineConfigDlg::TranslateTexts() {
    for (const auto& [widget, text] : FTexts) {
        const QString value = Text(text);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(value);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(value);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(QLatin1Char(' ') + value + QLatin1Char(' '));
    }
    for (const auto& [combo, texts] : FLists)
        for (size_t i = 0; i < texts.size(); ++i)
            combo->setItemText(int(i), Text(texts[i]));
    for (QToolButton* button : findChildren<QToolButton*>()) {
        const QVariant hint = button->property("Hint");
        if (hint.isValid() && hint.toInt() > 0)
            button->setToolTip(Text(hint.toInt()));
    }
    for (QWidget* control : FUnsupported)
        control->setToolTip(QStringLiteral("Qt WebEngine cannot apply this setting."));
}

void TEngineConfigDlg::LoadStartupChoice(TEngineSettingsAccess& aHub) {
    const int32_t startup = conv::IntSetting(aHub, u"BrowserStartupTask", 0);
    for (QRadioButton* button : {NewTabRbtn, LeftOffRbtn, SetOfPagesRbtn})
        button->setAutoExclusive(false);
    NewTabRbtn->setChecked(startup == 0);
    LeftOffRbtn->setChecked(startup == 1);
    SetOfPagesRbtn->setChecked(startup == 2);
    for (QRadioButton* button : {NewTabRbtn, LeftOffRbtn, SetOfPagesRbtn})
        button->setAutoExclusive(true);
}

int32_t TEngineConfigDlg::StartupChoice() const {
    return NewTabRbtn->isChecked() ? 0 : LeftOffRbtn->isChecked() ? 1 : 2;
}

void TEngineConfigDlg::LoadStartupPages() {
    QStringList pages;
    StartupPagesLb->clear();
    if (FEngineSettings != nullptr && FEngineSettings->CopyStartupPagesToList(pages))
        StartupPagesLb->addItems(pages);
    FModifiedStartupPages = false;
}

void TEngineConfigDlg::AddOrEditStartup(bool aEdit) {
    const StartupPagesList::TAskAddress ask =
        FAskText ? [this](const QString& aText) { return FAskText(true, aText); }
                 : StartupPagesList::TAskAddress();
    if (StartupPagesList::AddOrEdit(this, StartupPagesLb, aEdit, ask))
        FModifiedStartupPages = true;
}

void TEngineConfigDlg::AddStartupBtnClick() {
    AddOrEditStartup(false);
}

void TEngineConfigDlg::EditStartupBtnClick() {
    AddOrEditStartup(true);
}

void TEngineConfigDlg::RemoveStartupBtnClick() {
    if (StartupPagesList::RemoveSelected(StartupPagesLb))
        FModifiedStartupPages = true;
}

void TEngineConfigDlg::SelectBackground(QRadioButton* aChecked) {
    for (QRadioButton* button : {DefaultBkgRbtn, ColorBkgRbt, ImageBkgRbtn}) {
        button->setAutoExclusive(false);
        button->setChecked(button == aChecked);
        button->setAutoExclusive(true);
    }
}

void TEngineConfigDlg::ImageBkgBtnClick() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString file =
        FAskImage ? FAskImage(pictures)
                  : QFileDialog::getOpenFileName(this, QString(), pictures,
                                                 Text(1302) + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp)"));
    if (!file.isEmpty() && QFileInfo::exists(file))
        ImageBkgEdt->setText(QFileInfo(file).absoluteFilePath());
}

void TEngineConfigDlg::CreateDownloadsPage(int32_t aPage) {
    QWidget* page = AddPage(aPage);
    auto* form = new QFormLayout(page);
    DownloadsDirEdt = new QLineEdit(page);
    DownloadsDirEdt->setReadOnly(true);
    SelectDirBtn = ToolButton(page, 111, 0);
    SelectDirBtn->setToolTip(QStringLiteral("Select the downloads directory"));
    form->addRow(Label(page, 913), Row(DownloadsDirEdt, SelectDirBtn));
    ShowDownloadFormChk = CheckBox(page, 915);
    AskForDownloadDirChk = CheckBox(page, 914);
    form->addRow(ShowDownloadFormChk);
    form->addRow(AskForDownloadDirChk);
    auto* edm = new QGroupBox(page);
    FTexts.emplace_back(edm, 1753);
    auto* edmForm = new QFormLayout(edm);
    UseEDMChk = CheckBox(edm, 1752);
    edmForm->addRow(UseEDMChk);
    EDMEdt = new QLineEdit(edm);
    EDMEdt->setReadOnly(true);
    SelectEDMBtn = ToolButton(edm, 111, 1754);
    edmForm->addRow(Label(edm, 1755), Row(EDMEdt, SelectEDMBtn));
    ParametersEdt = new QLineEdit(edm);
    FKeyFilter->Watch(ParametersEdt);
    edmForm->addRow(Label(edm, 1756), Row(ParametersEdt, new QLabel(QStringLiteral("(%s = URL)"), edm)));
    form->addRow(edm);
    connect(SelectDirBtn, &QToolButton::clicked, this, &TEngineConfigDlg::SelectDirBtnClick);
    connect(SelectEDMBtn, &QToolButton::clicked, this, &TEngineConfigDlg::SelectEDMBtnClick);
    connect(UseEDMChk, &QCheckBox::clicked, this, &TEngineConfigDlg::UseEDMChkClick);
}

void TEngineConfigDlg::SelectDirBtnClick() {
    const QString folder = FAskFolder ? FAskFolder(DownloadsDirEdt->text())
                                      : QFileDialog::getExistingDirectory(this, SelectDirBtn->toolTip(),
                                                                          DownloadsDirEdt->text());
    if (!folder.isEmpty())
        DownloadsDirEdt->setText(folder);
}

void TEngineConfigDlg::SelectEDMBtnClick() {
    const QString file = FAskProgram ? FAskProgram(EDMEdt->text())
                                     : QFileDialog::getOpenFileName(this, SelectEDMBtn->toolTip(), QString(),
                                                                    Text(1755) + QStringLiteral(" (*)"));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    EDMEdt->setText(QFileInfo(file).absoluteFilePath());
    ParametersEdt->setText(GetDownloaderCommandLine(QFileInfo(file).fileName()));
}

void TEngineConfigDlg::UseEDMChkClick() {
    const bool on = UseEDMChk->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*> {EDMEdt, SelectEDMBtn, ParametersEdt})
        control->setEnabled(on);
    for (QLabel* label : EDMEdt->parentWidget()->findChildren<QLabel*>())
        label->setEnabled(on);
}

void TEngineConfigDlg::DefaultProgramsBtnClick() {
    // Like the other callers of the desktop tools, the dialog has no answer to give on failure.
    static_cast<void>(TDefaultPrograms::ShowDefaultProgramsUI(QStringLiteral("Corvalune")));
}

void TEngineConfigDlg::ShowBox(bool aError, const QString& aText) {
    if (FBox)
        FBox(aError, aText);
    else if (aError)
        ShowErrorMsg(windowTitle(), aText);
    else
        ShowInfoMsg(windowTitle(), aText);
}

void TEngineConfigDlg::BeginStoreRequest(bool aKeepButtons, plat::UINT aAnswer,
                                         const std::function<bool(plat::HWND)>& aRequest) {
    if (FEngineSettings != nullptr)
        FStoreGate->Begin(aKeepButtons, aAnswer, aRequest);
}

void TEngineConfigDlg::BookmarksCheckBtnClick() {
    BeginStoreRequest(false, DBM_CHECK_DONE,
                      [this](plat::HWND aWindow) { return FEngineSettings->Bookmark_FullCheck(aWindow); });
}

void TEngineConfigDlg::PhishtankCheckBtnClick() {
    BeginStoreRequest(false, DBM_CHECK_DONE,
                      [this](plat::HWND aWindow) { return FEngineSettings->Phishtank_FullCheck(aWindow); });
}

void TEngineConfigDlg::SafeBrowsingCheckBtnClick() {
    BeginStoreRequest(false, DBM_CHECK_DONE, [this](plat::HWND aWindow) {
        return FEngineSettings->SafeBrowsing_FullCheck(aWindow);
    });
}

void TEngineConfigDlg::ClearBrowsingHistoryBtnClick() {
    BeginStoreRequest(true, TCacheDBThread::HISTORY_DELETED, [this](plat::HWND aWindow) {
        return FEngineSettings->History_DeleteOldHistoryItems(aWindow, true);
    });
}

bool RunEngineConfigDlg(const std::function<std::unique_ptr<TEngineConfigDlg>()>& aMake) {
    bool stored = false;
    try {
        const std::unique_ptr<TEngineConfigDlg> dialog = aMake();
        dialog->SetOnStored([&stored] { stored = true; });
        dialog->UpdateTranslation();
        dialog->exec();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        stored = false;
    }
    return stored;
}
