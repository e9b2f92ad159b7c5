#include "compose/rtf/RTFTokenizer.h"

#include <algorithm>

#include "compose/rtf/RTFBinControlWord.h"
#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFDelimeterControlSymbol.h"
#include "compose/rtf/RTFDestinationContolWord.h"
#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFFoldedWords.h"
#include "compose/rtf/RTFHexControlSymbol.h"
#include "compose/rtf/RTFHyphenControlSymbol.h"
#include "compose/rtf/RTFNamedContolWord.h"
#include "compose/rtf/RTFRTFControlWord.h"
#include "compose/rtf/RTFTags.h"
#include "compose/rtf/RTFText.h"
#include "compose/rtf/RTFTildeControlSymbol.h"
#include "compose/rtf/RTFUControlWord.h"

namespace {

bool IsAsciiLetter(QChar aChar) {
    const char16_t c = aChar.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsParameterChar(QChar aChar) {
    const char16_t c = aChar.unicode();
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

bool EndsTextRun(QChar aChar) {
    return aChar == u'\\' || aChar == u'{' || aChar == u'}';
}

int HexDigitValue(QChar aChar) {
    const char16_t c = aChar.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// The handled words whose node is a plain control word with its behaviour chosen by tag; \rtf, \u
// and the destinations have classes of their own.
bool IsHandledTag(int32_t aTag) {
    switch (aTag) {
    case RTFTag::Ansi:
    case RTFTag::Ansicpg:
    case RTFTag::B:
    case RTFTag::Blue:
    case RTFTag::Bullet:
    case RTFTag::Cb:
    case RTFTag::Cell:
    case RTFTag::Cf:
    case RTFTag::Chcbpat:
    case RTFTag::Chftn:
    case RTFTag::Deff:
    case RTFTag::Deflang:
    case RTFTag::Deftab:
    case RTFTag::Emdash:
    case RTFTag::Endash:
    case RTFTag::F:
    case RTFTag::Fbidi:
    case RTFTag::Fcharset:
    case RTFTag::Fdecor:
    case RTFTag::Fi:
    case RTFTag::Fmodern:
    case RTFTag::Fnil:
    case RTFTag::Froman:
    case RTFTag::Fs:
    case RTFTag::Fscript:
    case RTFTag::Fswiss:
    case RTFTag::Ftech:
    case RTFTag::Green:
    case RTFTag::Highlight:
    case RTFTag::I:
    case RTFTag::Intbl:
    case RTFTag::Lang:
    case RTFTag::Ldblquote:
    case RTFTag::Li:
    case RTFTag::Line:
    case RTFTag::Lquote:
    case RTFTag::Mac:
    case RTFTag::Page:
    case RTFTag::Par:
    case RTFTag::Pard:
    case RTFTag::Pc:
    case RTFTag::Pca:
    case RTFTag::Plain:
    case RTFTag::Pnlvlblt:
    case RTFTag::Pnlvlbody:
    case RTFTag::Pnlvlcont:
    case RTFTag::Pnqc:
    case RTFTag::Pnql:
    case RTFTag::Pnqr:
    case RTFTag::Qc:
    case RTFTag::Qj:
    case RTFTag::Ql:
    case RTFTag::Qr:
    case RTFTag::Rdblquote:
    case RTFTag::Red:
    case RTFTag::Ri:
    case RTFTag::Row:
    case RTFTag::Rquote:
    case RTFTag::Sect:
    case RTFTag::Strike:
    case RTFTag::Tab:
    case RTFTag::Uc:
    case RTFTag::Ul:
    case RTFTag::Ulnone:
        return true;
    default:
        return false;
    }
}

} // namespace

TRTFTokenizer::TRTFTokenizer(TRTFDocument& aDocument, TRTFSource aRTFString)
    : FDocument(aDocument), FRTFString(aRTFString), FNewParentNode(&aDocument) {}

template <class TNode> void TRTFTokenizer::Append(TNode* aNode) {
    FNewParentNode->appendChild(aNode);
    aNode->SetInternalID(FDocument.NextNodeID());
}

bool TRTFTokenizer::Run() {
    const qsizetype length = FRTFString.size();
    // Leading white space only; white space later on is text.
    while (FRTFStringPos < length) {
        const char16_t c = FRTFString[FRTFStringPos].unicode();
        if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ') {
            break;
        }
        ++FRTFStringPos;
    }
    while (FRTFStringPos < length) {
        // A token after the close of the document's own group has nowhere to go.
        if (FNewParentNode == nullptr) {
            return false;
        }
        const QChar c = FRTFString[FRTFStringPos];
        if (c == u'\\') {
            ++FRTFStringPos;
            if (FRTFStringPos >= length) {
                return false;
            }
            if (IsAsciiLetter(FRTFString[FRTFStringPos])) {
                ParseControlWord();
            } else {
                ParseControlSymbol();
            }
        } else if (c == u'{') {
            auto* group = FDocument.CreateNode<TRTFGroup>();
            // The fallback count is part of the group's state, so a group starts with its parent's.
            group->SetUnicodeCount(FNewParentNode->UnicodeCount());
            Append(group);
            FNewParentNode = group;
            ++FRTFStringPos;
        } else if (c == u'}') {
            FNewParentNode = FNewParentNode->ParentNode();
            ++FRTFStringPos;
        } else {
            ParseText();
        }
    }
    return true;
}

void TRTFTokenizer::ParseText() {
    const qsizetype start = FRTFStringPos;
    bool lineBreaksOnly = true;
    while (FRTFStringPos < FRTFString.size() && !EndsTextRun(FRTFString[FRTFStringPos])) {
        const QChar c = FRTFString[FRTFStringPos];
        lineBreaksOnly = lineBreaksOnly && (c == u'\r' || c == u'\n');
        ++FRTFStringPos;
    }
    // Line breaks are no text in RTF: they are kept as written with the folded words.
    if (lineBreaksOnly) {
        Fold(start);
        return;
    }
    Append(FDocument.CreateNode<TRTFText>(FDocument.PoolText(FRTFString, start, FRTFStringPos - start)));
}

int32_t TRTFTokenizer::SkipCount() const {
    return FNewParentNode != nullptr ? FNewParentNode->UnicodeCount() : 1;
}

int32_t TRTFTokenizer::ParameterValue(QStringView aText) {
    // An optional sign and digits within 32 bits; anything else ("5-3", "--1", "+") is 0.
    qsizetype i = 0;
    bool negative = false;
    if (aText[0] == u'+' || aText[0] == u'-') {
        negative = aText[0] == u'-';
        ++i;
    }
    if (i == aText.size()) {
        return 0;
    }
    int64_t value = 0;
    for (; i < aText.size(); ++i) {
        const char16_t c = aText[i].unicode();
        if (c < u'0' || c > u'9') {
            return 0;
        }
        value = value * 10 + (c - u'0');
        if (value > int64_t(INT32_MAX) + 1) {
            return 0;
        }
    }
    value = negative ? -value : value;
    // The lowest 32-bit value is the mark of a word without parameter, so it counts as out of range.
    return value <= INT32_MIN || value > INT32_MAX ? 0 : int32_t(value);
}

void TRTFTokenizer::ParseControlWord() {
    const qsizetype length = FRTFString.size();
    const qsizetype nameStart = FRTFStringPos;
    while (FRTFStringPos < length && IsAsciiLetter(FRTFString[FRTFStringPos])) {
        ++FRTFStringPos;
    }
    const qsizetype nameLength = FRTFStringPos - nameStart;
    const qsizetype parameterStart = FRTFStringPos;
    while (FRTFStringPos < length && IsParameterChar(FRTFString[FRTFStringPos])) {
        ++FRTFStringPos;
    }
    const QString parameter = FRTFString.mid(parameterStart, FRTFStringPos - parameterStart);
    const int32_t tag =
        FDocument.ControlWordList().GetTagByName(FRTFString.mid(nameStart, nameLength).toLower());

    TRTFContolWord* word = nullptr;
    TRTFUControlWord* unicodeWord = nullptr;
    TRTFBinControlWord* binWord = nullptr;
    if (tag == RTFTag::Rtf) {
        word = FDocument.CreateNode<TRTFRTFControlWord>(tag, TRTFTextSlice());
    } else if (TRTFControlWordList::IsDestinationTag(tag)) {
        word = FDocument.CreateNode<TRTFDestinationContolWord>(
            tag, FDocument.PoolText(FRTFString, nameStart, nameLength));
    } else if (tag == RTFTag::U) {
        unicodeWord = FDocument.CreateNode<TRTFUControlWord>(tag);
        word = unicodeWord;
    } else if (tag == RTFTag::Bin) {
        binWord = FDocument.CreateNode<TRTFBinControlWord>(tag);
        word = binWord;
    } else if (IsHandledTag(tag)) {
        if (tag == RTFTag::Plain) {
            FNewParentNode->SetUnicodeCount(1);
        }
        word = FDocument.CreateNode<TRTFContolWord>(tag);
    } else if (FNewParentNode->FirstCW() != nullptr) {
        FoldWord(nameStart - 1);
        return;
    } else {
        word = FDocument.CreateNode<TRTFNamedContolWord>(
            tag, FDocument.PoolText(FRTFString, nameStart, nameLength));
    }
    Append(word);
    if (!parameter.isEmpty()) {
        word->AssignParameter(ParameterValue(parameter));
    }
    // A control word ends at the space after it, so a \u's fallback starts after that space.
    if (FRTFStringPos < length && FRTFString[FRTFStringPos] == u' ') {
        word->SetSpaceDel(true);
        ++FRTFStringPos;
    }
    if (unicodeWord != nullptr) {
        // The fallback belongs to the word, so that it is not read as text.
        const qsizetype extraStart = FRTFStringPos;
        for (int32_t taken = 0; taken < SkipCount(); ++taken) {
            const qsizetype end = FallbackCharacterEnd(FRTFStringPos);
            if (end == FRTFStringPos) {
                break;
            }
            FRTFStringPos = end;
        }
        unicodeWord->SetExtra(FDocument.PoolText(FRTFString, extraStart, FRTFStringPos - extraStart));
    } else if (binWord != nullptr && word->Parameter() > 0) {
        // Binary data may hold any byte, braces and backslashes too: it is taken by its count.
        const qsizetype count = std::min<qsizetype>(word->Parameter(), length - FRTFStringPos);
        binWord->SetData(FDocument.PoolText(FRTFString, FRTFStringPos, count));
        FRTFStringPos += count;
    }
}

void TRTFTokenizer::FoldWord(qsizetype aStart) {
    if (FRTFStringPos < FRTFString.size() && FRTFString[FRTFStringPos] == u' ') {
        ++FRTFStringPos;
    }
    Fold(aStart);
}

void TRTFTokenizer::Fold(qsizetype aStart) {
    const TRTFTextSlice words = FDocument.PoolFoldedText(FRTFString, aStart, FRTFStringPos - aStart);
    // Words one after the other in a group share one node.
    if (TRTFNode* last = FNewParentNode->LastChild(); last != nullptr) {
        if (auto* folded = dynamic_cast<TRTFFoldedWords*>(last); folded != nullptr && folded->Extend(words)) {
            return;
        }
    }
    Append(FDocument.CreateNode<TRTFFoldedWords>(words));
}

qsizetype TRTFTokenizer::FallbackCharacterEnd(qsizetype aPos) const {
    // One fallback character is a character of text, a \'hh byte, a control symbol or a control
    // word with its parameter and delimiter; a brace ends the fallback.
    const qsizetype length = FRTFString.size();
    if (aPos >= length || FRTFString[aPos] == u'{' || FRTFString[aPos] == u'}') {
        return aPos;
    }
    if (FRTFString[aPos] != u'\\') {
        return aPos + 1;
    }
    if (aPos + 1 >= length) {
        return aPos;
    }
    const QChar next = FRTFString[aPos + 1];
    if (next == u'\'') {
        // Two digits at most, and never a brace or a backslash: those end the fallback.
        qsizetype end = aPos + 2;
        while (end < std::min(aPos + 4, length) && !EndsTextRun(FRTFString[end])) {
            ++end;
        }
        return end;
    }
    if (!IsAsciiLetter(next)) {
        return aPos + 2;
    }
    qsizetype end = aPos + 1;
    while (end < length && IsAsciiLetter(FRTFString[end])) {
        ++end;
    }
    while (end < length && IsParameterChar(FRTFString[end])) {
        ++end;
    }
    if (end < length && FRTFString[end] == u' ') {
        ++end;
    }
    return end;
}

void TRTFTokenizer::ParseControlSymbol() {
    const QChar c = FRTFString[FRTFStringPos];
    ++FRTFStringPos;
    TRTFContolSymbol* symbol = nullptr;
    if (c == u'\'') {
        // Two characters are consumed even when they are missing or not hexadecimal (value 0).
        const QString digits = FRTFString.mid(FRTFStringPos, 2);
        int value = 0;
        for (const QChar digit : digits) {
            const int digitValue = HexDigitValue(digit);
            if (digitValue < 0) {
                value = 0;
                break;
            }
            value = value * 16 + digitValue;
        }
        FRTFStringPos += 2;
        symbol = FDocument.CreateNode<TRTFHexControlSymbol>(uint8_t(value));
    } else if (c == u'-' || c == u'_') {
        symbol = FDocument.CreateNode<TRTFHyphenControlSymbol>(c);
    } else if (c == u'\\' || c == u'{' || c == u'}') {
        symbol = FDocument.CreateNode<TRTFDelimeterControlSymbol>(c);
    } else if (c == u'~') {
        symbol = FDocument.CreateNode<TRTFTildeControlSymbol>();
    } else {
        symbol = FDocument.CreateNode<TRTFContolSymbol>(c);
    }
    Append(symbol);
}
