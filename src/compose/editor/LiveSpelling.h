#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "broker/spelling/WordItem.h"
#include "compose/editor/SpellingMarks.h"
#include "platform/base/MessageReceiver.h"

class QMenu;
class THubSpellingQueue;
class TSyntaxRichEdit;

// Spell checking as the user types: after a short pause in editing (or a scroll out of the checked
// window) the window's words go to the spell checker's thread through the hub's queue, and the
// answer marks the misspelt ones. Only the newest request counts; the tasks of older ones are
// collected and dropped so none stays queued. The context menu of a marked word offers the
// checker's suggestions, each replacing the word.
class TLiveSpelling : public QObject {
public:
    static constexpr int PauseMs = 300;

    TLiveSpelling(TSyntaxRichEdit& aEditor, THubSpellingQueue& aQueue, const QString& aLanguage);
    ~TLiveSpelling() override;

    void SetLanguage(const QString& aLanguage);
    [[nodiscard]] const QString& Language() const { return FLanguage; }
    // Asks for the window's verdicts now.
    void CheckNow();
    // The suggestions for the marked word at aPosition reach aShow; false when no word is marked
    // there. Used by the context menu.
    bool RequestSuggestions(int aPosition, std::function<void(const QStringList&)> aShow);
    // Adds the owner's entries at the end of each context menu before it shows.
    void SetMenuExtender(std::function<void(QMenu&)> aExtend) { FExtendMenu = std::move(aExtend); }

private:
    plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam);
    void ShowContextMenu(const QPoint& aPos);
    // The marked words and where the first lies on the screen, in the debug log.
    void LogMarks() const;
    // The marked word around aPosition: its start and length; false when none.
    [[nodiscard]] bool MarkedWordAt(int aPosition, int& aStart, int& aLength) const;

    TSyntaxRichEdit& FEditor;
    THubSpellingQueue& FQueue;
    TSpellingMarks FMarks;
    plat::TMessageReceiver FWindow;
    QTimer FPause;
    QString FLanguage;
    TWordList FWordList;
    uint32_t FLastTaskID = 0;
    uint32_t FCheckTaskID = 0;
    uint32_t FSuggestTaskID = 0;
    // Edits so far, and their count when the window's words were taken: an answer for another text
    // is dropped.
    uint64_t FEdits = 0;
    uint64_t FCheckEdits = 0;
    std::function<void(const QStringList&)> FShowSuggestions;
    std::function<void(QMenu&)> FExtendMenu;
};
