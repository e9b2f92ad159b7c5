#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/parser/HtmlTag.h"
#include "engine/parser/TreeBuilder.h"

class TDocumentProcessor;
class TNode;

// The single left-to-right scan of an HTML text: it makes the text, comment, CDATA, processing
// instruction, character reference and DOCTYPE nodes itself and hands tags to the tree builder and
// internal DTD subsets to their reader. Positions count UTF-16 code units. The builder and the
// subset reader read the text through the cursor operations below.
class THtmlTokenizer {
public:
    THtmlTokenizer(TDocumentProcessor& aDocument, const QString& aText);

    // The loop over the text. False when a META stopped the parse for another code page.
    [[nodiscard]] bool Run() { return Run(FLen); }
    // The loop over a text that is still arriving, as far as its last tag that stands clear of the
    // end; a token that starts before it is read to its own end. A token that reaches the end of
    // the text so far might read differently once more has come: the loop stops after it, and
    // RanOut tells that the nodes read may differ from those of the whole text.
    [[nodiscard]] bool RunArriving();
    [[nodiscard]] bool RanOut() const { return FRanOut; }
    // The text so far grew to aText: false, and nothing changes, when aText does not start with
    // the text already read (a character at its end may have been cut in two).
    [[nodiscard]] bool Extend(const QString& aText);
    // The builder's completion, after a parse that was not stopped.
    void Complete() { FBuilder.Complete(); }

    // The cursor.
    [[nodiscard]] qsizetype Pos() const { return FPos; }
    void SetPos(qsizetype aPos) { FPos = aPos; }
    [[nodiscard]] qsizetype Length() const { return FLen; }
    [[nodiscard]] bool AtEnd() const { return FPos >= FLen; }
    // The character at aPos, 0 beyond the text.
    [[nodiscard]] char16_t At(qsizetype aPos) const { return aPos >= 0 && aPos < FLen ? FText[aPos] : u'\0'; }
    [[nodiscard]] char16_t Current() const { return At(FPos); }
    [[nodiscard]] bool OnSlashGreater() const { return At(FPos) == u'/' && At(FPos + 1) == u'>'; }
    [[nodiscard]] QString Slice(qsizetype aFrom, qsizetype aTo) const;
    // Whether the text at the position, or at aPos, starts with aAscii, comparing ASCII letters
    // without case.
    [[nodiscard]] bool LooksAt(const char* aAscii) const;
    [[nodiscard]] bool LooksAt(qsizetype aPos, const char* aAscii) const;
    void SkipWhiteSpace();
    // Moves the position past the next aChar, or to the end when there is none.
    void SkipPast(char16_t aChar);
    // Moves the position onto the next aChar, or to the end.
    void SkipTo(char16_t aChar);

    // Name scans, each leaving the position on the first character it did not take.
    [[nodiscard]] QString ScanTagName();
    // Lower-cased; the view holds until the next attribute or tag name is scanned.
    [[nodiscard]] QStringView ScanAttributeName();
    [[nodiscard]] QString ScanDeclarationName();
    [[nodiscard]] QString ScanInstructionWord();

    // A character reference at the '&': appended as nodes to the current parent, or to the value
    // of the attribute aAttribute when one is given.
    void CharacterReference(TNode* aAttribute);
    // A comment at the "<!--" already skipped up to the "--".
    void Comment();
    // A processing instruction with the position on the '?'.
    void ProcessingInstruction();

    // The insertion point: every node made is appended to it.
    TNode* Parent = nullptr;
    // Raw-text modes, switched on by the builder when it opens such an element.
    bool ParentIsTEXTAREA = false;
    bool ParentIsSCRIPT = false;
    bool ParentIsSTYLE = false;
    bool ParentIsPLAINTEXT = false;

private:
    [[nodiscard]] bool Run(qsizetype aStop);
    void AppendText(qsizetype aFrom, qsizetype aTo);
    [[nodiscard]] QString TextOf(qsizetype aFrom, qsizetype aTo);
    // Whether the text at aPos is aName (compared without case) followed by white space, '/' or '>'.
    [[nodiscard]] bool NamedAt(qsizetype aPos, const char* aName) const;
    // Text up to the first aEndTag (compared without case) that ends there, or to the end of the text.
    void RawText(const char* aEndTag);
    // A SCRIPT's source, up to the "</script" that ends it, or to the end of the text.
    void ScriptText();
    void TextRun();
    void StyleText();
    void MarkupDeclaration();
    void DocType();
    void EndTag();
    [[nodiscard]] bool TagOpen();
    // A run of the characters that aTake accepts; when aKeepLast the last character of the text
    // is never taken.
    template <typename TTake> QString Scan(TTake aTake, bool aKeepLast, bool aLower);
    // Moves the position past a run of the characters that aTake accepts, as Scan does, and
    // answers where the run started.
    template <typename TTake> qsizetype Skip(TTake aTake, bool aKeepLast);
    // The lower-case name of the tag written from aFrom to aTo.
    [[nodiscard]] QString TagNameOf(qsizetype aFrom, qsizetype aTo);
    // The text from aFrom to aTo lower-cased, held until the next call.
    [[nodiscard]] QStringView LowerName(qsizetype aFrom, qsizetype aTo);

    TDocumentProcessor& FDocument;
    QString FSource;
    const char16_t* FText = nullptr;
    qsizetype FLen = 0;
    qsizetype FPos = 0;
    bool FRanOut = false;
    // The white-space texts shared by the text nodes (see TextOf).
    static constexpr qsizetype kShortSpaceLength = 16;
    static constexpr std::size_t kShortSpaceTexts = 32;
    std::vector<QString> FShortSpaces;
    // The names of the known tags, each made once (see TagNameOf).
    std::array<QString, HtmlTag::Count + 1> FTagNames;
    // Where LowerName puts a short ASCII name, and a copy of any other.
    std::array<char16_t, 32> FLowerName {};
    QString FLowerCopy;
    TTreeBuilder FBuilder;
};
