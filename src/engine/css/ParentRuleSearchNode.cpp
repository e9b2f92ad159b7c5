#include "engine/css/ParentRuleSearchNode.h"

#include <algorithm>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/CSSValueReaders.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/StyleSheetLoader.h"
#include "engine/css/ValueParsers.h"

namespace {

// The index of the ")" that closes the unquoted url group whose "url(" starts at aIndex (the end
// of the text when it is never closed); -1 when no such group starts there. A brace or a quote in
// the address is no structure of the sheet.
qsizetype UnquotedUrlEnd(QStringView aText, qsizetype aIndex) {
    if ((aText[aIndex].unicode() | 0x20) != u'u' || !StartsTextAscii(aText.sliced(aIndex), u"url("))
        return -1;
    if (aIndex > 0 && (aText[aIndex - 1].isLetterOrNumber() || aText[aIndex - 1] == u'-' ||
                       aText[aIndex - 1] == u'_' || aText[aIndex - 1] == u'\\'))
        return -1;
    const QStringView inner = TrimControl(aText.sliced(aIndex + 4));
    if (inner.startsWith(u'"') || inner.startsWith(u'\''))
        return -1;
    const int32_t close = CSSCharPosFrom(u')', aText, static_cast<int32_t>(aIndex + 5));
    return close > 0 ? close - 1 : aText.size() - 1;
}

// The index just past the block whose "{" is at aOpen: its matching "}" (strings and escapes
// stepped over), or the end of the text for a block never closed.
qsizetype BlockEnd(QStringView aText, qsizetype aOpen) {
    int32_t depth = 0;
    QChar quote;
    for (qsizetype i = aOpen; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c == u'\\') {
            ++i;
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (const qsizetype urlEnd = UnquotedUrlEnd(aText, i); urlEnd >= 0) {
            i = urlEnd;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return i + 1;
        }
    }
    return aText.size();
}

// The first of aChars at or after aFrom outside strings and escapes; -1 when none.
qsizetype FindOutside(QStringView aText, qsizetype aFrom, QStringView aChars) {
    QChar quote;
    for (qsizetype i = aFrom; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c == u'\\') {
            ++i;
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (const qsizetype urlEnd = UnquotedUrlEnd(aText, i); urlEnd >= 0) {
            i = urlEnd;
        } else if (aChars.contains(c)) {
            return i;
        }
    }
    return -1;
}

// The first comma at or after aFrom that ends a selector of a list: outside strings, escapes and
// parentheses, where ":not(.a, .b)" keeps its own; -1 when none.
qsizetype FindSelectorComma(QStringView aText, qsizetype aFrom) {
    int32_t depth = 0;
    for (qsizetype i = aFrom; (i = FindOutside(aText, i, u",()")) >= 0; ++i) {
        if (aText[i] == u'(')
            ++depth;
        else if (aText[i] == u')')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            return i;
    }
    return -1;
}

// A selector into its compounds and the combinator tokens ">" and "+". White space and combinators
// inside an attribute test's brackets or a pseudo-class's parentheses, and the space that ends a
// hexadecimal escape, belong to the compound.
std::vector<QString> SplitSelector(const QString& aSelector) {
    std::vector<QString> tokens;
    if (aSelector.startsWith(u'+') || aSelector.startsWith(u'>'))
        return tokens;
    QString pending;
    QChar quote;
    bool inBrackets = false;
    int32_t parentheses = 0;
    for (qsizetype i = 0; i < aSelector.size(); ++i) {
        const QChar c = aSelector[i];
        if (c == u'\\') {
            const qsizetype length = CSSEscapeLength(aSelector, i);
            pending += QStringView(aSelector).sliced(i, length);
            i += length - 1;
        } else if (!quote.isNull()) {
            pending += c;
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            pending += c;
        } else if (inBrackets || c == u'[') {
            inBrackets = c != u']';
            pending += c;
        } else if (c == u'(' || parentheses > 0) {
            parentheses += c == u'(' ? 1 : c == u')' ? -1 : 0;
            pending += c;
        } else if (c.unicode() <= u' ') {
            if (!pending.isEmpty())
                tokens.push_back(std::exchange(pending, QString()));
        } else if (c == u'+' || c == u'>') {
            tokens.push_back(std::exchange(pending, QString()));
            tokens.emplace_back(c);
        } else {
            pending += c;
        }
    }
    if (!pending.isEmpty())
        tokens.push_back(pending);
    return tokens;
}

std::unique_ptr<TCSSSelectorSet> ParseSelectorSet(const QString& aText, bool aLoose) {
    auto set = std::make_unique<TCSSSelectorSet>();
    bool child = false;
    bool adjacent = false;
    for (const QString& token : SplitSelector(aText)) {
        if (token == u">") {
            child = true;
        } else if (token == u"+") {
            adjacent = true;
        } else if (!token.isEmpty()) {
            auto selector = std::make_unique<TCSSSelector>();
            if (child)
                selector->Status |= SelectorFlag::SEL_CHILD;
            if (adjacent)
                selector->Status |= SelectorFlag::SEL_ADJACENT;
            selector->ParseSelector(token, aLoose);
            set->AddSelector(std::move(selector));
            child = adjacent = false;
        }
    }
    return set;
}

} // namespace

// Reads a sheet's statements in source order, so that rules, "@media" blocks and imports keep the
// order of the text in the tree (which decides ties between equal scores).
class TParentRuleSearchNode::TSheetReader {
public:
    TSheetReader(TParentRuleSearchNode& aNode, TStyleDocument& aDocument, bool aLoadInstantly)
        : FNode(aNode), FDocument(aDocument), FLoadInstantly(aLoadInstantly) {}

    void Read(QStringView aText, const TRuleMedia& aMedia, int32_t aDepth) {
        qsizetype i = 0;
        const qsizetype n = aText.size();
        while (i < n) {
            while (i < n && (aText[i].unicode() <= u' ' || aText[i] == u'}' || aText[i] == u';'))
                ++i;
            if (aText.sliced(i).startsWith(u"<!--")) {
                i += 4;
                continue;
            }
            if (aText.sliced(i).startsWith(u"-->")) {
                i += 3;
                continue;
            }
            if (i >= n)
                break;
            i = aText[i] == u'@' ? AtRule(aText, i, aMedia, aDepth) : Rule(aText, i, aMedia);
        }
    }

private:
    qsizetype AtRule(QStringView aText, qsizetype aAt, const TRuleMedia& aMedia, int32_t aDepth) {
        qsizetype k = aAt + 1;
        while (k < aText.size() && (aText[k].isLetterOrNumber() || aText[k] == u'-'))
            ++k;
        const QString keyword = aText.sliced(aAt + 1, k - aAt - 1).toString().toLower();
        const qsizetype stop = FindOutside(aText, k, u";{");
        if (stop < 0 || aText[stop] == u';') {
            const qsizetype end = stop < 0 ? aText.size() : stop;
            // Imports count only before the sheet's first rule.
            if (keyword == u"import" && !FRulesSeen)
                Import(aText.sliced(aAt, end - aAt).toString(), aMedia);
            return stop < 0 ? aText.size() : stop + 1;
        }
        const qsizetype end = BlockEnd(aText, stop);
        FRulesSeen = true;
        if (keyword == u"media" && aDepth < TStyleDocument::MaxMediaNesting) {
            const TRuleMedia media = FDocument.ReadMedia(aText.sliced(k, stop - k).toString(), aMedia);
            const qsizetype innerEnd = end > stop + 1 && aText[end - 1] == u'}' ? end - 1 : end;
            Read(aText.sliced(stop + 1, innerEnd - stop - 1), media, aDepth + 1);
        }
        // Any other block ("@font-face", "@page" ...) holds nothing the engine applies.
        return end;
    }

    void Import(const QString& aStatement, const TRuleMedia& aMedia) {
        const QString s = aStatement.mid(7); // after "@import"
        QString address;
        QString media;
        const qsizetype u = s.indexOf(u"url(", 0, Qt::CaseInsensitive);
        if (u >= 0) {
            const qsizetype r = s.indexOf(u')', u);
            if (r < 0)
                return;
            QString value = s.mid(u, r - u + 1);
            uint8_t kind = 0;
            ParseCSSImageValue(value, address, kind);
            if (kind != 2)
                return;
            media = s.mid(r + 1);
        } else {
            const qsizetype q = std::max(s.lastIndexOf(u'"'), s.lastIndexOf(u'\''));
            if (q >= 0) {
                address = RemoveQuotes(s.left(q + 1).trimmed());
                media = s.mid(q + 1);
            } else {
                address = RemoveQuotes(s.trimmed());
            }
        }
        TParentRuleSearchNode* child = FNode.AddImport();
        const TRuleMedia combined = FDocument.ReadMedia(media, aMedia);
        child->FMediaType = combined.Types;
        child->FMediaCondition = combined.Condition;
        if (child->ImportStyleText(FDocument, address, FLoadInstantly))
            FDocument.CanChangeCodePage = false;
    }

    qsizetype Rule(QStringView aText, qsizetype aStart, const TRuleMedia& aMedia) {
        FRulesSeen = true;
        const qsizetype open = FindOutside(aText, aStart, u"{");
        if (open < 0)
            return aText.size();
        const qsizetype end = BlockEnd(aText, open);
        const qsizetype innerEnd = end > open + 1 && aText[end - 1] == u'}' ? end - 1 : end;
        ParseRule(aText.sliced(aStart, open - aStart).toString().trimmed(),
                  aText.sliced(open + 1, innerEnd - open - 1).toString().trimmed(), aMedia);
        return end;
    }

    void ParseRule(const QString& aSelectors, const QString& aDeclarations, const TRuleMedia& aMedia) {
        if (aSelectors.isEmpty() || aDeclarations.isEmpty() || aSelectors.endsWith(u','))
            return;
        if (!FDocument.TakeRule())
            return;
        auto leaf = std::make_unique<TLeafRuleSearchNode>(aMedia.Types);
        qsizetype from = 0;
        while (from <= aSelectors.size()) {
            qsizetype comma = FindSelectorComma(aSelectors, from);
            if (comma < 0)
                comma = aSelectors.size();
            const QString text = aSelectors.mid(from, comma - from).trimmed();
            // One invalid selector of a list drops the whole rule, as browsers do.
            if (text.isEmpty())
                return;
            if (!text.startsWith(u'@')) {
                std::unique_ptr<TCSSSelectorSet> set = ParseSelectorSet(text, FDocument.IsDocModeLoose());
                if (std::any_of(
                        set->SelectorList.begin(), set->SelectorList.end(),
                        [](const auto& aCompound) { return aCompound->Has(SelectorFlag::SEL_INVALID); }))
                    return;
                leaf->Rule->SelectorSetList.push_back(std::move(set));
            }
            from = comma + 1;
        }
        leaf->Rule->FMediaCondition = aMedia.Condition;
        leaf->Rule->Properties.ReadProperties(aDeclarations, FNode.URI(), 0, FDocument.Owner());
        FNode.AddChild(std::move(leaf));
    }

    TParentRuleSearchNode& FNode;
    TStyleDocument& FDocument;
    bool FLoadInstantly;
    bool FRulesSeen = false;
};

TParentRuleSearchNode::TParentRuleSearchNode(TParentRuleSearchNode* aParentRule)
    : FParentRule(aParentRule), FLevel(aParentRule != nullptr ? aParentRule->FLevel + 1 : 0) {}

const TURI* TParentRuleSearchNode::URI() const {
    return FHasSheet ? &FSheetURI : nullptr;
}

void TParentRuleSearchNode::SetSheetURI(const TURI& aURI) {
    FSheetURI = aURI;
    FHasSheet = true;
}

int32_t TParentRuleSearchNode::AddChild(std::unique_ptr<TRuleSearchNode> aNode) {
    aNode->FRuleIndex = static_cast<int32_t>(FChildren.size());
    if (aNode->IsParent())
        FChildSheets.push_back(static_cast<const TParentRuleSearchNode*>(aNode.get()));
    FChildren.push_back(std::move(aNode));
    return FChildren.back()->FRuleIndex;
}

TParentRuleSearchNode* TParentRuleSearchNode::AddStyle() {
    auto node = std::make_unique<TStyleRuleSearchNode>(this);
    TParentRuleSearchNode* result = node.get();
    AddChild(std::move(node));
    return result;
}

TParentRuleSearchNode* TParentRuleSearchNode::AddLink() {
    auto node = std::make_unique<TLinkRuleSearchNode>(this);
    TParentRuleSearchNode* result = node.get();
    AddChild(std::move(node));
    return result;
}

TParentRuleSearchNode* TParentRuleSearchNode::AddImport() {
    auto node = std::make_unique<TImportRuleSearchNode>(this);
    TParentRuleSearchNode* result = node.get();
    AddChild(std::move(node));
    return result;
}

bool TParentRuleSearchNode::ParseStyleText(TStyleDocument& aDocument, const QString& StyleText,
                                           int32_t aMediaType, bool aLoadInstantly) {
    const QString text = StyleText.left(TStyleDocument::MaxSheetChars).trimmed();
    if (text.isEmpty())
        return false;
    TSheetReader(*this, aDocument, aLoadInstantly).Read(text, {aMediaType, FMediaCondition}, 0);
    return true;
}

bool TParentRuleSearchNode::HasAncestorURIHash(uint64_t aHash) const {
    for (const TParentRuleSearchNode* node = FParentRule; node != nullptr; node = node->FParentRule)
        if (node->URI_hash() == aHash)
            return true;
    return false;
}

bool TParentRuleSearchNode::ImportStyleText(TStyleDocument& aDocument, const QString& aURI,
                                            bool aLoadInstantly) {
    const QString trimmed = aURI.trimmed();
    if (trimmed.isEmpty() || FHasSheet || FLevel > aDocument.MaxCSSImportLevel)
        return false;
    TURI address;
    address.SetURI(trimmed);
    address.MergeBaseURI(FParentRule != nullptr ? FParentRule->URI() : nullptr);
    if (HasAncestorURIHash(address.Hash()) || !aDocument.TakeSheet())
        return false;
    SetSheetURI(address);
    if (aLoadInstantly)
        Load(aDocument);
    else
        aDocument.AddURIStyle(address.URI(), this);
    return true;
}

void TParentRuleSearchNode::LoadPendingStyle(TStyleDocument& aDocument, const QString& aURI) {
    if (FResourceID != 0)
        return;
    TURI address;
    address.SetURI(aURI);
    SetSheetURI(address);
    Load(aDocument);
}

void TParentRuleSearchNode::Load(TStyleDocument& aDocument) {
    if (aDocument.Loader == nullptr)
        return;
    const TURI* referer = FParentRule != nullptr ? FParentRule->URI() : nullptr;
    const TStyleSheetAnswer answer =
        aDocument.Loader->LoadStyle(FSheetURI, referer != nullptr ? *referer : FSheetURI);
    if (answer.State == TStyleSheetAnswer::TState::Refused)
        return;
    FResourceID = answer.ResourceID;
    if (answer.State == TStyleSheetAnswer::TState::Ready)
        ReadAnswer(aDocument, answer, true);
}

void TParentRuleSearchNode::ReadAnswer(TStyleDocument& aDocument, const TStyleSheetAnswer& aAnswer,
                                       bool aLoadInstantly) {
    if (FStatus != Idle)
        return;
    if (!aAnswer.FinalURI.isEmpty()) {
        TURI final;
        final.SetURI(aAnswer.FinalURI);
        SetSheetURI(final);
    }
    // A standards-mode page takes only what the server calls a style sheet.
    const QString type = aAnswer.ContentType.section(u';', 0, 0).trimmed();
    if (!aDocument.IsDocModeLoose() && !type.isEmpty() && type.compare(u"text/css", Qt::CaseInsensitive) != 0)
        return;
    ProcessStyleText(aDocument, aAnswer.Text, aLoadInstantly);
}

void TParentRuleSearchNode::ProcessStyleText(TStyleDocument& aDocument, const QString& aText,
                                             bool aLoadInstantly) {
    FStatus = Processing;
    const QString text = StripCSSComments(aText.left(TStyleDocument::MaxSheetChars));
    FStatus = ParseStyleText(aDocument, text, FMediaType, aLoadInstantly) ? Ok : Error;
}
