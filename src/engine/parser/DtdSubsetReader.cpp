/*
 * Reads the external identifier and the internal subset of a DOCTYPE directly from the tokenizer's
 * text, moving the tokenizer's own position forward. ParseInternalSubset walks the subset and
 * points the tokenizer's Parent at the node that is to receive children; Declaration reads one
 * declaration and appends its node there. ReadExternalID serves entity and notation declarations
 * too, and keeps its last result in FLastId, so the order in which identifiers are read affects
 * what they contain.
 */
#include "engine/parser/DtdSubsetReader.h"

#include <vector>

#include "engine/parser/AttList.h"
#include "engine/parser/ConditionalSection.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/ElementType.h"
#include "engine/parser/Entity.h"
#include "engine/parser/HtmlTokenizer.h"
#include "engine/parser/Notation.h"

bool TDtdSubsetReader::ReadQuotedLiteral(QString& aValue) {
    THtmlTokenizer& t = FTokenizer;
    const char16_t quote = t.Current();
    if (t.AtEnd() || (quote != u'"' && quote != u'\''))
        return false;
    t.SetPos(t.Pos() + 1);
    const qsizetype start = t.Pos();
    // A '>' ends the literal as well, so a missing quote cannot swallow the declarations that
    // follow. For "abc> with no closing quote the value is abc, the result is true and the
    // position stays on the '>'.
    while (!t.AtEnd() && t.Current() != quote && t.Current() != u'>')
        t.SetPos(t.Pos() + 1);
    aValue = t.Slice(start, t.Pos());
    if (t.Current() == quote && !t.AtEnd())
        t.SetPos(t.Pos() + 1);
    return true;
}

TExternalId TDtdSubsetReader::ReadExternalID() {
    THtmlTokenizer& t = FTokenizer;
    const bool system = t.LooksAt("SYSTEM");
    const bool isPublic = !system && t.LooksAt("PUBLIC");
    if (!system && !isPublic) {
        FLastId.SubType.clear();
        FLastId.PublicId.clear();
        FLastId.SystemId.clear();
        FLastId.HasPublicId = false;
        FLastId.HasSystemId = false;
        return FLastId;
    }
    // Both keywords have six letters, and the slice keeps them in the case they were written in.
    FLastId.SubType = t.Slice(t.Pos(), t.Pos() + 6);
    t.SetPos(t.Pos() + 6);
    t.SkipWhiteSpace();
    if (isPublic) {
        FLastId.HasPublicId = ReadQuotedLiteral(FLastId.PublicId);
        t.SkipWhiteSpace();
    }
    // A failed read leaves the text untouched: after PUBLIC "a" "b", a later PUBLIC "c" still
    // carries "b" as SystemId, with HasSystemId false. Callers therefore have to check the flag
    // before relying on the text.
    FLastId.HasSystemId = ReadQuotedLiteral(FLastId.SystemId);
    return FLastId;
}

void TDtdSubsetReader::ParseInternalSubset(TNode* aNode) {
    THtmlTokenizer& t = FTokenizer;
    // The loop is left by break and not by return, so that the tokenizer gets its former parent
    // back at the end.
    TNode* const saved = t.Parent;
    // Conditional sections nest; each open one waits on this stack instead of the thread's stack.
    std::vector<TNode*> open;
    t.Parent = aNode;
    t.SetPos(t.Pos() + 1); // the '['
    while (!t.AtEnd()) {
        if (t.Current() == u'<') {
            t.SetPos(t.Pos() + 1);
            if (t.AtEnd())
                break;
            if (t.Current() == u'!') {
                t.SetPos(t.Pos() + 1);
                if (t.AtEnd())
                    break;
                if (t.Current() == u'[') {
                    t.SetPos(t.Pos() + 1);
                    if (t.AtEnd())
                        break;
                    t.SkipWhiteSpace();
                    t.SkipTo(u'['); // the keyword is not kept
                    t.SkipWhiteSpace();
                    TNode* section = t.Parent->appendChild(std::make_unique<TConditionalSection>(&FDocument));
                    if (t.Current() == u'[') {
                        // In "<![INCLUDE[<!ELEMENT a ANY>]]>" the outer parent waits here while
                        // the ELEMENT node is added to the section; the first ']' then brings the
                        // outer parent back.
                        open.push_back(t.Parent);
                        t.Parent = section;
                        t.SetPos(t.Pos() + 1);
                        continue;
                    }
                    t.SetPos(t.Pos() + 2);
                } else {
                    Declaration();
                }
            } else if (t.Current() == u'?') {
                t.ProcessingInstruction();
            }
        } else if (t.Current() != u']') {
            // Passes over whatever is not markup: white space, the '>' that an ELEMENT or ATTLIST
            // declaration leaves behind, parameter-entity references and the rest of an unknown
            // declaration.
            while (!t.AtEnd() && t.Current() != u'<' && t.Current() != u']')
                t.SetPos(t.Pos() + 1);
        }
        if (t.AtEnd())
            break;
        if (t.Current() == u']') {
            t.SetPos(t.Pos() + 1);
            // With no section open this ']' closes the subset itself, and the position is left
            // just behind it.
            if (open.empty())
                break;
            // The end of a section: the "]>" of its "]]>" follows.
            t.Parent = open.back();
            open.pop_back();
            t.SetPos(t.Pos() + 2);
        }
    }
    t.Parent = saved;
}

void TDtdSubsetReader::Declaration() {
    THtmlTokenizer& t = FTokenizer;
    if (t.Current() == u'-' && t.At(t.Pos() + 1) == u'-') {
        t.SetPos(t.Pos() + 2);
        t.Comment();
        return;
    }
    const bool element = t.LooksAt("ELEMENT");
    if (element || t.LooksAt("ATTLIST")) {
        // Both keywords have seven letters. The rest up to the '>' is kept as raw text: "<!ATTLIST
        // p align CDATA #IMPLIED>" gives the name "p" and the value "align CDATA #IMPLIED".
        t.SetPos(t.Pos() + 7);
        t.SkipWhiteSpace();
        const QString name = t.ScanDeclarationName();
        t.SkipWhiteSpace();
        const qsizetype start = t.Pos();
        t.SkipTo(u'>');
        const QString value = t.Slice(start, t.Pos());
        if (element)
            t.Parent->appendChild(std::make_unique<TElementType>(&FDocument, name, value));
        else
            t.Parent->appendChild(std::make_unique<TAttList>(&FDocument, name, value));
    } else if (t.LooksAt("ENTITY")) {
        t.SetPos(t.Pos() + 6);
        t.SkipWhiteSpace();
        // The '%' of a parameter entity is dropped, so its node looks like that of a general
        // entity.
        if (t.Current() == u'%') {
            t.SetPos(t.Pos() + 1);
            t.SkipWhiteSpace();
        }
        const QString name = t.ScanDeclarationName();
        t.SkipWhiteSpace();
        const TExternalId id = ReadExternalID();
        // SubType is empty exactly when no keyword was found. An external entity may have more
        // after its literals, such as NDATA, which is skipped; the replacement text of an internal
        // one is read only to get past it.
        if (!id.SubType.isEmpty()) {
            t.SkipTo(u'>');
        } else {
            QString ignored;
            static_cast<void>(ReadQuotedLiteral(ignored));
        }
        t.SkipWhiteSpace();
        if (!t.AtEnd())
            t.SetPos(t.Pos() + 1);
        t.Parent->appendChild(
            std::make_unique<TEntity>(&FDocument, id.PublicId, id.SystemId, QString(), name));
    } else if (t.LooksAt("NOTATION")) {
        t.SetPos(t.Pos() + 8);
        t.SkipWhiteSpace();
        const QString name = t.ScanDeclarationName();
        t.SkipWhiteSpace();
        const TExternalId id = ReadExternalID();
        t.SkipWhiteSpace();
        // Steps over one character, which is the '>' in a well-formed declaration.
        if (!t.AtEnd())
            t.SetPos(t.Pos() + 1);
        t.Parent->appendChild(std::make_unique<TNotation>(&FDocument, id.PublicId, id.SystemId, name));
    }
}
