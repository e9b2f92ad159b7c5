/*
 * Lets the user add spelling dictionaries from files on disk. Picked files go through SetFiles,
 * which has ReadDictionaryChoice sort them by suffix into a pair or an archive and enables OK only
 * when that gave a valid choice. OK then hands the stored choice to TDictionaryInstaller with the
 * target folder, and closes only if that reports success. ExecuteAddDictionaryDialog runs all this
 * modally and, after an accepted dialog, asks the hub to look for dictionaries again.
 */
#include "compose/composer/AddDictionaryFrm.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerLog.h"
#include "compose/spelling/DictionaryInstaller.h"
#include "i18n/TranslationsEx.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "platform/gui/GuiHelpers.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

// A lone ZIP is taken by its suffix alone; otherwise exactly two files are needed, in either
// order. Their contents are not looked at here.
TDictionaryChoice ReadDictionaryChoice(const QStringList& aFiles) {
    TDictionaryChoice choice;
    if (aFiles.size() == 1 && QFileInfo(aFiles.first()).suffix().compare(u"zip", Qt::CaseInsensitive) == 0) {
        choice.ZipPath = aFiles.first();
        return choice;
    }
    if (aFiles.size() != 2)
        return {};
    for (const QString& file : aFiles) {
        const QString suffix = QFileInfo(file).suffix().toLower();
        // A reference needs some target, so any other suffix lands on ZipPath; the test below
        // returns before anything is written to it.
        QString& slot = suffix == u"aff"   ? choice.AffPath
                        : suffix == u"dic" ? choice.DicPath
                                           : choice.ZipPath;
        // A filled slot means two files of one kind, such as en.aff and de.aff. Past this loop
        // both paths of the pair are set.
        if (!slot.isEmpty() || suffix == u"zip" || (suffix != u"aff" && suffix != u"dic"))
            return {};
        slot = file;
    }
    // Only the last suffix is cut off: en_US.aff and en_US.dic both give en_US and match, while
    // en_US.aff and en_GB.dic are refused. The comparison minds case.
    if (QFileInfo(choice.AffPath).completeBaseName() != QFileInfo(choice.DicPath).completeBaseName())
        return {};
    return choice;
}

TAddDictionaryFrm::TAddDictionaryFrm(const QString& aFolder, QWidget* aParent)
    : QDialog(aParent), FFolder(aFolder) {
    setObjectName(QStringLiteral("AddDictionaryFrm"));
    setWindowTitle(Text(1264));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    FFilesLbl = new QLabel(this);
    FFilesLbl->setObjectName(QStringLiteral("FilesLbl"));
    FFilesLbl->setWordWrap(true);
    FFilesLbl->setMinimumWidth(360);
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("PickFilesBtn"));
    connect(pick, &QPushButton::clicked, this, &TAddDictionaryFrm::PickFiles);
    row->addWidget(FFilesLbl, 1);
    row->addWidget(pick);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(Text(187), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    buttons->addButton(Text(186), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TAddDictionaryFrm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TAddDictionaryFrm::reject);
    layout->addWidget(buttons);
    // Shows the hint and disables OK. It uses FFilesLbl and FOkBtn, so both must exist by now.
    SetFiles({});
}

void TAddDictionaryFrm::SetFiles(const QStringList& aFiles) {
    FChoice = ReadDictionaryChoice(aFiles);
    QStringList names;
    for (const QString& file : aFiles)
        names.append(QFileInfo(file).fileName());
    FFilesLbl->setText(names.isEmpty() ? QStringLiteral("*.aff + *.dic, *.zip")
                                       : names.join(QStringLiteral(", ")));
    // OK only once the files make one pair or one archive.
    FOkBtn->setEnabled(FChoice.IsValid());
    // Waits for the next turn of the event loop, so that the layout has taken in the new text.
    // Before the dialog is shown, the logging is left to showEvent.
    if (isVisible())
        QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

void TAddDictionaryFrm::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

void TAddDictionaryFrm::PickFiles() {
    const QStringList files = QFileDialog::getOpenFileNames(this, Text(1264), QString(),
                                                            QStringLiteral("Hunspell (*.aff *.dic *.zip)"));
    if (!files.isEmpty())
        SetFiles(files);
}

void TAddDictionaryFrm::accept() {
    // Cleared so that a second try does not add to the languages of the first.
    FLanguages.clear();
    bool installed = false;
    if (FChoice.IsPair()) {
        QString language;
        installed = TDictionaryInstaller::InstallPair(FChoice.AffPath, FChoice.DicPath, FFolder, language);
        if (installed)
            FLanguages.append(language);
    } else if (FChoice.IsZip()) {
        installed = TDictionaryInstaller::InstallZip(FChoice.ZipPath, FFolder, FLanguages);
    }
    if (!installed) {
        qCWarning(lcComposer).noquote() << "no dictionary was installed from" << FFilesLbl->text();
        ShowWarningMessageBox(this, Text(1264), Text(1264) + QStringLiteral(": ") + FFilesLbl->text());
        // Without QDialog::accept the dialog stays open with its choice, so other files can be
        // picked.
        return;
    }
    qCDebug(lcComposer).noquote() << "installed the dictionaries" << FLanguages.join(u',');
    QDialog::accept();
}

bool ExecuteAddDictionaryDialog(QWidget* aParent, TDownloadManager& aHub) {
    TAddDictionaryFrm dialog(TDownloadManager::GetDefaultDicPath(), aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The checker's list of dictionaries takes the new language in.
    static_cast<void>(aHub.SpellChecker_FindDictionaries(0));
    return true;
}
