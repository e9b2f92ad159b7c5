#include "compose/editor/MsgEditorPanel.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "compose/editor/EditorLog.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "i18n/TranslationsEx.h"

TMsgEditorPanel::TMsgEditorPanel(QWidget* aParent) : TEditorPanel(aParent) {
    // Until a dictionary is in use there is nothing to walk through.
    SpellCheckButton()->setEnabled(false);
    // While checking runs, the checker's menu (with the marked word's suggestions) is shown instead.
    Editor()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Editor(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        if (FSpelling != nullptr)
            return;
        QMenu* menu = Editor()->createStandardContextMenu(aPos);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        ExtendMenu(*menu);
        menu->popup(Editor()->viewport()->mapToGlobal(aPos));
    });
}

void TMsgEditorPanel::SetDownloadManager(TDownloadManager* aHub) {
    FHub = aHub;
    if (FHub == nullptr || FSpelling != nullptr)
        return;
    QStringList dictionaries;
    FHub->GetAvlblDics(dictionaries);
    const THubSettingValues settings = FHub->Settings().Values();
    FMustCheckSpelling = settings.MustCheckSpelling;
    FLanguage = dictionaries.contains(settings.SpellCheckLang) ? settings.SpellCheckLang
                                                               : FHub->GetDefaultDicLanguage();
    StartSpelling();
}

void TMsgEditorPanel::StartSpelling() {
    if (FHub == nullptr || FSpelling != nullptr || FLanguage.isEmpty() || !FMustCheckSpelling)
        return;
    FSpelling = new TLiveSpelling(*Editor(), FHub->SpellingQueue(), FLanguage);
    FSpelling->SetMenuExtender([this](QMenu& aMenu) { ExtendMenu(aMenu); });
    SpellCheckButton()->setEnabled(true);
    qCDebug(lcEditor).noquote() << "checking the spelling in" << FLanguage;
}

void TMsgEditorPanel::StopSpelling() {
    delete FSpelling;
    FSpelling = nullptr;
    Editor()->ResetWave(0, Editor()->RawTextLength());
    SpellCheckButton()->setEnabled(false);
}

void TMsgEditorPanel::SetLanguage(const QString& aLanguage) {
    if (aLanguage == FLanguage || aLanguage.isEmpty())
        return;
    FLanguage = aLanguage;
    if (FSpelling != nullptr)
        FSpelling->SetLanguage(aLanguage);
}

void TMsgEditorPanel::SetMustCheckSpelling(bool aValue) {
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
    const QString description = index >= 0 ? FHub->GetLanguageDescription(index) : QString();
    return description.isEmpty() ? aDictionary : description;
}

void TMsgEditorPanel::ExtendMenu(QMenu& aMenu) {
    aMenu.addSeparator();
    QMenu* languages = aMenu.addMenu(GlobalTranslations().GetItem(583));
    QStringList dictionaries;
    if (FHub != nullptr)
        FHub->GetAvlblDics(dictionaries);
    auto* group = new QActionGroup(languages);
    for (const QString& name : dictionaries) {
        QAction* action = languages->addAction(LanguageCaption(name));
        action->setCheckable(true);
        action->setChecked(name == FLanguage);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, name] {
            SetLanguage(name);
            if (FHub != nullptr)
                static_cast<void>(FHub->Settings().SetValue(u"SpellCheckLang", TSettingValue(name)));
        });
    }
    languages->setEnabled(!dictionaries.isEmpty());
    QAction* check = aMenu.addAction(GlobalTranslations().GetItem(1032));
    check->setCheckable(true);
    check->setChecked(FMustCheckSpelling);
    connect(check, &QAction::toggled, this, [this](bool aOn) { SetMustCheckSpelling(aOn); });
}
