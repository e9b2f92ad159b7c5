// The Chromium settings dialog: the pages' controls and buttons and the stores' answers.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include "broker/hub/HubAccess.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "core/LanguageCodeList.h"
#include "core/ProcessHelpers.h"
#include "core/UserAgent.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/DomainEditorLauncher.h"
#include "shell/HostConfigViewer.h"
#include "shell/ShellLog.h"
#include "shell/settings/CEFConfigConversions.h"
#include "shell/settings/CEFConfigDlg.h"
#include "shell/settings/ChromiumSettingsHost.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/BusyCursor.h"

namespace conv = HTTPConfigConversions;
namespace cef = CEFConfigConversions;

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

void TCEFConfigDlg::UserAgentCmbChange() {
    if (FUpdatingValues)
        return;
    const int32_t item = UserAgentCmb->currentIndex();
    if (item == 0)
        UserAgentEdt->setText(GetUserAgentString(2));
    else if (item == 2)
        UserAgentEdt->setText(BuildChromeUserAgent());
    UserAgentEdt->setReadOnly(item != 1);
}

void TCEFConfigDlg::ProxyTypeCbChange() {
    EnableProxyControls();
}

void TCEFConfigDlg::EnableProxyControls() {
    const bool manual = ProxyTypeCb->currentIndex() == 3;
    for (QWidget* control : std::initializer_list<QWidget*> {ProxySchemeCb, ProxyServerEdt, ProxyPortSpn,
                                                             ProxyUsernameEdt, ProxyPasswordEdt})
        control->setEnabled(manual);
}

void TCEFConfigDlg::WebRTCListChange() {
    if (FUpdatingWebRTC)
        return;
    FUpdatingWebRTC = true;
    WebRTCQuickSettingsCb->setCurrentIndex(cef::WebRTCQuickSetting(IPHandlingPolicyCb->currentIndex(),
                                                                   MultipleRoutesCb->currentIndex(),
                                                                   NonProxiedUDPCb->currentIndex()));
    FUpdatingWebRTC = false;
}

void TCEFConfigDlg::WebRTCQuickSettingsRgClick(int32_t aItem) {
    if (FUpdatingWebRTC || aItem == cef::WebRTCCustom)
        return;
    FUpdatingWebRTC = true;
    WebRTCQuickSettingsCb->setCurrentIndex(aItem);
    const bool stopLeak = aItem == cef::WebRTCStopIPLeak;
    IPHandlingPolicyCb->setCurrentIndex(stopLeak ? 3 : 0);
    MultipleRoutesCb->setCurrentIndex(stopLeak ? 2 : 0);
    NonProxiedUDPCb->setCurrentIndex(stopLeak ? 2 : 0);
    FUpdatingWebRTC = false;
}

QString TCEFConfigDlg::LanguageTag(const QString& aTag) const {
    return FLanguageCodes->GetLanguageCode(FLanguageCodes->SearchLanguageCode(aTag, false));
}

void TCEFConfigDlg::LoadLanguageList(QListWidget* aList, const QStringList& aTags) {
    aList->clear();
    for (const QString& tag : aTags) {
        const QString known = LanguageTag(tag.trimmed());
        if (!known.isEmpty() && aList->findItems(known, Qt::MatchFixedString).isEmpty())
            aList->addItem(known);
    }
}

void TCEFConfigDlg::AddLanguageRow(QListWidget* aList, int32_t aRow) {
    const int32_t row = aRow >= 0 && aRow < TLanguageCodeList::RowCount ? aRow : 0;
    const QString tag = FLanguageCodes->GetLanguageCode(row);
    if (!tag.isEmpty() && aList->findItems(tag, Qt::MatchFixedString).isEmpty())
        aList->addItem(tag);
}

int32_t TCEFConfigDlg::SelectedEntry(const QListWidget* aList) {
    for (int32_t i = aList->count() - 1; i >= 0; --i)
        if (aList->item(i)->isSelected())
            return i;
    return -1;
}

QString TCEFConfigDlg::JoinList(const QListWidget* aList) {
    QStringList entries;
    for (int32_t i = 0; i < aList->count(); ++i)
        entries.append(aList->item(i)->text());
    return conv::JoinAcceptLanguage(entries);
}

void TCEFConfigDlg::AddLanguageBtnClick() {
    AddLanguageRow(LanguageLbx, LanguageNameCmb->currentIndex());
}

void TCEFConfigDlg::RemoveLanguageBtnClick() {
    const int32_t entry = SelectedEntry(LanguageLbx);
    if (entry >= 0)
        delete LanguageLbx->takeItem(entry);
}

void TCEFConfigDlg::UpLanguageBtnClick() {
    const int32_t entry = SelectedEntry(LanguageLbx);
    if (entry <= 0)
        return;
    LanguageLbx->insertItem(entry - 1, LanguageLbx->takeItem(entry));
    LanguageLbx->setCurrentRow(entry - 1);
}

void TCEFConfigDlg::DownLanguageBtnClick() {
    const int32_t entry = SelectedEntry(LanguageLbx);
    if (entry < 0 || entry >= LanguageLbx->count() - 1)
        return;
    LanguageLbx->insertItem(entry + 1, LanguageLbx->takeItem(entry));
    LanguageLbx->setCurrentRow(entry + 1);
}

void TCEFConfigDlg::AddSpellCheckLangBtnClick() {
    AddLanguageRow(SpellCheckLangLbx, SpellCheckLangNameCmb->currentIndex() + 1);
}

void TCEFConfigDlg::RemoveSpellCheckLangBtnClick() {
    const int32_t entry = SelectedEntry(SpellCheckLangLbx);
    if (entry >= 0)
        delete SpellCheckLangLbx->takeItem(entry);
}

void TCEFConfigDlg::AddOrEditHost(bool aEdit) {
    QListWidgetItem* focused = HostsLb->currentItem();
    if (aEdit && focused == nullptr)
        return;
    const QString current = aEdit ? focused->text() : QString();
    std::optional<QString> answer;
    if (FAskText) {
        answer = FAskText(false, current);
    } else {
        TDoubleInputBoxViewer::TRequest request;
        request.FormCaption = Text(1597);
        request.Label1 = Text(1582);
        request.Text1 = current;
        request.ShowSecondInput = false;
        TDoubleInputBoxViewer viewer(request, this);
        if (viewer.Execute())
            answer = viewer.ResultStr1();
    }
    if (!answer)
        return;
    const QString name = cef::HostEntry(*answer);
    if (name.isEmpty() || !HostsLb->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    if (aEdit)
        focused->setText(name);
    else
        HostsLb->addItem(name);
    FModifiedHosts = true;
}

void TCEFConfigDlg::AddHostBtnClick() {
    AddOrEditHost(false);
}

void TCEFConfigDlg::EditHostBtnClick() {
    AddOrEditHost(true);
}

void TCEFConfigDlg::RemoveHostBtnClick() {
    for (int32_t i = HostsLb->count() - 1; i >= 0; --i)
        if (HostsLb->item(i)->isSelected()) {
            delete HostsLb->takeItem(i);
            FModifiedHosts = true;
        }
}

void TCEFConfigDlg::ClearHostBtnClick() {
    HostsLb->clear();
    FModifiedHosts = true;
}

bool TCEFConfigDlg::ImportHostLines(const QString& aFileName, bool aHostsFormat) {
    if (aFileName.isEmpty() || !QFileInfo::exists(aFileName))
        return false;
    QStringList lines;
    if (!cef::ReadTextLines(aFileName, lines))
        return false;
    QStringList working;
    for (int32_t i = 0; i < HostsLb->count(); ++i)
        cef::AddSortedHost(working, HostsLb->item(i)->text());
    if (aHostsFormat)
        cef::AddHostsFileLines(working, lines);
    else
        cef::AddPlainListLines(working, lines);
    HostsLb->setUpdatesEnabled(false);
    HostsLb->setSortingEnabled(false);
    HostsLb->clear();
    HostsLb->addItems(working);
    HostsLb->setSortingEnabled(true);
    HostsLb->setUpdatesEnabled(true);
    FModifiedHosts = true;
    return true;
}

bool TCEFConfigDlg::ImportHostsFile(const QString& aFileName) {
    return ImportHostLines(aFileName, true);
}

bool TCEFConfigDlg::ImportPlainHostList(const QString& aFileName) {
    return ImportHostLines(aFileName, false);
}

void TCEFConfigDlg::ImportHostFileBtnClick() {
    std::optional<std::pair<QString, bool>> chosen;
    if (FAskImport) {
        chosen = FAskImport();
    } else {
        const QString hostsFilter = Text(1601) + QStringLiteral(" (*.txt)");
        const QString plainFilter = Text(1602) + QStringLiteral(" (*.txt)");
        QString selected;
        const QString file =
            QFileDialog::getOpenFileName(this, ImportHostFileBtn->toolTip(), QString(),
                                         hostsFilter + QStringLiteral(";;") + plainFilter, &selected);
        if (!file.isEmpty())
            chosen = std::make_pair(file, selected == hostsFilter);
    }
    if (!chosen)
        return;
    bool imported = false;
    {
        const TBusyCursor busy;
        imported = ImportHostLines(chosen->first, chosen->second);
    }
    if (!imported && !chosen->first.isEmpty())
        qCWarning(lcShell()) << "ad blocker: could not read the host file";
}

void TCEFConfigDlg::SaveHostBtnClick() {
    if (FDownloadManagerObj == nullptr)
        return;
    QString file;
    if (FAskSaveFile) {
        file = FAskSaveFile(QString());
    } else {
        const std::optional<TSettingValue> folder =
            FDownloadManagerObj->EngineSettings().SettingValue(u"DownloadsDir");
        QFileDialog dialog(this, SaveHostBtn->toolTip(),
                           folder && std::holds_alternative<QString>(*folder) ? std::get<QString>(*folder)
                                                                              : QString(),
                           Text(1602) + QStringLiteral(" (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        // The question below is this dialog's own.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().front();
    }
    if (file.isEmpty())
        return;
    if (QFileInfo::exists(file)) {
        const QString question = Text(399) + QStringLiteral("\r\n\r\n") + Text(400);
        const bool replace = FAskYesNo ? FAskYesNo(question) : AskYesNo(Text(398), question);
        if (!replace)
            return;
    }
    QStringList names;
    for (int32_t i = 0; i < HostsLb->count(); ++i)
        names.append(HostsLb->item(i)->text());
    if (!cef::WritePlainList(file, names))
        qCWarning(lcShell()) << "ad blocker: could not save the host list";
}

void TCEFConfigDlg::MarginTypeCbChange() {
    EnableMargins();
}

void TCEFConfigDlg::EnableMargins() {
    MarginsGrb->setEnabled(MarginTypeCb->currentIndex() == 3);
}

void TCEFConfigDlg::SetSettingsHost(TChromiumSettingsHost* aHost) {
    FSettingsHost = aHost;
    CookieViewerBtn->setVisible(FSettingsHost != nullptr);
}

void TCEFConfigDlg::CookieViewerBtnClick() {
    if (FSettingsHost != nullptr)
        FSettingsHost->ShowCookieViewer(this);
}

void TCEFConfigDlg::HostConfigurationBtnClick() {
    if (FDownloadManagerObj == nullptr)
        return;
    THostConfigViewer viewer;
    static_cast<void>(viewer.Execute(&FDownloadManagerObj->WebLogins(), this));
}

void TCEFConfigDlg::AllowedDomainsBtnClick() {
    static_cast<void>(TDomainEditorLauncher::EditCookieDomains(FDownloadManagerObj, false, this));
}

void TCEFConfigDlg::BlockedDomainsBtnClick() {
    static_cast<void>(TDomainEditorLauncher::EditCookieDomains(FDownloadManagerObj, true, this));
}
