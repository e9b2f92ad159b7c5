#pragma once

#include <functional>
#include <vector>

#include <QTextCursor>
#include <QTextEdit>

// The checked window of an editor: about 1000 characters on each side of the visible text.
struct TCheckedChars {
    int First = -1;
    int Last = -1;
};
[[nodiscard]] TCheckedChars CheckedCharLimits(int aFirstVisible, int aLastVisible, int aTextLength);

// The text control of the message editors: a rich text edit that shows spelling marks. Marks are
// drawn over the text (a red wave), never written into it: they make no undo step, fire no change
// signal and leave the user's own underlines alone; characters the user underlined get no mark.
// Marks follow the text as it is edited. Positions count UTF-16 units, a paragraph end as one.
class TSyntaxRichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit TSyntaxRichEdit(QWidget* aParent = nullptr);

    // Marks [aStart, aEnd) as misspelt, except the characters the user underlined.
    void SetWave(int aStart, int aEnd);
    // Takes the marks off [aStart, aEnd).
    void ResetWave(int aStart, int aEnd);
    [[nodiscard]] bool HasWave(int aPosition) const;
    // Mark changes between these two are shown together at the end.
    void BeginUpdate();
    void EndUpdate();

    // The user's underline of the selection (an undo step like any format change).
    [[nodiscard]] bool HasNormalUnderline() const;
    void SetNormalUnderline(bool aValue);

    void UpdateCheckedCharLimits();
    [[nodiscard]] int FirstCheckedChar() const { return FChecked.First; }
    [[nodiscard]] int LastCheckedChar() const { return FChecked.Last; }
    [[nodiscard]] int FirstVisibleChar() const;
    [[nodiscard]] int LastVisibleChar() const;
    [[nodiscard]] int RawTextLength() const;

    // The characters in [aMin, aMax), paragraph ends as U+2029; empty when aMin >= aMax.
    [[nodiscard]] QString GetSelection(int aMin, int aMax) const;
    void SetSelection(int aMin, int aMax);
    // Replaces [aIndex, aIndex + aLength) with aNewWord as one undo step; false outside the text.
    bool ReplaceText(int aIndex, int aLength, const QString& aNewWord);

    // Called when scrolling moves the visible text out of the checked window.
    void SetOnScroll(std::function<void()> aHandler) { FOnScroll = std::move(aHandler); }

    // Pasted and dropped pictures become pictures of the text (off: only their text is taken).
    void SetAcceptsPictures(bool aValue) { FAcceptsPictures = aValue; }
    [[nodiscard]] bool AcceptsPictures() const { return FAcceptsPictures; }

protected:
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* aSource) const override;
    void insertFromMimeData(const QMimeData* aSource) override;

private:
    void CheckVisibleRange();
    void ShowMarks();
    [[nodiscard]] QTextCursor Range(int aStart, int aEnd) const;

    std::vector<QTextCursor> FMarks;
    TCheckedChars FChecked;
    std::function<void()> FOnScroll;
    int FLine = 0;
    int FOldScroll = 0;
    bool FUpdating = false;
    bool FAcceptsPictures = false;
};
