#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "broker/spelling/WordItem.h"
#include "platform/base/WinTypes.h"

// A spelling task as the hub queues it for the spell checker: the words to check (or the
// suggestions found), the window that asked with its number for the task, and the dictionary
// language. The base kind stands for a task of no particular kind; the kinds derive from it.
class TSpellingTask {
public:
    enum class TKind { Plain, WordList, Suggestions, NextWord };

    TSpellingTask() = default;
    virtual ~TSpellingTask() = default;
    TSpellingTask(const TSpellingTask&) = delete;
    TSpellingTask& operator=(const TSpellingTask&) = delete;

    [[nodiscard]] virtual TKind Kind() const { return TKind::Plain; }
    // Posted to Handle, with the task's id, when the spell checker is done.
    [[nodiscard]] virtual plat::UINT ResultMessage() const;
    // An empty task of the same kind.
    [[nodiscard]] virtual std::unique_ptr<TSpellingTask> NewOfSameKind() const;

    // A copy of every word, and the window and id.
    void CopyFromWordList(const TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID);
    // Copies the window, id, language, words and the kind's own fields of a task of the same kind.
    virtual void CopyFromTask(const TSpellingTask& aTask);
    // Takes the spell checker's results: each word's verdict when both lists have as many words.
    virtual void CopyResults(const TSpellingTask& aTask);

    TWordList WordList;
    plat::HWND Handle = 0;
    uint32_t TaskID = 0;
    QString Language;
    // From creation until the spell checker has written its results back.
    bool Pending = true;
};
