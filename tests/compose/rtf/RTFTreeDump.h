/*
 * Prints an RTF tree as one line, so that a test can compare a whole structure with a literal. The
 * walk keeps its own stack of next siblings instead of calling itself, so the depth of the groups
 * does not use up the call stack. The braces of the root itself are not printed, only what lies
 * under it.
 */
#pragma once

#include <vector>

#include <QString>

#include "compose/rtf/RTFBinControlWord.h"
#include "compose/rtf/RTFContolSymbol.h"
#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFFoldedWords.h"
#include "compose/rtf/RTFHexControlSymbol.h"
#include "compose/rtf/RTFText.h"
#include "compose/rtf/RTFUControlWord.h"

// The tree under a document in one line: {...} a group, \name[param][(extra)][+sp] a word (with
// "D" before a destination), ~\a\b folded words as written, 'c a symbol ('hh with its value),
// "text" a run (CR and LF as \r \n).
inline QString DumpRTFTree(const TRTFGroup& aRoot) {
    QString out;
    std::vector<const TRTFNode*> pending {aRoot.FirstChild()};
    while (!pending.empty()) {
        const TRTFNode* node = pending.back();
        if (node == nullptr) {
            pending.pop_back();
            // The last entry popped is the root's own level, which opened no brace and so must not
            // close one.
            if (!pending.empty()) {
                out += QStringLiteral("} ");
            }
            continue;
        }
        // Moving on to the sibling first matters, because the push below makes the child level the
        // new back().
        pending.back() = node->NextSibling();
        if (const TRTFGroup* group = node->AsGroup()) {
            out += u'{';
            pending.push_back(group->FirstChild());
        } else if (const TRTFContolWord* word = node->AsControlWord()) {
            out += word->IsDestination() ? QStringLiteral("D\\") : QStringLiteral("\\");
            out += word->Name();
            // Keeps \fs apart from \fs0.
            if (word->HasParameter()) {
                out += QString::number(word->Parameter());
            }
            if (const auto* u = dynamic_cast<const TRTFUControlWord*>(word)) {
                out += u'(' + u->Extra() + u')';
            }
            if (const auto* bin = dynamic_cast<const TRTFBinControlWord*>(word);
                bin != nullptr && !bin->Data().isEmpty()) {
                out += u'(' + bin->Data() + u')';
            }
            if (word->SpaceDel()) {
                out += QStringLiteral("+sp");
            }
        } else if (const auto* folded = dynamic_cast<const TRTFFoldedWords*>(node)) {
            QString shown = folded->AsRTFString();
            shown.replace(u'\r', QStringLiteral("\\r"));
            shown.replace(u'\n', QStringLiteral("\\n"));
            out += u'~' + shown;
        } else if (const auto* hex = dynamic_cast<const TRTFHexControlSymbol*>(node)) {
            // Hex symbols are tested before the general symbols, so they print their value in
            // decimal: \'e9 becomes '233.
            out += QStringLiteral("'") + QString::number(hex->Value());
        } else if (const TRTFContolSymbol* symbol = node->AsControlSymbol()) {
            out += u'\'' + QString(symbol->Name());
        } else if (const auto* text = dynamic_cast<const TRTFText*>(node)) {
            QString shown = text->Text();
            shown.replace(u'\r', QStringLiteral("\\r"));
            shown.replace(u'\n', QStringLiteral("\\n"));
            out += u'"' + shown + u'"';
        }
        out += u' ';
    }
    // Each item adds a space after itself, so the last one is cut here. Spaces inside a text run
    // are protected by its quotes.
    return out.trimmed();
}
