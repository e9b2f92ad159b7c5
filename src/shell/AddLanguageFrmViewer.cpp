/*
 * Runs the dialog on the stack; on a valid OK the dialog calls Confirmed before it closes, which
 * stores the answer and sets the flag that Execute returns.
 */
#include "shell/AddLanguageFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/AddLanguageFrm.h"
#include "shell/ShellLog.h"

bool TAddLanguageFrmViewer::Execute(const QStringList* aLanguagesList, QWidget* aParent) {
    if (aLanguagesList == nullptr)
        return false;
    // Reset for each run, or a cancel after an earlier confirmation would return true.
    FFormResult = false;
    try {
        TAddLanguageFrm dialog(*this, aParent);
        dialog.AfterConstruction();
        dialog.AddAvailableLanguages(*aLanguagesList);
        dialog.exec();
    } catch (...) {
        // A failure while building or running the box is logged and then looks like a cancel to
        // the caller.
        plat::LogSwallowedError(lcShell());
        return false;
    }
    return FFormResult;
}

void TAddLanguageFrmViewer::Confirmed(int32_t aLangIdx, int32_t aLangCode, int32_t aLangSubCode,
                                      const QString& aLangName) {
    FLangIdx = aLangIdx;
    FLangCode = aLangCode;
    FLangSubCode = aLangSubCode;
    FLangName = aLangName;
    FFormResult = true;
}
