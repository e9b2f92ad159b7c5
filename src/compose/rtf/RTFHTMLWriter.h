#pragma once

#include <QString>

#include "compose/rtf/ConvertingInfo.h"
#include "compose/rtf/FontSizeTable.h"

class TRTFContolWord;
class TRTFDocument;
class TRTFNode;
struct TProcessingInfo;

// One conversion of a processed RTF tree to HTML. Text is queued as raw bytes and decoded per run
// of one code page, so a character written as several \'hh bytes decodes whole; start and end
// tags are written only where the formatting of the next output node differs from the last one's,
// and only elements that were opened are closed.
class TRTFHTMLWriter {
public:
    explicit TRTFHTMLWriter(const TRTFDocument& aDocument);

    // Walks the document's children (the \rtf group and what precedes it) without recursion and
    // answers the HTML that follows aStart, all elements closed.
    [[nodiscard]] QString Convert(const QString& aStart);

    // The node's raw text joins the queue, after any tag changes its formatting needs.
    void AppendText(const TRTFNode& aNode);
    // The queue is written, then any tag changes, then aHTML.
    void AppendControlWord(const TRTFNode& aNode, const QString& aHTML);
    // \pard: the tags of the paragraph before end; a table goes on across it.
    void AppendParagraphReset(const TRTFNode& aNode);
    // \uN; a high surrogate followed by a \u low surrogate is written as one character.
    void AppendUnicodeWord(const TRTFContolWord& aWord);
    // One character that has no byte of its own in the code page (the optional hyphen...).
    void AppendCharacter(const TRTFNode& aNode, char16_t aCharacter);
    // The queue is written, then aHTML, with no tag changes; a break outside the table's cells
    // ends the table first.
    void AppendBreak(const TRTFNode& aNode, const QString& aHTML);
    // \cell and \row end the cell and the row that the text after \intbl opened.
    void EndCell(const TRTFNode& aNode);
    void EndRow();
    // \chftn: the number of the footnote it marks.
    void AppendFootnoteMark(const TRTFNode& aNode);

    [[nodiscard]] const TFontSizeTable& FontDim() const { return FFontDim; }

private:
    enum class TListAlignment { InListStyle, InDivOnly };
    // \pard only ends what the paragraph before opened.
    enum class TTagsOpened { Needed, None };

    void FlushText();
    // Closes the character tags and forgets them, so the next node opens its own: elements opened
    // inside a link end with it.
    void CloseCharacterTags();
    void OpenLink(const QString& aAddress);
    void CloseLink();
    void CloseTags(bool aCloseDiv, bool aCloseLI, bool aCloseUL);
    // Closes the character tags and the paragraph's division and list, so that a cell or the
    // table around them can end.
    void CloseBlockTags();
    // Opens the table, its row and its cell for output in a table paragraph; ends the table for
    // output after it.
    void EnterTableState(const TProcessingInfo& aInfo);
    void CloseTable();
    // Closes what the last node opened and opens what aInfo needs; false when nothing changed.
    bool WriteFormattingChanges(const TProcessingInfo& aInfo, TListAlignment aListAlignment,
                                TTagsOpened aOpened = TTagsOpened::Needed);
    void StoreConvertingState(const TRTFNode& aNode);
    [[nodiscard]] QString Quoted(const QString& aValue) const;

    const TRTFDocument& FDocument;
    TFontSizeTable FFontDim;
    TConvertingInfo FInfo;
    // The low surrogate already written with the high one before it.
    const TRTFNode* FSkipNode = nullptr;
    // Links do not nest: a link field inside a link's text is written as text.
    bool FInLink = false;
    bool FTableOpen = false;
    bool FRowOpen = false;
    bool FCellOpen = false;
    int32_t FFootnoteNumber = 0;
};
