#pragma once

#include <cstdint>

#include <QString>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QImage;
class QToolButton;
class TColorComboBox;
class TSyntaxRichEdit;

// The rich-text editor of the program: a one-row tool bar over the text. Bold, italic, strike-through
// and underline, bullet lists, left, centre and right alignment, a larger and a smaller step through
// the font size table, the font family and the text colour; the bar follows the selection. The
// spell-check button is there for the message editor, which gives it its work. Texts load and save as
// RTF or plain text. GUI thread.
class TEditorPanel : public QWidget {
    Q_OBJECT

public:
    // New text starts at this entry of the size table (13 pixels).
    static constexpr int32_t DefaultSizeIndex = 2;

    explicit TEditorPanel(QWidget* aParent = nullptr);

    [[nodiscard]] TSyntaxRichEdit* Editor() const { return FEditor; }
    // False, the editor left as it was, for a text that is no RTF document.
    bool LoadFromRTF(const QString& aRTF);
    void LoadFromText(const QString& aText);
    [[nodiscard]] QString SaveToRTF() const;
    [[nodiscard]] QString SaveToPlainText() const;
    [[nodiscard]] bool Modified() const;
    void SetModified(bool aValue);

    // The size-table entry of the selection's size.
    [[nodiscard]] int32_t FontSizeIndex() const { return FFontDimIdx; }
    // One entry larger (up to the last) or smaller (down to entry 1) for the selection.
    void IncreaseFontSize();
    void DecreaseFontSize();
    virtual void UpdateTranslation();

    // Pictures may be put into the text (by the picture button, pasting or dropping); off, the
    // picture button is hidden.
    void SetAcceptsPictures(bool aValue);
    // The picture at the caret, replacing the selection.
    void InsertPicture(const QImage& aPicture);
    // The selection becomes a link to aAddress; without a selection the address is put in as the
    // link's text. False, nothing changed, for an address that is no web, mail, news or FTP link.
    bool InsertLink(const QString& aAddress);

protected:
    // The bar's spell-check button.
    virtual void SpellCheckBtnClick() {}
    [[nodiscard]] QToolButton* SpellCheckButton() const { return FSpellCheckBtn; }
    // The bar, for controls a derived panel adds at its end.
    [[nodiscard]] QWidget* ToolBar() const { return FButtonPnl; }

private:
    void CreateToolbar();
    [[nodiscard]] QToolButton* AddButton(const QString& aObjectName, const QString& aCaption,
                                         bool aCheckable);
    // The bar follows the selection without applying anything.
    void UpdateToolbarState();
    [[nodiscard]] bool CanCommand() const { return !FUpdating; }
    void SetSelectionSizeIndex(int32_t aIndex);
    void SetBullets(bool aOn);
    // The picture button: an image file the user picks.
    void PickPicture();
    // The link button: the address the user types.
    void AskLink();

    TSyntaxRichEdit* FEditor = nullptr;
    QWidget* FButtonPnl = nullptr;
    QToolButton* FBoldBtn = nullptr;
    QToolButton* FItalicBtn = nullptr;
    QToolButton* FStrikeBtn = nullptr;
    QToolButton* FUnderlineBtn = nullptr;
    QToolButton* FBulletsBtn = nullptr;
    QToolButton* FAlignLeftBtn = nullptr;
    QToolButton* FAlignCenterBtn = nullptr;
    QToolButton* FAlignRightBtn = nullptr;
    QButtonGroup* FAlignGroup = nullptr;
    QToolButton* FFontSizeIncBtn = nullptr;
    QToolButton* FFontSizeDecBtn = nullptr;
    QComboBox* FFontNamesCb = nullptr;
    TColorComboBox* FColorCb = nullptr;
    QToolButton* FPictureBtn = nullptr;
    QToolButton* FLinkBtn = nullptr;
    QToolButton* FSpellCheckBtn = nullptr;
    int32_t FFontDimIdx = DefaultSizeIndex;
    bool FUpdating = false;
};
