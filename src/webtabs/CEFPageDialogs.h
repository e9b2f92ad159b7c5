#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include <QString>

#include "platform/cef/CefJsDialogCallback.h"
#include "platform/cef/CefTypes.h"

// A page's question as the tab keeps it until the user has answered.
struct TCEFJSDialogInfo {
    QString OriginUrl;
    plat::TCefJsDialogType DialogType {plat::TCefJsDialogType::JSDIALOGTYPE_PROMPT};
    QString MessageText;
    QString DefaultPromptText;
    plat::ICefJsDialogCallback Callback;
    bool IsReload {false};
};

// The questions a Chromium tab's page asks: alert, confirm, prompt and whether to leave the page.
// The engine's event records one and the tab posts itself a message; the message shows the box and
// answers the page. One question of each kind waits at a time: another that comes meanwhile is
// answered at once as cancelled, so the page never waits for a box nobody shows. No lock is held
// while a box shows. Any thread records; the boxes show on the GUI thread.
class TCEFPageDialogs {
public:
    // The boxes the answers come from, and the interface's texts by number.
    struct TBoxes {
        std::function<void(const QString& aTitle, const QString& aText)> Warning;
        // True for Yes.
        std::function<bool(const QString& aTitle, const QString& aText)> Question;
        // The typed answer; none when cancelled.
        struct TInput {
            QString Caption;
            QString Title;
            QString SubTitle;
            QString Question;
            QString Answer;
        };
        std::function<std::optional<QString>(const TInput& aInput)> Input;
        std::function<QString(int32_t aIndex)> Text;
    };

    static constexpr int32_t TextLeavePage = 1579;
    static constexpr int32_t TextJavascriptMessage = 1580;
    static constexpr int32_t TextMessageOrigin = 1581;
    // Longer origins are cut, so a long address cannot push the message out of the box.
    static constexpr qsizetype MaxOriginLength = 300;

    // The engine asks whether to leave the page as a confirm of its own text.
    [[nodiscard]] static bool IsLeavePageQuestion(plat::TCefJsDialogType aType, const QString& aMessage);
    // The first 300 characters and "..." when longer.
    [[nodiscard]] static QString CutOrigin(const QString& aOrigin);
    // The message alone without an origin, else aOriginText, the (cut) origin and the message.
    [[nodiscard]] static QString ShownText(const QString& aOrigin, const QString& aMessage,
                                           const QString& aOriginText);

    // True when the tab is to post its message; false when the question was answered at once.
    [[nodiscard]] bool RecordJsDialog(const QString& aOrigin, plat::TCefJsDialogType aType,
                                      const QString& aMessage, const QString& aDefaultText,
                                      const plat::ICefJsDialogCallback& aCallback);
    [[nodiscard]] bool RecordBeforeUnload(const QString& aMessage, bool aIsReload,
                                          const plat::ICefJsDialogCallback& aCallback);
    // The engine dropped its questions: both records are cleared without an answer.
    void Reset();

    // The recorded question's box and answer; nothing when none waits.
    void ShowJsDialog(const TBoxes& aBoxes);
    void ShowBeforeUnload(const TBoxes& aBoxes);

    [[nodiscard]] bool JsDialogPending() const;
    [[nodiscard]] bool BeforeUnloadPending() const;

private:
    // Clears aInfo when it still holds aCallback's question; true then.
    [[nodiscard]] bool Finish(TCEFJSDialogInfo& aInfo, const plat::ICefJsDialogCallback& aCallback);

    mutable std::mutex FLock;
    TCEFJSDialogInfo FJSDialogInfo;
    TCEFJSDialogInfo FJSBeforeUnloadInfo;
};
