/*
 * Carries a page's question from the engine's event to a box and the user's answer back to the
 * engine. RecordJsDialog and RecordBeforeUnload each fill their own record under FLock, and the
 * matching Show method copies it, asks without the lock, and answers through Finish. A record's
 * Callback also marks it as taken: null means free. The record stays taken while its box shows,
 * which is what turns away a second question of that kind.
 */
#include "webtabs/CEFPageDialogs.h"

#include <QCoreApplication>

namespace {

const QString CRLF = QStringLiteral("\r\n");

} // namespace

// Context and source text must stay exactly those Qt uses, since the translation is looked up by
// both. If they differ, the question counts as an ordinary confirm.
bool TCEFPageDialogs::IsLeavePageQuestion(plat::TCefJsDialogType aType, const QString& aMessage) {
    // Qt WebEngine words the question itself, in the interface's language; a page cannot.
    return aType == plat::TCefJsDialogType::JSDIALOGTYPE_CONFIRM &&
           aMessage ==
               QCoreApplication::translate(
                   "QWebEnginePage",
                   "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

QString TCEFPageDialogs::CutOrigin(const QString& aOrigin) {
    // An origin of 300 characters stays whole; one of 301 becomes 303 long, the dots included.
    return aOrigin.size() > MaxOriginLength ? aOrigin.left(MaxOriginLength) + QStringLiteral("...") : aOrigin;
}

QString TCEFPageDialogs::ShownText(const QString& aOrigin, const QString& aMessage,
                                   const QString& aOriginText) {
    if (aOrigin.isEmpty())
        return aMessage;
    return aOriginText + CRLF + CutOrigin(aOrigin) + CRLF + CRLF + aMessage;
}

bool TCEFPageDialogs::RecordJsDialog(const QString& aOrigin, plat::TCefJsDialogType aType,
                                     const QString& aMessage, const QString& aDefaultText,
                                     const plat::ICefJsDialogCallback& aCallback) {
    // A null callback cannot be answered, and storing it would leave the record looking free.
    if (!aCallback)
        return false;
    {
        const std::lock_guard lock(FLock);
        if (!FJSDialogInfo.Callback) {
            FJSDialogInfo = {aOrigin, aType, aMessage, aDefaultText, aCallback, false};
            return true;
        }
    }
    // Answered after the inner scope has released FLock: std::mutex is not recursive, so a call
    // back into this object from Cont would otherwise lock up.
    aCallback->Cont(false, aDefaultText);
    return false;
}

bool TCEFPageDialogs::RecordBeforeUnload(const QString& aMessage, bool aIsReload,
                                         const plat::ICefJsDialogCallback& aCallback) {
    if (!aCallback)
        return false;
    {
        const std::lock_guard lock(FLock);
        if (!FJSBeforeUnloadInfo.Callback) {
            // The prompt type only fills the field; ShowBeforeUnload asks yes or no without
            // reading it.
            FJSBeforeUnloadInfo = {QString(), plat::TCefJsDialogType::JSDIALOGTYPE_PROMPT,
                                   aMessage,  QString(),
                                   aCallback, aIsReload};
            return true;
        }
    }
    // Staying is the answer that loses nothing.
    aCallback->Cont(false, QString());
    return false;
}

// A box already on screen stays open. When it closes, Finish finds another callback or none, and
// the user's answer is dropped.
void TCEFPageDialogs::Reset() {
    const std::lock_guard lock(FLock);
    FJSDialogInfo = {};
    FJSBeforeUnloadInfo = {};
}

// The callback identifies the question: if Reset ran and a new question was recorded while the box
// showed, the callbacks differ and the new record stays untouched. Clearing happens before the
// caller runs Cont, so the next question can be recorded from then on.
bool TCEFPageDialogs::Finish(TCEFJSDialogInfo& aInfo, const plat::ICefJsDialogCallback& aCallback) {
    const std::lock_guard lock(FLock);
    if (aInfo.Callback != aCallback)
        return false;
    aInfo = {};
    return true;
}

bool TCEFPageDialogs::JsDialogPending() const {
    const std::lock_guard lock(FLock);
    return FJSDialogInfo.Callback != nullptr;
}

bool TCEFPageDialogs::BeforeUnloadPending() const {
    const std::lock_guard lock(FLock);
    return FJSBeforeUnloadInfo.Callback != nullptr;
}

void TCEFPageDialogs::ShowJsDialog(const TBoxes& aBoxes) {
    // Taken before the box shows: a question that comes while it does is answered, not lost.
    TCEFJSDialogInfo info;
    {
        const std::lock_guard lock(FLock);
        if (!FJSDialogInfo.Callback)
            return;
        info = FJSDialogInfo;
    }
    const QString title = aBoxes.Text(TextJavascriptMessage);
    // An alert has no choice to make and keeps this true.
    bool success = true;
    QString text = info.DefaultPromptText;
    switch (info.DialogType) {
    case plat::TCefJsDialogType::JSDIALOGTYPE_CONFIRM:
        success = aBoxes.Question(
            title, ShownText(info.OriginUrl, info.MessageText, aBoxes.Text(TextMessageOrigin)));
        break;
    case plat::TCefJsDialogType::JSDIALOGTYPE_PROMPT: {
        const std::optional<QString> answer = aBoxes.Input({.Caption = title,
                                                            .Title = aBoxes.Text(TextMessageOrigin),
                                                            .SubTitle = CutOrigin(info.OriginUrl),
                                                            .Question = info.MessageText,
                                                            .Answer = info.DefaultPromptText});
        // An empty answer that was confirmed still counts as success and replaces the default
        // text; only a cancelled box gives false, and then the default text goes back with it.
        success = answer.has_value();
        if (success)
            text = *answer;
        break;
    }
    default:
        aBoxes.Warning(title, ShownText(info.OriginUrl, info.MessageText, aBoxes.Text(TextMessageOrigin)));
        break;
    }
    // The engine may have dropped the question while the box showed.
    if (Finish(FJSDialogInfo, info.Callback))
        info.Callback->Cont(success, text);
}

// Takes the same steps as ShowJsDialog on the other record, so a question about leaving can wait
// beside an alert, confirm or prompt.
void TCEFPageDialogs::ShowBeforeUnload(const TBoxes& aBoxes) {
    TCEFJSDialogInfo info;
    {
        const std::lock_guard lock(FLock);
        if (!FJSBeforeUnloadInfo.Callback)
            return;
        info = FJSBeforeUnloadInfo;
    }
    const bool leave = aBoxes.Question(aBoxes.Text(TextLeavePage), info.MessageText);
    if (Finish(FJSBeforeUnloadInfo, info.Callback))
        info.Callback->Cont(leave, QString());
}
