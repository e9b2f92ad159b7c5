#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;
class TLiveSpelling;
class TSyntaxRichEdit;

// The spell-check dialog: walks the words the editor marks as misspelt, from the start of the
// text. It selects each word in the editor, shows it with the checker's suggestions, and replaces
// it with the text the user typed or picked, or leaves it and goes to the next. It closes, saying
// so, when no marked word is left. GUI thread.
class TSpellCheckFrm : public QDialog {
    Q_OBJECT

public:
    TSpellCheckFrm(TSyntaxRichEdit& aEditor, TLiveSpelling& aSpelling, QWidget* aParent = nullptr);

    // Shows the first marked word at or after aPosition; false when there is none.
    bool ShowWordFrom(int aPosition);
    [[nodiscard]] const QString& MisspelledWord() const { return FWord; }
    // The word's position in the editor; -1 when none is shown.
    [[nodiscard]] int WordIndex() const { return FIndex; }

    // Leaves the word as it is and shows the next one, or ends the correction.
    void Ignore();
    // Puts the replacement text in place of the word and shows the next one; an empty text does
    // nothing.
    void Replace();

    [[nodiscard]] QLineEdit* ReplacementEdit() const { return FReplaceEdt; }
    [[nodiscard]] QListWidget* SuggestionList() const { return FSuggestionsLbx; }

Q_SIGNALS:
    // No marked word is left after the one just handled.
    void CorrectionEnded();

private:
    void NextWordFrom(int aPosition);

    TSyntaxRichEdit& FEditor;
    TLiveSpelling& FSpelling;
    QString FWord;
    int FIndex = -1;
    // Answers to the suggestions of an earlier word are dropped.
    uint64_t FRequest = 0;
    QLineEdit* FWordEdt = nullptr;
    QLineEdit* FReplaceEdt = nullptr;
    QListWidget* FSuggestionsLbx = nullptr;
    QPushButton* FReplaceBtn = nullptr;
    QPushButton* FIgnoreBtn = nullptr;
    QPushButton* FCloseBtn = nullptr;
};
