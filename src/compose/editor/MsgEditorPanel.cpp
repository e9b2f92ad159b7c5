/*
 * Joins the rich-text editor with live spelling, the choice of a signature and the HTML that
 * messages are kept in. HTML is read through RTF where a converter is registered and the toolkit's
 * reader otherwise; saving goes through the program's RTF. The hub supplies the dictionaries, the
 * spelling queue and the stored settings, so the live checker exists only after a hub is set, with
 * a language known and checking switched on. FSpelling being null is what the menu, the button and
 * the language switch go by.
 */
#include "compose/editor/MsgEditorPanel.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "compose/editor/EditorLog.h"
#include "compose/editor/HTMLToRTF.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/rtf/RTFDocument.h"
#include "i18n/TranslationsEx.h"

TMsgEditorPanel::TMsgEditorPanel(QWidget* aParent) : TEditorPanel(aParent) {
    // Until a dictionary is in use there is nothing to walk through.
    SpellCheckButton()->setEnabled(false);
    // While checking runs, the checker's menu (with the marked word's suggestions) is shown instead.
    Editor()->setContextMenuPolicy(Qt::CustomContextMenu);
    // This connection stays for the panel's life. Once a checker exists it answers the same signal
    // with its own menu, so this handler steps aside to avoid showing two.
    connect(Editor(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        if (FSpelling != nullptr)
            return;
        QMenu* menu = Editor()->createStandardContextMenu(aPos);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        ExtendMenu(*menu);
        menu->popup(Editor()->viewport()->mapToGlobal(aPos));
    });
    FSignaturesCb = new QComboBox(ToolBar());
    FSignaturesCb->setObjectName(QStringLiteral("SignaturesCb"));
    // Choosing a signature leaves the keyboard focus in the text.
    FSignaturesCb->setFocusPolicy(Qt::NoFocus);
    FSignaturesCb->setVisible(false);
    // The cast is unchecked: the tool bar's layout has to be a QHBoxLayout.
    auto* bar = static_cast<QHBoxLayout*>(ToolBar()->layout());
    bar->insertWidget(bar->indexOf(SpellCheckButton()) + 1, FSignaturesCb);
}

void TMsgEditorPanel::UpdateTranslation() {
    TEditorPanel::UpdateTranslation();
    // Read before the refill, which puts the choice back to the first row.
    const int32_t chosen = SelectedSignatureID();
    if (FillSignaturesCb())
        SetSelectedSignatureID(chosen);
}

void TMsgEditorPanel::LoadFromHTML(const QString& aHTML, bool aIsSignature) {
    QString text = aHTML.trimmed();
    if (!text.left(5).toLower().startsWith(QStringLiteral("<html")))
        text = QStringLiteral("<html><head></head><body>") + text + QStringLiteral("</body></html>");
    // The character after "img" must be white space, a slash or the closing bracket, so a longer
    // tag name that begins with the same letters is not taken for a picture.
    static const QRegularExpression picture(QStringLiteral("<img[\\s/>]"),
                                            QRegularExpression::CaseInsensitiveOption);
    const THTMLToRTF* converter = THTMLToRTF::Registered();
    if (converter != nullptr && !text.contains(picture)) {
        const QString rtf = converter->AsRTF(text, aIsSignature);
        // An empty conversion and RTF that will not load end the same way: the warning, then the
        // toolkit's reader below.
        if (!rtf.isEmpty() && LoadFromRTF(rtf)) {
            qCDebug(lcEditor) << "read an HTML text of" << text.size() << "characters through the engine";
            return;
        }
        qCWarning(lcEditor) << "an HTML text gave no RTF; the editor reads it itself";
    }
    Editor()->setHtml(text);
}

QString TMsgEditorPanel::SaveToHTML(bool aHeadless) const {
    // An empty text still gives a page when a signature is chosen, with the signature as its whole
    // body. The headless form gives nothing.
    if (Editor()->document()->isEmpty()) {
        const QString signature = aHeadless ? QString() : SelectedSignatureContents();
        return signature.isEmpty()
                   ? QString()
                   : QStringLiteral("<html><body>") + signature + QStringLiteral("</body></html>");
    }
    TRTFDocument rtf;
    // RTF that does not parse gives an empty string, the same result as an empty text.
    if (!rtf.ParseString(SaveToRTF()))
        return {};
    rtf.ProcessDoc();
    rtf.SetSignature(SelectedSignatureContents());
    return aHeadless ? rtf.AsHeadlessHTMLString() : rtf.AsHTMLString();
}

void TMsgEditorPanel::SetShowSigSelector(bool aValue) {
    FShowSigSelector = aValue;
    FSignaturesCb->setVisible(aValue);
    // Fills the rows from signatures that may have been handed over while the choice was hidden.
    // Hiding leaves the old rows, but SelectedSignature then gives null.
    static_cast<void>(FillSignaturesCb());
}

bool TMsgEditorPanel::CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) {
    // Kept even while the choice is hidden. Deleted entries go before the rows are filled, because
    // row n + 1 must stand for FSignatures[n].
    FSignatures = aSignatures;
    // A signature the user removed is not offered.
    std::erase_if(FSignatures, [](const TSignatureInfo& aEntry) { return aEntry.deleted; });
    return FillSignaturesCb();
}

bool TMsgEditorPanel::FillSignaturesCb() {
    if (!FShowSigSelector)
        return false;
    // Clearing and refilling would otherwise signal index changes that the user did not make.
    const QSignalBlocker block(FSignaturesCb);
    FSignaturesCb->clear();
    FSignaturesCb->addItem(GlobalTranslations().GetItem(578));
    for (const TSignatureInfo& signature : FSignatures)
        FSignaturesCb->addItem(signature.name);
    FSignaturesCb->setCurrentIndex(0);
    return true;
}

const TSignatureInfo* TMsgEditorPanel::SelectedSignature() const {
    const int index = FSignaturesCb->currentIndex();
    // Row 0 is "no signature" and -1 an empty box; both give null. Row 1 is FSignatures[0], and
    // with three signatures row 3 is the last one accepted.
    if (!FShowSigSelector || index < 1 || static_cast<size_t>(index) > FSignatures.size())
        return nullptr;
    return &FSignatures[static_cast<size_t>(index - 1)];
}

QString TMsgEditorPanel::SelectedSignatureContents() const {
    const TSignatureInfo* signature = SelectedSignature();
    return signature != nullptr ? signature->contents : QString();
}

int32_t TMsgEditorPanel::SelectedSignatureID() const {
    const TSignatureInfo* signature = SelectedSignature();
    return signature != nullptr ? signature->id : 0;
}

void TMsgEditorPanel::SetSelectedSignatureID(int32_t aID) {
    if (!FShowSigSelector)
        return;
    // Searched from the back, so of entries with the same id the last one is chosen. The loop's
    // test lowers i before the body uses it, which ends an unsigned count at 0 without wrapping.
    for (size_t i = FSignatures.size(); i-- > 0;)
        if (FSignatures[i].id == aID) {
            FSignaturesCb->setCurrentIndex(static_cast<int>(i + 1));
            return;
        }
}

void TMsgEditorPanel::SetDownloadManager(TDownloadManager* aHub) {
    FHub = aHub;
    // The settings are read only while no checker runs; a later call just changes the hub pointer.
    if (FHub == nullptr || FSpelling != nullptr)
        return;
    QStringList dictionaries;
    FHub->GetAvlblDics(dictionaries);
    const THubSettingValues settings = FHub->Settings().Values();
    FMustCheckSpelling = settings.MustCheckSpelling;
    // The stored language counts only while its dictionary is still available, else the hub's
    // default is taken. If that is empty, StartSpelling does nothing.
    FLanguage = dictionaries.contains(settings.SpellCheckLang) ? settings.SpellCheckLang
                                                               : FHub->GetDefaultDicLanguage();
    StartSpelling();
}

void TMsgEditorPanel::StartSpelling() {
    // All conditions for checking are tested here, so callers need not test them and a second call
    // makes no second checker.
    if (FHub == nullptr || FSpelling != nullptr || FLanguage.isEmpty() || !FMustCheckSpelling)
        return;
    // The checker makes itself a child of the editor and starts its pause timer, so the text
    // present now is checked shortly after.
    FSpelling = new TLiveSpelling(*Editor(), FHub->SpellingQueue(), FLanguage);
    FSpelling->SetMenuExtender([this](QMenu& aMenu) { ExtendMenu(aMenu); });
    SpellCheckButton()->setEnabled(true);
    qCDebug(lcEditor).noquote() << "checking the spelling in" << FLanguage;
}

void TMsgEditorPanel::StopSpelling() {
    // Deleted before the marks are cleared, so no late answer can mark the text again.
    delete FSpelling;
    FSpelling = nullptr;
    Editor()->ResetWave(0, Editor()->RawTextLength());
    SpellCheckButton()->setEnabled(false);
}

void TMsgEditorPanel::SetLanguage(const QString& aLanguage) {
    if (aLanguage == FLanguage || aLanguage.isEmpty())
        return;
    // Kept without a running checker too: StartSpelling uses it when checking is switched on
    // later.
    FLanguage = aLanguage;
    if (FSpelling != nullptr)
        FSpelling->SetLanguage(aLanguage);
}

void TMsgEditorPanel::SetMustCheckSpelling(bool aValue) {
    // An unchanged value neither restarts the checker nor writes the setting again.
    if (aValue == FMustCheckSpelling)
        return;
    FMustCheckSpelling = aValue;
    if (aValue)
        StartSpelling();
    else
        StopSpelling();
    // The next editors start the same way.
    if (FHub != nullptr)
        static_cast<void>(FHub->Settings().SetValue(u"MustCheckSpelling", TSettingValue(aValue)));
}

void TMsgEditorPanel::SpellCheckBtnClick() {
    if (FSpelling != nullptr)
        Q_EMIT SpellCheckRequested();
}

QString TMsgEditorPanel::LanguageCaption(const QString& aDictionary) const {
    // Dictionaries are named like en_US, the language table like en-US.
    const int32_t index =
        FHub != nullptr ? FHub->SearchLanguage(QString(aDictionary).replace(u'_', u'-')) : -1;
    // The search is made with the hyphen form, "en_US" as "en-US". A negative index or an empty
    // description leaves the dictionary's own name as the caption.
    const QString description = index >= 0 ? FHub->GetLanguageDescription(index) : QString();
    return description.isEmpty() ? aDictionary : description;
}

void TMsgEditorPanel::ExtendMenu(QMenu& aMenu) {
    aMenu.addSeparator();
    QMenu* languages = aMenu.addMenu(GlobalTranslations().GetItem(583));
    QStringList dictionaries;
    if (FHub != nullptr)
        FHub->GetAvlblDics(dictionaries);
    // The group lets one language be checked at a time. As a child of the submenu it is deleted
    // with it.
    auto* group = new QActionGroup(languages);
    for (const QString& name : dictionaries) {
        QAction* action = languages->addAction(LanguageCaption(name));
        action->setCheckable(true);
        action->setChecked(name == FLanguage);
        group->addAction(action);
        // Connected to triggered, not toggled, which would also fire for the entry that loses its
        // check mark.
        connect(action, &QAction::triggered, this, [this, name] {
            SetLanguage(name);
            // Only a choice from the menu is stored; SetLanguage by itself changes just this
            // editor.
            if (FHub != nullptr)
                static_cast<void>(FHub->Settings().SetValue(u"SpellCheckLang", TSettingValue(name)));
        });
    }
    languages->setEnabled(!dictionaries.isEmpty());
    QAction* check = aMenu.addAction(GlobalTranslations().GetItem(1032));
    check->setCheckable(true);
    // Set before the connection below, so building the menu does not call SetMustCheckSpelling.
    check->setChecked(FMustCheckSpelling);
    connect(check, &QAction::toggled, this, [this](bool aOn) { SetMustCheckSpelling(aOn); });
}
