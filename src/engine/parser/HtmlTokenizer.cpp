/*
 * Turns the text of a page into nodes by walking one position, FPos, from left to right. Run looks
 * at the current character and the raw-text flags, then passes control to one reader per kind of
 * token. Each reader moves FPos past what it consumed and appends its nodes to Parent, while tag
 * names go to the tree builder. The builder in turn reads through the same cursor and sets the
 * flags that Run tests before its next token. Text that arrives in pieces goes through Extend and
 * RunArriving, which resume at the FPos where the last run stopped.
 */
#include "engine/parser/HtmlTokenizer.h"

#include <algorithm>
#include <cstring>

#include "core/tables/EntitiesList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/HtmlTagList.h"
#include "engine/parser/CDATASection.h"
#include "engine/parser/CharacterReferences.h"
#include "engine/parser/Comment.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/DtdSubsetReader.h"
#include "engine/parser/EntityReference.h"
#include "engine/parser/NBSPEntityReference.h"
#include "engine/parser/ProcessingInstruction.h"
#include "engine/parser/TextNode.h"

namespace {

// One past the highest Unicode code point, 0x10FFFF. CharacterReference stops accumulating digits
// once a value reaches it.
constexpr int64_t CodePointLimit = 0x110000;

// Form feed and the no-break space are not in this set, so neither ends a tag name nor counts as
// skippable space.
bool IsWhiteSpace(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsHexDigit(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
bool IsAlnum(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}
// Valid only for characters that IsHexDigit accepts: 'B' becomes 'b' - 'a' + 10 = 11.
int HexValue(char16_t c) {
    if (IsDigit(c))
        return c - u'0';
    return LowerAscii(c) - u'a' + 10;
}

// The node passes into the parent's ownership; the pointer returned is for further filling only
// and must not be deleted.
template <typename T, typename... TArgs> T* Append(TNode* aParent, TArgs&&... aArgs) {
    return static_cast<T*>(aParent->appendChild(std::make_unique<T>(std::forward<TArgs>(aArgs)...)));
}

} // namespace

// The initialisers depend on the order of the members in the class: FText points into FSource and
// FLen measures it, so FSource has to come first. FBuilder comes last, because it receives this
// tokenizer and should find the cursor set up.
THtmlTokenizer::THtmlTokenizer(TDocumentProcessor& aDocument, const QString& aText)
    : Parent(&aDocument), FDocument(aDocument), FSource(aText),
      FText(reinterpret_cast<const char16_t*>(FSource.constData())), FLen(FSource.size()),
      FBuilder(aDocument, *this) {}

// An end beyond the text is cut back to FLen, and an empty or reversed range gives an empty
// string, so callers need not check the end themselves.
QString THtmlTokenizer::Slice(qsizetype aFrom, qsizetype aTo) const {
    if (aTo > FLen)
        aTo = FLen;
    if (aFrom >= aTo)
        return {};
    return FSource.mid(aFrom, aTo - aFrom);
}

bool THtmlTokenizer::LooksAt(const char* aAscii) const {
    return LooksAt(FPos, aAscii);
}

// A text that ends before aAscii does is no match. Only A to Z are folded, so "doctype" matches
// "DOCTYPE".
bool THtmlTokenizer::LooksAt(qsizetype aPos, const char* aAscii) const {
    qsizetype i = aPos;
    for (const char* p = aAscii; *p != '\0'; ++p, ++i) {
        if (i >= FLen || LowerAscii(FText[i]) != LowerAscii(static_cast<char16_t>(*p)))
            return false;
    }
    return true;
}

void THtmlTokenizer::SkipWhiteSpace() {
    while (FPos < FLen && IsWhiteSpace(FText[FPos]))
        ++FPos;
}

void THtmlTokenizer::SkipTo(char16_t aChar) {
    while (FPos < FLen && FText[FPos] != aChar)
        ++FPos;
}

void THtmlTokenizer::SkipPast(char16_t aChar) {
    SkipTo(aChar);
    if (FPos < FLen)
        ++FPos;
}

// With aKeepLast the run stops at FLen - 1 at the latest, so Current() still yields a real
// character after a name that the text cuts off.
template <typename TTake> qsizetype THtmlTokenizer::Skip(TTake aTake, bool aKeepLast) {
    const qsizetype start = FPos;
    const qsizetype limit = aKeepLast ? FLen - 1 : FLen;
    while (FPos < limit && aTake(FText[FPos]))
        ++FPos;
    return start;
}

template <typename TTake> QString THtmlTokenizer::Scan(TTake aTake, bool aKeepLast, bool aLower) {
    const qsizetype start = Skip(aTake, aKeepLast);
    QString name = Slice(start, FPos);
    return aLower ? name.toLower() : name;
}

// Ends at white space, '/' or '>', so "<br/>" yields "br" with the position on the '/'.
QString THtmlTokenizer::ScanTagName() {
    const qsizetype start = Skip([](char16_t c) { return !IsWhiteSpace(c) && c != u'/' && c != u'>'; }, true);
    return TagNameOf(start, FPos);
}

// A page names a few tags thousands of times: the elements of a known tag share one name text, and
// finding it takes no copy of the scanned name.
QString THtmlTokenizer::TagNameOf(qsizetype aFrom, qsizetype aTo) {
    // The view points into a buffer that the next LowerName call overwrites, so whatever is kept
    // or returned has to be a QString of its own.
    const QStringView name = LowerName(aFrom, aTo);
    const THtmlTagList* tags = HtmlTagList();
    // Without a tag list the number becomes Unknown, which lies above Count, so the name takes the
    // path of an unlisted tag. Numbers 1 to 100 index FTagNames directly; slot 0 stays unused.
    const int32_t tag = tags != nullptr ? tags->GetTagByName(name) : HtmlTag::Unknown;
    if (tag < 1 || tag > HtmlTag::Count)
        return name.toString();
    QString& shared = FTagNames[std::size_t(tag)];
    if (shared.isEmpty())
        shared = name.toString();
    return shared;
}

// Names are looked up far more often than kept: a short ASCII name is lower-cased without a copy on
// the heap. Other names are lower-cased as Unicode text.
QStringView THtmlTokenizer::LowerName(qsizetype aFrom, qsizetype aTo) {
    const qsizetype length = aTo - aFrom;
    // A name of up to 32 code units fits the fixed buffer. The ASCII test matters because
    // LowerAscii leaves other letters unchanged, and Unicode lower-casing can alter the length.
    if (length <= qsizetype(FLowerName.size()) &&
        std::all_of(FText + aFrom, FText + aTo, [](char16_t c) { return c < 0x80; })) {
        std::transform(FText + aFrom, FText + aTo, FLowerName.begin(), LowerAscii);
        return {FLowerName.data(), length};
    }
    // Kept in a member because the returned view refers to it; a local string would be gone when
    // the caller reads the view.
    FLowerCopy = Slice(aFrom, aTo).toLower();
    return FLowerCopy;
}

// Stops at '=' as well, unlike a tag name: "href=x" yields "href" with the position on the '='.
QStringView THtmlTokenizer::ScanAttributeName() {
    const qsizetype start =
        Skip([](char16_t c) { return !IsWhiteSpace(c) && c != u'/' && c != u'=' && c != u'>'; }, true);
    return LowerName(start, FPos);
}

QString THtmlTokenizer::ScanDeclarationName() {
    return Scan([](char16_t c) { return !IsWhiteSpace(c) && c != u'/' && c != u'>'; }, false, true);
}

QString THtmlTokenizer::ScanInstructionWord() {
    return Scan([](char16_t c) { return !IsWhiteSpace(c) && c != u'>' && c != u'?'; }, false, false);
}

void THtmlTokenizer::AppendText(qsizetype aFrom, qsizetype aTo) {
    Append<TTextNode>(Parent, &FDocument, TextOf(aFrom, aTo));
}

// Short runs of white space between tags are a large share of a page's text nodes and repeat a few
// texts: the nodes share one copy of each.
QString THtmlTokenizer::TextOf(qsizetype aFrom, qsizetype aTo) {
    // The end is clamped before the characters are tested, since the test reads FText directly and
    // not through Slice.
    aTo = std::min(aTo, FLen);
    if (aTo - aFrom > kShortSpaceLength || aFrom >= aTo ||
        !std::all_of(FText + aFrom, FText + aTo, [](char16_t c) { return IsWhiteSpace(c); }))
        return Slice(aFrom, aTo);
    const QStringView text(FText + aFrom, aTo - aFrom);
    // A linear search is enough, as the list never holds more than 32 texts. Once it is full, a
    // new white-space text simply gets its own copy.
    for (const QString& known : FShortSpaces) {
        if (known == text)
            return known;
    }
    QString made = Slice(aFrom, aTo);
    if (FShortSpaces.size() < kShortSpaceTexts)
        FShortSpaces.push_back(made);
    return made;
}

namespace {

// How near the end of a text that is still arriving a token may end and still be read as it will
// read in the whole text: the scans look a few characters ahead, and the last characters may be
// a character cut in two.
constexpr qsizetype ArrivingMargin = 16;

} // namespace

bool THtmlTokenizer::Extend(const QString& aText) {
    // Everything already read must be unchanged, and so must all but the last 16 characters. With
    // FLen 100 and FPos 40, the first 84 characters are compared. For a text shorter than the
    // margin the second value is negative and FPos decides.
    const qsizetype kept = std::max<qsizetype>(FPos, FLen - ArrivingMargin);
    if (aText.size() < kept || QStringView(aText).first(kept) != QStringView(FSource).first(kept))
        return false;
    FSource = aText;
    // The old pointer belongs to the previous string and must be renewed together with it. FPos
    // stays valid because the text before it was just found equal.
    FText = reinterpret_cast<const char16_t*>(FSource.constData());
    FLen = FSource.size();
    return true;
}

bool THtmlTokenizer::RunArriving() {
    // Tokens that end before the stop end clear of the margin.
    const qsizetype stop = FLen > ArrivingMargin ? FSource.lastIndexOf(u'<', FLen - ArrivingMargin - 1) : -1;
    // With FLen 100 the search for '<' starts at index 83 and goes backwards. If there is none, or
    // it is not beyond FPos, nothing is read and the answer is true, as no tag has failed.
    return stop <= FPos || Run(stop);
}

// The position is tested between tokens only, so a token that starts before aStop may end after
// it. One failing tag makes the result false for good, but the loop itself ends through
// ContinueParsing, the stop or FRanOut.
bool THtmlTokenizer::Run(qsizetype aStop) {
    bool result = true;
    // A stop before the end of the text marks a run over incomplete text; Run() passes FLen and so
    // never sets FRanOut.
    const bool arriving = aStop < FLen;
    if (FPos == 0)
        SkipWhiteSpace();
    while (FPos < aStop && !FRanOut && FDocument.ContinueParsing()) {
        // The raw modes come before the tests for '<' and '&', so markup inside such an element
        // stays text. Each flag is cleared after one read, which leaves the position on the end
        // tag for the next turn of the loop.
        if (ParentIsTEXTAREA) {
            RawText("</textarea");
            ParentIsTEXTAREA = false;
        } else if (ParentIsSCRIPT) {
            ScriptText();
            ParentIsSCRIPT = false;
        } else if (ParentIsPLAINTEXT) {
            AppendText(FPos, FLen);
            FPos = FLen;
            ParentIsPLAINTEXT = false;
        } else if (FText[FPos] == u'<') {
            ++FPos;
            if (FPos >= FLen)
                break;
            switch (FText[FPos]) {
            case u'!':
                ++FPos;
                if (FPos >= FLen)
                    return result;
                MarkupDeclaration();
                break;
            case u'?':
                ProcessingInstruction();
                break;
            case u'/':
                EndTag();
                break;
            default:
                if (!TagOpen())
                    result = false;
                break;
            }
        } else if (FText[FPos] == u'&') {
            // Reached before the STYLE branch, so StyleText is never entered on a '<' or '&' and
            // always moves forward.
            CharacterReference(nullptr);
        } else if (ParentIsSTYLE) {
            StyleText();
        } else {
            TextRun();
        }
        // A token that ended within the last 16 characters may have been cut short by the missing
        // rest, so nothing more is read after it.
        if (arriving && FPos >= FLen - ArrivingMargin)
            FRanOut = true;
    }
    return result;
}

// At answers 0 beyond the text, so a name that ends exactly with the text is no match.
// "</scripts>" does not match "</script" either.
bool THtmlTokenizer::NamedAt(qsizetype aPos, const char* aName) const {
    const auto length = static_cast<qsizetype>(std::strlen(aName));
    const char16_t after = At(aPos + length);
    return LooksAt(aPos, aName) && (IsWhiteSpace(after) || after == u'/' || after == u'>');
}

// The position is left on the '<' of the end tag, which Run then reads as an ordinary end tag. An
// element without content still gets an empty text node.
void THtmlTokenizer::RawText(const char* aEndTag) {
    const qsizetype start = FPos;
    while (FPos < FLen && !(FText[FPos] == u'<' && NamedAt(FPos, aEndTag)))
        ++FPos;
    AppendText(start, FPos);
}

// Old pages hide their scripts from older browsers in a comment, and write script tags from a
// script: inside "<!--" a "<script>" opens a nested script, whose "</script>" does not end this
// one; "-->" leaves the comment again. Without this the rest of such a script shows as text.
void THtmlTokenizer::ScriptText() {
    enum class TState { Plain, InComment, InNestedScript };
    TState state = TState::Plain;
    const qsizetype start = FPos;
    for (; FPos < FLen; ++FPos) {
        const char16_t c = FText[FPos];
        // Looks back at the two characters before '>', and leads to Plain from a nested script
        // too, not just from the comment.
        if (c == u'>' && state != TState::Plain && At(FPos - 1) == u'-' && At(FPos - 2) == u'-') {
            state = TState::Plain;
        } else if (c != u'<') {
            continue;
        } else if (state != TState::InNestedScript && NamedAt(FPos, "</script")) {
            break;
        } else if (state == TState::Plain && LooksAt(FPos, "<!--")) {
            state = TState::InComment;
            // The loop's own increment adds the last step: 3 + 1 passes "<!--", and likewise 6 + 1
            // and 7 + 1 below. In "<!-->" the position lands on the '>', whose two preceding
            // dashes close the comment at once.
            FPos += 3;
        } else if (state == TState::InComment && NamedAt(FPos, "<script")) {
            state = TState::InNestedScript;
            FPos += 6;
        } else if (state == TState::InNestedScript && NamedAt(FPos, "</script")) {
            state = TState::InComment;
            FPos += 7;
        }
    }
    AppendText(start, FPos);
}

void THtmlTokenizer::TextRun() {
    const qsizetype start = FPos;
    while (FPos < FLen && FText[FPos] != u'&' && FText[FPos] != u'<')
        ++FPos;
    AppendText(start, FPos);
}

// A '<' or '&' ends the text only outside quoted strings and comments, so content: "</b>" stays
// whole. Quotes inside a comment, and the other kind of quote inside a string, change no state. A
// string or comment left open takes everything to the end of the text.
void THtmlTokenizer::StyleText() {
    const qsizetype start = FPos;
    bool inDouble = false;
    bool inSingle = false;
    bool inComment = false;
    while (FPos < FLen) {
        const char16_t c = FText[FPos];
        const bool inString = inDouble || inSingle;
        // An escape is a backslash with up to six hex digits and one optional space, or with any
        // single other character. Consuming it whole keeps an escaped quote, \", from opening or
        // closing a string.
        if (c == u'\\' && !inComment) {
            ++FPos;
            int digits = 0;
            while (digits < 6 && FPos < FLen && IsHexDigit(FText[FPos])) {
                ++FPos;
                ++digits;
            }
            if (digits == 0) {
                if (FPos < FLen)
                    ++FPos;
            } else if (FPos < FLen && FText[FPos] == u' ') {
                ++FPos;
            }
        } else if (c == u'"' && !inComment && !inSingle) {
            inDouble = !inDouble;
            ++FPos;
        } else if (c == u'\'' && !inComment && !inDouble) {
            inSingle = !inSingle;
            ++FPos;
        } else if (c == u'/' && At(FPos + 1) == u'*' && !inString && !inComment) {
            inComment = true;
            FPos += 2;
        } else if (c == u'*' && At(FPos + 1) == u'/' && inComment) {
            inComment = false;
            FPos += 2;
        } else if ((c == u'&' || c == u'<') && !inString && !inComment) {
            break;
        } else {
            ++FPos;
        }
    }
    AppendText(start, FPos);
}

// "<!-->" and "<!--->" are whole empty comments, and "--!>" closes as "-->" does: otherwise the
// comment would run on to a later "-->" and take the page's text between with it.
void THtmlTokenizer::Comment() {
    const qsizetype start = FPos;
    if (Current() == u'>' || (Current() == u'-' && At(FPos + 1) == u'>')) {
        Append<TComment>(Parent, &FDocument, QString());
        FPos += Current() == u'>' ? 1 : 2;
        return;
    }
    // The search resumes one character further, not two, so that overlapping dashes are found: in
    // "a--->" the pair at 1 is followed by '-', the pair at 2 by '>', giving the comment "a-".
    for (qsizetype end = FSource.indexOf(QStringLiteral("--"), FPos); end >= 0;
         end = FSource.indexOf(QStringLiteral("--"), end + 1)) {
        const qsizetype close = At(end + 2) == u'>' ? 3 : At(end + 2) == u'!' && At(end + 3) == u'>' ? 4 : 0;
        if (close != 0) {
            Append<TComment>(Parent, &FDocument, Slice(start, end));
            FPos = end + close;
            return;
        }
    }
    // Without a closing mark the rest of the text becomes the comment.
    Append<TComment>(Parent, &FDocument, Slice(start, FLen));
    FPos = FLen;
}

void THtmlTokenizer::MarkupDeclaration() {
    if (At(FPos) == u'-' && At(FPos + 1) == u'-') {
        FPos += 2;
        Comment();
    } else if (LooksAt("DOCTYPE")) {
        DocType();
    } else if (LooksAt("[CDATA[")) {
        FPos += 7;
        // An unclosed section runs to the end of the text; otherwise the 3 steps over "]]>".
        const qsizetype end = FSource.indexOf(QStringLiteral("]]>"), FPos);
        Append<TCDATASection>(Parent, &FDocument, Slice(FPos, end < 0 ? FLen : end));
        FPos = end < 0 ? FLen : end + 3;
    } else {
        // Any other declaration is kept as a comment: "<!foo>" gives one with the text "foo".
        const qsizetype start = FPos;
        SkipTo(u'>');
        Append<TComment>(Parent, &FDocument, Slice(start, FPos));
        if (FPos < FLen)
            ++FPos;
    }
}

void THtmlTokenizer::DocType() {
    FPos += 7;
    SkipWhiteSpace();
    const QString name = ScanDeclarationName();
    SkipWhiteSpace();
    TDtdSubsetReader reader(FDocument, *this);
    const TExternalId id = reader.ReadExternalID();
    SkipWhiteSpace();
    FDocument.AddDocType(std::make_unique<TDocumentType>(&FDocument, name, QString(), id.SubType, id.PublicId,
                                                         id.SystemId, id.HasPublicId, id.HasSystemId));
    // Asks the document for its doctype instead of using the one just handed over; the subset and
    // the mode below go to the node the document answers with.
    TDocumentType* first = FDocument.DocType();
    if (Current() == u'[') {
        reader.ParseInternalSubset(first);
        first->SetHasDocTypeInternalSubset(true);
        SkipWhiteSpace();
    }
    SkipPast(u'>');
    first->SetDocMode();
    FDocument.SetDocModeFlags();
}

void THtmlTokenizer::ProcessingInstruction() {
    ++FPos;
    const QString target = ScanInstructionWord();
    SkipWhiteSpace();
    // Only one word is kept as data: <?xml version="1.0" encoding="x"?> gives the target "xml" and
    // the data version="1.0", and the rest up to '>' is skipped.
    const QString data = ScanInstructionWord();
    SkipPast(u'>');
    Append<TProcessingInstruction>(Parent, &FDocument, target, data);
}

void THtmlTokenizer::EndTag() {
    ++FPos;
    const QString name = ScanTagName();
    if (name == u"br") {
        // An end tag of BR breaks the line as its start tag does.
        static_cast<void>(FBuilder.ProcessStartTag(name));
        return;
    }
    SkipPast(u'>');
    FBuilder.ProcessEndTag(name);
}

bool THtmlTokenizer::TagOpen() {
    // Only a letter starts a tag: "a<3" or "x <= y" is text, not a tag that takes the text after it
    // up to the next '>'. Names in other scripts than Latin keep their tags.
    const char16_t first = Current();
    const bool startsName =
        (first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z') || first >= 0x80;
    const QString name = startsName ? ScanTagName() : QString();
    // The '<' becomes a reference node and the position stays behind it, so "a<3" yields the text
    // "a", the reference "lt" and the text "3". A "<b" that ends the text also comes here, since
    // the name scan never takes the last character.
    if (name.isEmpty()) {
        auto* reference = Append<TEntityReference>(Parent, &FDocument, QStringLiteral("lt"));
        reference->EntRefNumber = u'<';
        Append<TTextNode>(reference, &FDocument, QStringLiteral("<"));
        return true;
    }
    return FBuilder.ProcessStartTag(name);
}

// Works in three steps: read the name or number, resolve it to a code point with -1 for none, then
// write the character or the original spelling. The target is either the attribute's value, which
// grows by appending, or nodes under Parent.
void THtmlTokenizer::CharacterReference(TNode* aAttribute) {
    ++FPos; // the '&'
    QString name;
    int64_t number = -1;
    if (Current() == u'#') {
        ++FPos;
        const bool hex = Current() == u'x' || Current() == u'X';
        if (hex)
            ++FPos;
        const qsizetype start = FPos;
        int64_t value = 0;
        while (FPos < FLen && (hex ? IsHexDigit(FText[FPos]) : IsDigit(FText[FPos]))) {
            // Past the last code point the value only needs to stay invalid.
            if (value < CodePointLimit)
                value = value * (hex ? 16 : 10) + (hex ? HexValue(FText[FPos]) : FText[FPos] - u'0');
            ++FPos;
        }
        if (FPos > start) {
            name = (hex ? QStringLiteral("#x") : QStringLiteral("#")) + Slice(start, FPos);
            number = value;
        }
    } else {
        const qsizetype start = FPos;
        // The whole run of letters and digits is looked up in one piece; no shorter prefix is
        // tried.
        while (FPos < FLen && IsAlnum(FText[FPos]))
            ++FPos;
        name = Slice(start, FPos);
    }
    if (number == -1 && !name.isEmpty()) {
        if (const TEntitiesList* entities = EntitiesList()) {
            const int16_t code = entities->GetTagByName(name);
            // The list holds 16-bit signed codes, so those above 0x7FFF come out negative; the
            // cast restores them, turning -1279 into 64257. A plain widening would keep the minus
            // sign.
            if (code != TEntitiesList::Unknown)
                number = static_cast<uint16_t>(code);
        }
    }
    const bool semicolon = Current() == u';';
    // In a value a name that an '=' follows without ';' is more likely a query's key than a
    // reference ("?a=1&lang=en"): it stays as written.
    if (aAttribute != nullptr && !semicolon && Current() == u'=' && !name.startsWith(u'#'))
        number = -1;
    if (number != -1) {
        if (semicolon)
            ++FPos;
        const QString character = CodePointText(number);
        if (aAttribute != nullptr) {
            aAttribute->SetNodeValue(aAttribute->nodeValue() + character);
            return;
        }
        // The number decides, not the spelling: "&#160;" and "&#xA0;" both become the no-break
        // space node.
        TEntityReference* reference = number == 0xA0 ? Append<TNBSP_EntityReference>(Parent, &FDocument)
                                                     : Append<TEntityReference>(Parent, &FDocument, name);
        reference->EntRefNumber = static_cast<int32_t>(ReferencedCodePoint(number));
        Append<TTextNode>(reference, &FDocument, character);
        return;
    }
    // An unresolved "&foo;" keeps its spelling: in a value it is appended as written, elsewhere it
    // becomes an "amp" reference followed by the text "foo;". With no name, a ';' is left in place
    // for the next read.
    QString rest = name;
    if (!name.isEmpty() && semicolon) {
        rest += u';';
        ++FPos;
    }
    if (aAttribute != nullptr) {
        aAttribute->SetNodeValue(aAttribute->nodeValue() + u'&' + rest);
        return;
    }
    auto* amp = Append<TEntityReference>(Parent, &FDocument, QStringLiteral("amp"));
    amp->EntRefNumber = u'&';
    Append<TTextNode>(amp, &FDocument, QStringLiteral("&"));
    if (!rest.isEmpty())
        Append<TTextNode>(Parent, &FDocument, rest);
}
