/*
 * Edits the look of the chat text and the away message on a private copy of the settings, and
 * stores them in the hub only after OK. EditChatSettings reads the stored record, the viewer gives
 * it to the dialog through SetConfig, and an accepted dialog hands its copy back for
 * StoreIRCConfig. In between, the widget handlers change FConfig directly and ShowValues draws the
 * samples from it. Cancel drops the copy, so no edited setting reaches the hub. Widgets are
 * created without texts, which UpdateTranslation fills in and can replace later.
 */
#include "irc/ChatConfigDlg.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "core/MailValueHelpers.h"
#include "irc/ChatLook.h"
#include "shell/settings/IntegrityCheckPage.h"
#include "ui/DialogTexts.h"

namespace {

// The colour's name has the form "#rrggbb", which a style sheet accepts as it is.
void ShowColor(QPushButton* aButton, uint32_t aColor) {
    aButton->setStyleSheet(QStringLiteral("background-color: %1").arg(ChatColor(aColor).name()));
}

// Value names of the three kinds of text.
const struct {
    // Start of four setting names: "IRCNick" gives "IRCNickFontName", "IRCNickFontSize",
    // "IRCNickFontStyle" and "IRCNickColor". Changing a prefix makes StoreIRCConfig write to
    // different settings.
    const char16_t* Prefix;
    // A pointer to member, so that one loop can reach the three font records of whichever
    // TIRCConfig it is given.
    TSimpleFontSettings TIRCConfig::*Field;
} StoredFonts[] = {{u"IRCNick", &TIRCConfig::Nickname},
                   {u"IRCComment", &TIRCConfig::Comment},
                   {u"IRCText", &TIRCConfig::OtherText}};

} // namespace

// aHub may be null. Each row ties a font record to its title's text number and the English
// fallback; the row's widgets stay null until BuildAppearancePage creates them.
TChatConfigDlg::TChatConfigDlg(TDownloadManager* aHub, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint),
      FHub(aHub), FRows {{&TIRCConfig::Nickname, 161, "Nickname"},
                         {&TIRCConfig::Comment, 693, "Comments"},
                         {&TIRCConfig::OtherText, 784, "Other text"}} {
    setObjectName(QStringLiteral("ChatConfigDlg"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    layout->addWidget(FPages);
    BuildGeneralPage();
    BuildAppearancePage();
    BuildDatabasePage();
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    // The field is read once more on OK, because editingFinished comes only with Enter or a loss
    // of focus and the last typing may have had neither.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        FConfig.AwayMessage = FAwayMessageEdt->text();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Has to follow the creation of the tabs and both buttons, since their pointers are passed by
    // value here.
    FDatabasePage->HoldWhileChecking({FPages, FOkBtn, FCancelBtn});
    setMinimumSize(520, 340);
    // Comes last because it uses the labels and buttons of all pages without testing for null.
    UpdateTranslation();
}

TChatConfigDlg::~TChatConfigDlg() = default;

void TChatConfigDlg::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // The General page comes to the front first, as the field that gets the focus lies on it.
    FPages->setCurrentIndex(0);
    FAwayMessageEdt->setFocus();
}

void TChatConfigDlg::BuildGeneralPage() {
    auto* page = new QWidget(FPages);
    auto* layout = new QVBoxLayout(page);
    FAwayMessageLbl = new QLabel(page);
    FAwayMessageEdt = new QLineEdit(page);
    FAwayMessageEdt->setObjectName(QStringLiteral("AwayMessageEdt"));
    connect(FAwayMessageEdt, &QLineEdit::editingFinished, this,
            [this] { FConfig.AwayMessage = FAwayMessageEdt->text(); });
    layout->addWidget(FAwayMessageLbl);
    layout->addWidget(FAwayMessageEdt);
    layout->addStretch();
    FPages->addTab(page, QString());
}

void TChatConfigDlg::BuildAppearancePage() {
    auto* page = new QWidget(FPages);
    auto* grid = new QGridLayout(page);
    FBkgColorLbl = new QLabel(page);
    FBkgColorBtn = new QPushButton(page);
    FBkgColorBtn->setObjectName(QStringLiteral("BkgColorBtn"));
    connect(FBkgColorBtn, &QPushButton::clicked, this, [this] {
        ChooseColor(FConfig.BkgColor);
        ShowColor(FBkgColorBtn, FConfig.BkgColor);
    });
    grid->addWidget(FBkgColorLbl, 0, 0);
    grid->addWidget(FBkgColorBtn, 0, 2);
    // Row 0 holds the background colour, the three fonts take rows 1 to 3, so the check box lands
    // in row 4 and the stretch below it in row 5.
    int row = 1;
    for (TFontRow& fontRow : FRows) {
        fontRow.TitleLbl = new QLabel(page);
        fontRow.Sample = new QLabel(page);
        fontRow.FontBtn = new QPushButton(page);
        fontRow.ColorBtn = new QPushButton(page);
        // The reference stays valid after the loop: it names an element of the member array FRows,
        // not a loop copy.
        connect(fontRow.FontBtn, &QPushButton::clicked, this, [this, &fontRow] { ChooseFont(fontRow); });
        connect(fontRow.ColorBtn, &QPushButton::clicked, this, [this, &fontRow] {
            ChooseColor((FConfig.*fontRow.Field).Color);
            ShowValues();
        });
        grid->addWidget(fontRow.TitleLbl, row, 0);
        grid->addWidget(fontRow.Sample, row, 1);
        grid->addWidget(fontRow.FontBtn, row, 2);
        grid->addWidget(fontRow.ColorBtn, row, 3);
        ++row;
    }
    FAddLineChk = new QCheckBox(page);
    FAddLineChk->setObjectName(QStringLiteral("AddLineChk"));
    // Listens to clicked, which setChecked does not emit, so SetConfig can fill the box without
    // running this handler.
    connect(FAddLineChk, &QCheckBox::clicked, this, [this](bool aChecked) { FConfig.AddLine = aChecked; });
    grid->addWidget(FAddLineChk, row, 0, 1, 4);
    grid->setRowStretch(row + 1, 1);
    FPages->addTab(page, QString());
}

void TChatConfigDlg::BuildDatabasePage() {
    // Without the hub there is no store to check.
    TIntegrityCheckPage::TCheckRequest check;
    if (FHub != nullptr)
        check = [this](plat::HWND aWindow) { return FHub->IRCBookmark_FullCheck(aWindow); };
    FDatabasePage = new TIntegrityCheckPage(*this, *FPages, std::move(check));
}

QPushButton* TChatConfigDlg::CheckBtn() const {
    return FDatabasePage->CheckBtn();
}

// The tab numbers 0 and 1 rely on the order in which the constructor builds the pages; the
// database page updates its own texts.
void TChatConfigDlg::UpdateTranslation() {
    setWindowTitle(DialogText(1014, "Chat configuration"));
    FPages->setTabText(0, DialogText(780, "General"));
    FPages->setTabText(1, DialogText(781, "Appearance"));
    FDatabasePage->UpdateTranslation();
    FAwayMessageLbl->setText(DialogText(783, "Away message"));
    FBkgColorLbl->setText(DialogText(788, "Background color"));
    for (TFontRow& row : FRows) {
        row.TitleLbl->setText(DialogText(row.Title, row.Fallback));
        row.FontBtn->setText(DialogText(785, "Font") + QStringLiteral("…"));
        row.ColorBtn->setText(DialogText(786, "Color") + QStringLiteral("…"));
    }
    FAddLineChk->setText(DialogText(789, "Add separation lines"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

// Replaces the working copy and then the widgets' contents. Edits made before this call are lost,
// so it belongs before the dialog is shown.
void TChatConfigDlg::SetConfig(const TIRCConfig& aConfig) {
    FConfig = aConfig;
    FAwayMessageEdt->setText(FConfig.AwayMessage);
    FAddLineChk->setChecked(FConfig.AddLine);
    ShowValues();
}

// Each sample is written in its own font and names it, as in "Tahoma, 9", with the text colour
// over the chat background.
void TChatConfigDlg::ShowValues() {
    ShowColor(FBkgColorBtn, FConfig.BkgColor);
    for (TFontRow& row : FRows) {
        const TSimpleFontSettings& font = FConfig.*row.Field;
        row.Sample->setFont(ChatFont(font));
        row.Sample->setText(QStringLiteral("%1, %2").arg(font.FontName).arg(font.FontSize));
        QPalette palette = row.Sample->palette();
        palette.setColor(QPalette::WindowText, ChatColor(font.Color));
        palette.setColor(QPalette::Window, ChatColor(FConfig.BkgColor));
        // A label does not paint its background by default; without this the Window colour set
        // above would not show.
        row.Sample->setAutoFillBackground(true);
        row.Sample->setPalette(palette);
    }
}

// Writes straight into the working copy, and only after the font dialog was accepted. The text
// colour is not part of the choice and stays as it was.
void TChatConfigDlg::ChooseFont(TFontRow& aRow) {
    TSimpleFontSettings& font = FConfig.*aRow.Field;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ChatFont(font), this);
    if (!ok)
        return;
    font.FontName = chosen.family();
    // A font sized in pixels reports a point size of -1; the previous size is then kept, so 9
    // stays 9.
    font.FontSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.FontSize;
    TFontStyles styles;
    styles.setFlag(TFontStyle::fsBold, chosen.bold());
    styles.setFlag(TFontStyle::fsItalic, chosen.italic());
    styles.setFlag(TFontStyle::fsUnderline, chosen.underline());
    styles.setFlag(TFontStyle::fsStrikeOut, chosen.strikeOut());
    font.FontStyle = FontStylesToStoredStyle(styles);
    ShowValues();
}

// Works on any colour of the record through the reference. A cancelled dialog returns an invalid
// colour, which leaves the value untouched.
void TChatConfigDlg::ChooseColor(uint32_t& aColor) {
    const QColor chosen = QColorDialog::getColor(ChatColor(aColor), this);
    if (chosen.isValid())
        aColor = StoredChatColor(chosen);
}

// Blocks until the dialog closes. IRCConfig changes only when the result is true.
bool TChatConfigDlgViewer::Execute(TDownloadManager* aHub, QWidget* aParent) {
    TChatConfigDlg dialog(aHub, aParent);
    dialog.AfterConstruction();
    dialog.SetConfig(IRCConfig);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    IRCConfig = dialog.Config();
    return true;
}

void EditChatSettings(TDownloadManager& aHub, QWidget* aParent) {
    TChatConfigDlgViewer viewer;
    viewer.IRCConfig = StoredIRCConfig(aHub);
    if (viewer.Execute(&aHub, aParent))
        static_cast<void>(StoreIRCConfig(aHub, viewer.IRCConfig));
}

// Returns a copy, so editing it does not touch the hub's settings.
TIRCConfig StoredIRCConfig(TDownloadManager& aHub) {
    return aHub.Settings().Values().IRC;
}

// Uses |= rather than ||, which would skip the remaining SetValue calls after the first success.
// True therefore means at least one value was taken, not all of them.
bool StoreIRCConfig(TDownloadManager& aHub, const TIRCConfig& aConfig) {
    THubSettings& settings = aHub.Settings();
    bool any = false;
    for (const auto& stored : StoredFonts) {
        const TSimpleFontSettings& font = aConfig.*stored.Field;
        const QString prefix = QString::fromUtf16(stored.Prefix);
        any |= settings.SetValue(QString(prefix + QStringLiteral("FontName")), TSettingValue(font.FontName));
        any |= settings.SetValue(QString(prefix + QStringLiteral("FontSize")), TSettingValue(font.FontSize));
        any |=
            settings.SetValue(QString(prefix + QStringLiteral("FontStyle")), TSettingValue(font.FontStyle));
        // The cast stores the unsigned colour as a signed number: 0x808080 becomes 8421504.
        any |= settings.SetValue(QString(prefix + QStringLiteral("Color")),
                                 TSettingValue(static_cast<int32_t>(font.Color)));
    }
    any |= settings.SetValue(u"IRCBkgColor", TSettingValue(static_cast<int32_t>(aConfig.BkgColor)));
    any |= settings.SetValue(u"IRCAddLine", TSettingValue(aConfig.AddLine));
    any |= settings.SetValue(u"IRCAwayMessage", TSettingValue(aConfig.AwayMessage));
    return any;
}
