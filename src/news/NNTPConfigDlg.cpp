#include "news/NNTPConfigDlg.h"

#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/LabelRulesPage.h"
#include "mail/dialogs/SignaturesPage.h"
#include "mail/dialogs/ViewerFontChoice.h"
#include "news/NewsLog.h"
#include "shell/DefaultPrograms.h"
#include "shell/settings/StoreRequestGate.h"
#include "storage/DatabaseMessages.h"
#include "storage/messages/NewsStoreMessages.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

constexpr int32_t TextCaption = 1028;
constexpr int32_t TextGeneral = 780;
constexpr int32_t TextInterface = 823;
constexpr int32_t TextDatabase = 782;
constexpr int32_t TextAskOpenLink = 825;
constexpr int32_t TextLoadExternalLinks = 826;
constexpr int32_t TextHQImageViewer = 1615;
constexpr int32_t TextDelUnsubs = 958;
constexpr int32_t TextDelOld = 959;
constexpr int32_t TextNone = 111;
// "1 month" ... "5 years": the nine ages after "None".
constexpr int32_t TextFirstAge = 960;
constexpr int AgeCount = 9;
constexpr int32_t TextReplyGroup = 1333;
constexpr int32_t TextReplyTexts[] = {1334, 1335, 357};
constexpr int32_t TextDeleteNow = 1069;
constexpr int32_t TextDefaultPrograms = 1255;
constexpr int32_t TextDeleted = 1068;
constexpr int32_t TextNotDeleted = 1067;
constexpr int32_t TextLayout = 824;
constexpr int32_t TextLayoutTexts[] = {827, 828};
constexpr int32_t TextCheck = 790;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCancel = 186;
constexpr int32_t TextLabels = 797;
constexpr int32_t TextSignatures = 799;
// What a label rule looks at, by its Field: nothing, the sender, the recipients, the subject.
constexpr int32_t TextFields[] = {111, 92, 95, 98};

} // namespace

TNNTPConfigDlg::TNNTPConfigDlg(TDownloadManager* aHub, TDeleteArticles aDeleteArticles, QWidget* aParent)
    : TChildForm(aParent), FHub(aHub), FDeleteArticles(std::move(aDeleteArticles)) {
    setObjectName(QStringLiteral("NNTPConfigDlg"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("GenericTabBody1"));
    layout->addWidget(FPages, 1);
    BuildGeneralPage();
    BuildInterfacePage();
    BuildDatabasePage();
    QStringList fields;
    for (const int32_t text : TextFields)
        fields.append(Text(text));
    FLabelsPage = new TLabelRulesPage(fields, FPages);
    FPages->addTab(FLabelsPage, QString());
    FSignaturesPage = new TSignaturesPage(aHub, FPages);
    FPages->addTab(FSignaturesPage, QString());
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OKBtn"));
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FCheckGate = NewIntegrityCheckGate(*this, {FPages, FOkBtn, FCancelBtn});
    FDeleteGate = std::make_unique<TStoreRequestGate>(
        this,
        std::vector<TStoreRequestGate::TAnswer> {{NNTPDB_UNSUBSCRIBED_DELETED, TextDeleted, TextNotDeleted}},
        [this](bool aError, int32_t aText) {
            if (aError)
                ShowErrorMsg(Text(TextCaption), Text(aText));
            else
                ShowInfoMsg(Text(TextCaption), Text(aText));
        });
    FDeleteGate->SetControls({FPages, FOkBtn, FCancelBtn}, nullptr);
    // Wide enough for the five page tabs.
    setMinimumWidth(560);
    // Where the font list and the first label row are, in the log for the program tests that
    // choose a font and edit a rule.
    connect(FPages, &QTabWidget::currentChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FPages->currentWidget() == FDefaultFont->parentWidget()) {
                    const QComboBox* list = FDefaultFont->List();
                    const QPoint at = list->mapToGlobal(list->rect().center());
                    qCDebug(lcNews).noquote()
                        << "default font list at" << at.x() << at.y() << "showing" << list->currentText();
                }
                if (FPages->currentWidget() != FLabelsPage)
                    return;
                QTableWidget* grid = FLabelsPage->Grid();
                const QPoint row =
                    grid->viewport()->mapToGlobal(grid->visualItemRect(grid->item(0, 1)).center());
                qCDebug(lcNews).noquote() << "first label row at" << row.x() << row.y();
            },
            Qt::QueuedConnection);
    });
    UpdateTranslation();
    FDelUnsubsArtsChk->setFocus();
}

void TNNTPConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // Where the General page's controls are once the dialog is placed, in the log for the program
    // tests that click them.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const auto centre = [](const QWidget* aControl) {
                return aControl->mapToGlobal(aControl->rect().center());
            };
            const QPoint box = centre(FDelUnsubsArtsChk);
            const QPoint programs = centre(FDefaultProgramsBtn);
            for (const auto& [name, control] : {std::pair {"ask before opening links", FAskOpenLinkChk},
                                                {"download external resources", FLoadExternalLinksChk},
                                                {"high quality image viewer", FHQImageViewerChk}}) {
                // Its box, at the left end: a click beside a short text misses it.
                const QPoint at = control->mapToGlobal(QPoint(control->height() / 2, control->height() / 2));
                qCDebug(lcNews).noquote() << name << "box at" << at.x() << at.y();
            }
            qCDebug(lcNews).noquote() << "unsubscribed articles box at" << box.x() << box.y();
            qCDebug(lcNews).noquote() << "default programs button at" << programs.x() << programs.y();
        },
        Qt::QueuedConnection);
}

// Closed during an integrity check, its answer finds no window, and the busy cursor goes with the gate.
TNNTPConfigDlg::~TNNTPConfigDlg() = default;

void TNNTPConfigDlg::BuildGeneralPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    const auto addCheckBox = [page, layout](QCheckBox*& aBox, const char* aName) {
        aBox = new QCheckBox(page);
        aBox->setObjectName(QLatin1String(aName));
        layout->addWidget(aBox);
    };
    addCheckBox(FAskOpenLinkChk, "AskOpenLinkChk");
    addCheckBox(FLoadExternalLinksChk, "LoadExternalLinksChk");
    addCheckBox(FHQImageViewerChk, "HQImageViewerChk");
    FDelUnsubsArtsChk = new QCheckBox(page);
    FDelUnsubsArtsChk->setObjectName(QStringLiteral("DelUnsubsArtsChk"));
    layout->addWidget(FDelUnsubsArtsChk);
    auto* oldRow = new QHBoxLayout();
    FDelOldArticlesLbl = new QLabel(page);
    FDelOldArticlesCb = new QComboBox(page);
    FDelOldArticlesCb->setObjectName(QStringLiteral("DelOldArticlesCb"));
    oldRow->addWidget(FDelOldArticlesLbl);
    oldRow->addWidget(FDelOldArticlesCb, 1);
    layout->addLayout(oldRow);
    FReplyGrp = new QGroupBox(page);
    FReplyGrp->setObjectName(QStringLiteral("ReplyGrp"));
    auto* replyLayout = new QVBoxLayout(FReplyGrp);
    FReplyBtns = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(TextReplyTexts)); ++i) {
        auto* choice = new QRadioButton(FReplyGrp);
        FReplyBtns->addButton(choice, i);
        replyLayout->addWidget(choice);
    }
    layout->addWidget(FReplyGrp);
    FDeleteNowBtn = new QPushButton(page);
    FDeleteNowBtn->setObjectName(QStringLiteral("DeleteNowBtn"));
    FDeleteNowBtn->setVisible(static_cast<bool>(FDeleteArticles));
    connect(FDeleteNowBtn, &QPushButton::clicked, this, [this] { DeleteArticlesNow(); });
    layout->addWidget(FDeleteNowBtn, 0, Qt::AlignLeft);
    FDefaultProgramsBtn = new QPushButton(page);
    FDefaultProgramsBtn->setObjectName(QStringLiteral("DefaultProgramsBtn"));
    // The desktop's handler of news and nntp links becomes this program.
    connect(FDefaultProgramsBtn, &QPushButton::clicked, this, [] {
        const bool set = TDefaultPrograms::ShowDefaultProgramsUI(QStringLiteral("Corvalune (News)"));
        qCDebug(lcNews) << "news links" << (set ? "now open here" : "could not be taken over");
    });
    layout->addWidget(FDefaultProgramsBtn, 0, Qt::AlignLeft);
    layout->addStretch(1);
    FPages->addTab(page, QString());
}

void TNNTPConfigDlg::BuildInterfacePage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    FLayoutGrp = new QGroupBox(page);
    FLayoutGrp->setObjectName(QStringLiteral("LayoutGrp"));
    auto* choices = new QVBoxLayout(FLayoutGrp);
    FLayoutBtns = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(std::size(TextLayoutTexts)); ++i) {
        auto* choice = new QRadioButton(FLayoutGrp);
        FLayoutBtns->addButton(choice, i);
        choices->addWidget(choice);
    }
    layout->addWidget(FLayoutGrp);
    FDefaultFont = new TViewerFontChoice(page);
    layout->addWidget(FDefaultFont);
    layout->addStretch(1);
    FPages->addTab(page, QString());
}

void TNNTPConfigDlg::BuildDatabasePage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    FCheckBtn = new QPushButton(page);
    FCheckBtn->setObjectName(QStringLiteral("CheckBtn"));
    connect(FCheckBtn, &QPushButton::clicked, this, [this] {
        if (FHub != nullptr)
            FCheckGate->Begin(false, DBM_CHECK_DONE,
                              [this](plat::HWND aWindow) { return FHub->NNTP_FullCheck(aWindow); });
    });
    layout->addWidget(FCheckBtn, 0, Qt::AlignLeft);
    layout->addStretch(1);
    const int index = FPages->addTab(page, QString());
    // Without a hub there is no store to check.
    FPages->setTabVisible(index, FHub != nullptr);
}

void TNNTPConfigDlg::UpdateTranslation() {
    setWindowTitle(Text(TextCaption));
    FPages->setTabText(0, Text(TextGeneral));
    FPages->setTabText(1, Text(TextInterface));
    FPages->setTabText(2, Text(TextDatabase));
    FPages->setTabText(3, Text(TextLabels));
    FLabelsPage->UpdateTranslation();
    FPages->setTabText(4, Text(TextSignatures));
    FSignaturesPage->UpdateTranslation();
    FAskOpenLinkChk->setText(Text(TextAskOpenLink));
    FLoadExternalLinksChk->setText(Text(TextLoadExternalLinks));
    FHQImageViewerChk->setText(Text(TextHQImageViewer));
    FDelUnsubsArtsChk->setText(Text(TextDelUnsubs));
    FDefaultProgramsBtn->setText(Text(TextDefaultPrograms));
    FDelOldArticlesLbl->setText(Text(TextDelOld));
    const int age = FDelOldArticlesCb->currentIndex();
    FDelOldArticlesCb->clear();
    FDelOldArticlesCb->addItem(Text(TextNone));
    for (int i = 0; i < AgeCount; ++i)
        FDelOldArticlesCb->addItem(Text(TextFirstAge + i));
    FDelOldArticlesCb->setCurrentIndex(age);
    FReplyGrp->setTitle(QLatin1Char(' ') + Text(TextReplyGroup) + QLatin1Char(' '));
    for (int i = 0; i < static_cast<int>(std::size(TextReplyTexts)); ++i)
        FReplyBtns->button(i)->setText(Text(TextReplyTexts[i]));
    FLayoutGrp->setTitle(Text(TextLayout));
    for (int i = 0; i < static_cast<int>(std::size(TextLayoutTexts)); ++i)
        FLayoutBtns->button(i)->setText(Text(TextLayoutTexts[i]));
    FDefaultFont->UpdateTranslation();
    FDeleteNowBtn->setText(Text(TextDeleteNow));
    FCheckBtn->setText(Text(TextCheck));
    FOkBtn->setText(Text(TextOk));
    FCancelBtn->setText(Text(TextCancel));
}

void TNNTPConfigDlg::SetOptions(const TNewsOptions& aOptions) {
    FAskOpenLinkChk->setChecked(aOptions.AskOpenLink);
    FLoadExternalLinksChk->setChecked(aOptions.LoadExternalLinks);
    FHQImageViewerChk->setChecked(aOptions.HQImageViewer);
    FDelUnsubsArtsChk->setChecked(aOptions.Config.DelUnsubsArts);
    const int age = aOptions.Config.DelOldArticles;
    FDelOldArticlesCb->setCurrentIndex(age >= 0 && age <= AgeCount ? age : 0);
    if (QAbstractButton* reply = FReplyBtns->button(aOptions.ReplyOptions))
        reply->setChecked(true);
    if (QAbstractButton* arrangement = FLayoutBtns->button(aOptions.PanelArrangement))
        arrangement->setChecked(true);
    FDefaultFont->SetFont(aOptions.DefaultFont);
}

TNewsOptions TNNTPConfigDlg::Options() const {
    TNewsOptions options;
    options.Config.DelUnsubsArts = FDelUnsubsArtsChk->isChecked();
    options.Config.DelOldArticles = std::max(FDelOldArticlesCb->currentIndex(), 0);
    options.ReplyOptions = std::max(FReplyBtns->checkedId(), 0);
    options.PanelArrangement = std::max(FLayoutBtns->checkedId(), 0);
    options.AskOpenLink = FAskOpenLinkChk->isChecked();
    options.LoadExternalLinks = FLoadExternalLinksChk->isChecked();
    options.HQImageViewer = FHQImageViewerChk->isChecked();
    options.DefaultFont = FDefaultFont->Font();
    return options;
}

void TNNTPConfigDlg::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    FLabelsPage->SetLabels(aLabels);
}

const TArticlesFlagsCfgArray& TNNTPConfigDlg::Labels() const {
    return FLabelsPage->Labels();
}

void TNNTPConfigDlg::SetSignatures(const TSignatureInfoArray& aSignatures) {
    FSignaturesPage->SetSignatures(aSignatures);
}

const TSignatureInfoArray& TNNTPConfigDlg::Signatures() const {
    return FSignaturesPage->Signatures();
}

void TNNTPConfigDlg::DeleteArticlesNow() {
    if (FDeleteArticles)
        FDeleteGate->Begin(false, NNTPDB_UNSUBSCRIBED_DELETED, FDeleteArticles);
}

TNewsOptions StoredNewsOptions(TDownloadManager& aHub) {
    const THubSettingValues values = aHub.Settings().Values();
    return {.Config = values.NNTP,
            .PanelArrangement = values.NNTPPanelArrangement == 1 ? 1 : 0,
            .ReplyOptions = values.NNTPReplyOptions,
            .AskOpenLink = values.AskOpenLink,
            .LoadExternalLinks = values.Config.LoadExternalLinks,
            .HQImageViewer = values.HQImageViewer,
            .DefaultFont = values.DefaultViewerFont};
}

void StoreNewsOptions(TDownloadManager& aHub, const TNewsOptions& aOptions) {
    THubSettings& settings = aHub.Settings();
    static_cast<void>(
        settings.SetValue(u"NNTPDeleteUnsubscribedArts", TSettingValue(aOptions.Config.DelUnsubsArts)));
    static_cast<void>(
        settings.SetValue(u"NNTPDeleteOldArticles", TSettingValue(aOptions.Config.DelOldArticles)));
    static_cast<void>(settings.SetValue(u"NNTPReplyOptions", TSettingValue(aOptions.ReplyOptions)));
    static_cast<void>(settings.SetValue(u"NNTPArrangement", TSettingValue(aOptions.PanelArrangement)));
    static_cast<void>(settings.SetValue(u"AskOpenLink", TSettingValue(aOptions.AskOpenLink)));
    static_cast<void>(settings.SetValue(u"LoadExternalLinks", TSettingValue(aOptions.LoadExternalLinks)));
    static_cast<void>(settings.SetValue(u"HQImageViewer", TSettingValue(aOptions.HQImageViewer)));
    static_cast<void>(settings.SetValue(u"DefaultViewerFont", TSettingValue(aOptions.DefaultFont)));
}
