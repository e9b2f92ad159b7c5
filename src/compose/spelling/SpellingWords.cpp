/*
 * Splits text into words in two passes: first into pieces between spaces, then each piece into
 * words at punctuation. The first pass exists so that an address can be recognised and dropped
 * whole before its punctuation would break it into false words. Positions are carried through both
 * passes as offsets from the start of the editor's text.
 */
#include "compose/spelling/SpellingWords.h"

namespace {

// Wide spaces above U+00FF have to be caught here, because IsWordDelimiter counts everything in
// that range as part of a word.
bool IsSpace(char16_t aChar) {
    return aChar <= 0x20 || aChar == 0xA0 || QChar::isSpace(aChar);
}

// A piece of text between spaces that is an address: a URL with a scheme, a www. host, or a
// mail address (something@host.domain).
bool IsAddress(QStringView aPiece) {
    if (aPiece.contains(u"://") || aPiece.startsWith(u"www.", Qt::CaseInsensitive)) {
        return true;
    }
    const qsizetype at = aPiece.indexOf(u'@');
    return at > 0 && aPiece.indexOf(u'.', at + 2) > at + 1 && !IsWordDelimiter(aPiece[at - 1].unicode());
}

void AppendPieceWords(QStringView aPiece, int32_t aFirstIdx, TWordList& aList) {
    qsizetype start = -1;
    // The loop runs one step past the end, which acts as a delimiter and closes a last word.
    // "well-known" at 10 gives "well" at 10 and "known" at 15.
    for (qsizetype i = 0; i <= aPiece.size(); ++i) {
        const bool delimiter = i == aPiece.size() || IsWordDelimiter(aPiece[i].unicode());
        if (!delimiter && start < 0) {
            start = i;
        } else if (delimiter && start >= 0) {
            aList.push_back(
                TWordItem {aPiece.mid(start, i - start).toString(), aFirstIdx + int32_t(start), true});
            start = -1;
        }
    }
}

} // namespace

bool IsWordDelimiter(char16_t aChar) {
    if (aChar > 0xFF) {
        return false;
    }
    // The gaps between the ranges are deliberate: 39 is the apostrophe, so "don't" stays one word,
    // and 48 to 57, 65 to 90 and 97 to 122 are digits and letters.
    return aChar <= 38 || (aChar >= 40 && aChar <= 47) || (aChar >= 58 && aChar <= 64) ||
           (aChar >= 91 && aChar <= 96) || (aChar >= 123 && aChar <= 126) || (aChar >= 160 && aChar <= 191) ||
           aChar == 215 || aChar == 247;
}

bool AppendWords(QStringView aText, int32_t aFirstIdx, TWordList& aList) {
    const size_t before = aList.size();
    qsizetype start = -1;
    for (qsizetype i = 0; i <= aText.size(); ++i) {
        const bool space = i == aText.size() || IsSpace(aText[i].unicode());
        if (!space && start < 0) {
            start = i;
        } else if (space && start >= 0) {
            const QStringView piece = aText.mid(start, i - start);
            if (!IsAddress(piece)) {
                AppendPieceWords(piece, aFirstIdx + int32_t(start), aList);
            }
            start = -1;
        }
    }
    return aList.size() > before;
}
