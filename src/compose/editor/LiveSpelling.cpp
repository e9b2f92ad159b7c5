/*
 * Sends the editor's words to the spelling queue and marks the text from the answers. Edits and
 * scrolls restart a pause timer, whose end sends a word list with a task id and this object's
 * window handle. The answer comes back as a message to that window, which is matched against the
 * newest id and the edit count before any mark is drawn. Suggestions take the same way under ids
 * from the same counter, their callback kept until the answer is collected.
 */
#include "compose/editor/LiveSpelling.h"

#include <QMenu>

#include "broker/spelling/HubSpellingQueue.h"
#include "broker/spelling/SpellingMessages.h"
#include "compose/editor/EditorLog.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellingWords.h"

TLiveSpelling::TLiveSpelling(TSyntaxRichEdit& aEditor, THubSpellingQueue& aQueue, const QString& aLanguage)
    : QObject(&aEditor), FEditor(aEditor), FQueue(aQueue), FMarks(aEditor),
      FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
          return HandleMessage(aMsg, aWParam);
      }),
      FLanguage(aLanguage) {
    // Each edit restarts the timer, so a check waits for a rest in typing: edits at 0, 100 and 200
    // ms give one check at about 500 ms.
    FPause.setSingleShot(true);
    FPause.setInterval(PauseMs);
    connect(&FPause, &QTimer::timeout, this, &TLiveSpelling::CheckNow);
    connect(FEditor.document(), &QTextDocument::contentsChanged, this, [this] {
        // Counted at once, not when the pause ends, so an answer already on its way is stale from
        // the first change.
        ++FEdits;
        FPause.start();
    });
    // A scroll does not count as an edit: the text is the same, and an answer on its way still
    // fits it.
    FEditor.SetOnScroll([this] { FPause.start(); });
    FEditor.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FEditor, &QWidget::customContextMenuRequested, this, &TLiveSpelling::ShowContextMenu);
    // Text that was in the editor before gets its first check without an edit.
    FPause.start();
}

TLiveSpelling::~TLiveSpelling() {
    // The scroll hook is a plain callback that captures this object; unlike the signal
    // connections, it does not end by itself.
    FEditor.SetOnScroll(nullptr);
}

void TLiveSpelling::SetLanguage(const QString& aLanguage) {
    FLanguage = aLanguage;
    CheckNow();
}

void TLiveSpelling::CheckNow() {
    // A direct call also covers the check that the timer was waiting to make.
    FPause.stop();
    FWordList.clear();
    if (!FMarks.BuildWordList(FWordList)) {
        // Ids start at 1, so 0 disowns an answer that is still on its way.
        FCheckTaskID = 0;
        FMarks.ApplySpellingMarks(FWordList);
        return;
    }
    // Checks and suggestions draw from one counter, so their ids do not collide. An id the queue
    // refuses is simply skipped.
    const uint32_t id = ++FLastTaskID;
    if (FQueue.AddSpellingTask(FWordList, FWindow.Handle(), id, false, 0, FEditor.FirstCheckedChar(),
                               FEditor.LastCheckedChar(), FLanguage)) {
        FCheckTaskID = id;
        FCheckEdits = FEdits;
    }
}

bool TLiveSpelling::MarkedWordAt(int aPosition, int& aStart, int& aLength) const {
    if (!FEditor.HasWave(aPosition)) {
        return false;
    }
    // Taken from position 0, so that indexes into the string are also positions in the editor.
    const QString text = FEditor.GetSelection(0, FEditor.RawTextLength());
    int start = aPosition;
    int end = aPosition;
    // The word grows both ways until a delimiter or white space. In "a teh b", position 3 gives
    // start 2 and end 5, so length 3.
    while (start > 0 && !IsWordDelimiter(text[start - 1].unicode()) && !text[start - 1].isSpace()) {
        --start;
    }
    while (end < text.size() && !IsWordDelimiter(text[end].unicode()) && !text[end].isSpace()) {
        ++end;
    }
    aStart = start;
    aLength = end - start;
    return aLength > 0;
}

bool TLiveSpelling::RequestSuggestions(int aPosition, std::function<void(const QStringList&)> aShow) {
    int start = 0;
    int length = 0;
    if (!MarkedWordAt(aPosition, start, length)) {
        return false;
    }
    const uint32_t id = ++FLastTaskID;
    if (!FQueue.AddSpellingTask(FEditor.GetSelection(start, start + length), FWindow.Handle(), id,
                                FLanguage)) {
        return false;
    }
    // Stored only after the queue took the task: a refusal leaves an earlier request and its
    // callback in place. A newer request replaces the earlier callback, which then is not called.
    FSuggestTaskID = id;
    FShowSuggestions = std::move(aShow);
    return true;
}

void TLiveSpelling::ShowContextMenu(const QPoint& aPos) {
    const int position = FEditor.cursorForPosition(aPos).position();
    int start = 0;
    int length = 0;
    // The character under the pointer is the one before or after the cursor position it gives.
    const int marked = FEditor.HasWave(position) ? position : position - 1;
    // For a marked word the menu opens only when the suggestions arrive. With no mark, or when the
    // queue refuses the task, the plain menu below opens at once.
    if (!MarkedWordAt(marked, start, length) ||
        !RequestSuggestions(marked, [this, aPos, start, length](const QStringList& aSuggestions) {
            qCDebug(lcEditor).noquote() << "offered" << aSuggestions.join(u',') << "for"
                                        << FEditor.GetSelection(start, start + length);
            QMenu* menu = FEditor.createStandardContextMenu(aPos);
            // The menu is shown without waiting for it to close, so it has to delete itself.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // Each suggestion goes in before this same entry, which keeps the checker's order.
            // With an empty menu it is null and insertAction appends.
            QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
            for (const QString& suggestion : aSuggestions) {
                QAction* action = new QAction(suggestion, menu);
                connect(action, &QAction::triggered, this, [this, start, length, suggestion] {
                    (void)FEditor.ReplaceText(start, length, suggestion);
                });
                menu->insertAction(first, action);
            }
            if (first != nullptr && !aSuggestions.isEmpty()) {
                menu->insertSeparator(first);
            }
            if (FExtendMenu)
                FExtendMenu(*menu);
            menu->popup(FEditor.viewport()->mapToGlobal(aPos));
        })) {
        QMenu* menu = FEditor.createStandardContextMenu(aPos);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (FExtendMenu)
            FExtendMenu(*menu);
        menu->popup(FEditor.viewport()->mapToGlobal(aPos));
    }
}

void TLiveSpelling::LogMarks() const {
    if (!lcEditor().isDebugEnabled())
        return;
    QStringList words;
    QPoint first;
    for (const TWordItem& word : FWordList) {
        if (word.Correct || !FEditor.HasWave(word.Idx))
            continue;
        if (words.isEmpty()) {
            QTextCursor cursor(FEditor.document());
            cursor.setPosition(word.Idx + 1);
            first = FEditor.viewport()->mapToGlobal(FEditor.cursorRect(cursor).center());
        }
        words.append(word.Text);
    }
    if (!words.isEmpty())
        qCDebug(lcEditor).noquote() << "marked" << words.join(u',') << "the first at" << first.x()
                                    << first.y();
}

plat::LRESULT TLiveSpelling::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam) {
    const auto id = uint32_t(aWParam);
    if (aMsg == SCM_WORDLIST_DONE) {
        // The order of the tests matters: results are copied into FWordList only after the id and
        // the edit count match, so a stale answer cannot overwrite the current words.
        if (id == FCheckTaskID && FCheckEdits == FEdits &&
            FQueue.CopyWordListResults(FWordList, FWindow.Handle(), id)) {
            FCheckTaskID = 0;
            FMarks.ApplySpellingMarks(FWordList);
            LogMarks();
        } else {
            // An older request's answer, or one for a text edited since: its task is collected so it
            // does not stay queued; the edit's own check follows.
            TWordList dropped;
            (void)FQueue.CopyWordListResults(dropped, FWindow.Handle(), id);
        }
    } else if (aMsg == SCM_SUGGESTIONS_DONE) {
        QStringList suggestions;
        // Collected before the id is compared, so that an outdated answer leaves the queue too.
        const bool collected = FQueue.CopySuggestResults(suggestions, FWindow.Handle(), id);
        if (collected && id == FSuggestTaskID && FShowSuggestions) {
            FSuggestTaskID = 0;
            // Moved out and cleared before the call, because the callback may ask for suggestions
            // again and so store a new one here.
            auto show = std::move(FShowSuggestions);
            FShowSuggestions = nullptr;
            show(suggestions);
        }
    }
    return 0;
}
