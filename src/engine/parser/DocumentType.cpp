/*
 * Classifies a DOCTYPE and chooses the layout mode it asks for. The constructor stores the
 * identifiers and turns the root name and the keyword into codes; SetDocMode later weighs the
 * flags, the keyword code and the public identifier in a fixed order, with a table of identifiers
 * that mean quirks. Identifiers are compared whole and without regard to ASCII case. The
 * internal-subset mark has to be set before SetDocMode runs, because it overrides everything else.
 */
#include "engine/parser/DocumentType.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/parser/DocumentMode.h"

namespace {

// Equal when equal but for the case of the ASCII letters.
bool SameAscii(const QString& aText, std::string_view aLatin1) {
    // Equal lengths are required first, which also keeps the index within both texts.
    if (aText.size() != static_cast<qsizetype>(aLatin1.size()))
        return false;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        char16_t a = aText.at(i).unicode();
        // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended to
        // 0xFFxx.
        char16_t b = static_cast<unsigned char>(aLatin1[static_cast<std::size_t>(i)]);
        // Only A to Z are folded, by adding 32 ('A' 65 to 'a' 97); other characters must match
        // exactly.
        if (a >= u'A' && a <= u'Z')
            a = static_cast<char16_t>(a + 32);
        if (b >= u'A' && b <= u'Z')
            b = static_cast<char16_t>(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

// SetDocMode looks these up with or without a system identifier. An entry matches only as a whole,
// so another language code at the end of an identifier is not covered. The array size must equal
// the number of entries: unfilled places would be empty texts, and these would match an empty
// public identifier and turn it to quirks.
constexpr std::array<std::string_view, 70> QuirksPublicIds = {
    "-//W3C//DTD HTML 4.0 Transitional//EN",
    "-//W3C//DTD HTML 4.0 Frameset//EN",
    "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//EN",
    "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//EN",
    "-//IETF//DTD HTML//EN//3.0",
    "-//W3O//DTD W3 HTML 3.0//EN//",
    "-//W3O//DTD W3 HTML 3.0//EN",
    "-//W3C//DTD HTML 3 1995-03-24//EN",
    "-//IETF//DTD HTML 3.0//EN",
    "-//IETF//DTD HTML 3.0//EN//",
    "-//IETF//DTD HTML 3//EN",
    "-//IETF//DTD HTML Level 3//EN",
    "-//IETF//DTD HTML Level 3//EN//3.0",
    "-//IETF//DTD HTML 3.2//EN",
    "-//AS//DTD HTML 3.0 asWedit + extensions//EN",
    "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//EN",
    "-//IETF//DTD HTML Strict//EN//3.0",
    "-//W3O//DTD W3 HTML Strict 3.0//EN//",
    "-//IETF//DTD HTML Strict Level 3//EN",
    "-//IETF//DTD HTML Strict Level 3//EN//3.0",
    "HTML",
    "-//IETF//DTD HTML//EN",
    "-//IETF//DTD HTML//EN//2.0",
    "-//IETF//DTD HTML 2.0//EN",
    "-//IETF//DTD HTML Level 2//EN",
    "-//IETF//DTD HTML Level 2//EN//2.0",
    "-//IETF//DTD HTML 2.0 Level 2//EN",
    "-//IETF//DTD HTML Level 1//EN",
    "-//IETF//DTD HTML Level 1//EN//2.0",
    "-//IETF//DTD HTML 2.0 Level 1//EN",
    "-//IETF//DTD HTML Level 0//EN",
    "-//IETF//DTD HTML Level 0//EN//2.0",
    "-//IETF//DTD HTML Strict//EN",
    "-//IETF//DTD HTML Strict//EN//2.0",
    "-//IETF//DTD HTML Strict Level 2//EN",
    "-//IETF//DTD HTML Strict Level 2//EN//2.0",
    "-//IETF//DTD HTML 2.0 Strict//EN",
    "-//IETF//DTD HTML 2.0 Strict Level 2//EN",
    "-//IETF//DTD HTML Strict Level 1//EN",
    "-//IETF//DTD HTML Strict Level 1//EN//2.0",
    "-//IETF//DTD HTML 2.0 Strict Level 1//EN",
    "-//IETF//DTD HTML Strict Level 0//EN",
    "-//IETF//DTD HTML Strict Level 0//EN//2.0",
    "-//WebTechs//DTD Mozilla HTML//EN",
    "-//WebTechs//DTD Mozilla HTML 2.0//EN",
    "-//Netscape Comm. Corp.//DTD HTML//EN",
    "-//Netscape Comm. Corp.//DTD Strict HTML//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 Tables//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 Tables//EN",
    "-//Sun Microsystems Corp.//DTD HotJava HTML//EN",
    "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//EN",
    "-//IETF//DTD HTML 2.1E//EN",
    "-//O'Reilly and Associates//DTD HTML Extended 1.0//EN",
    "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//EN",
    "-//O'Reilly and Associates//DTD HTML 2.0//EN",
    "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//EN",
    "-//Spyglass//DTD HTML 2.0 Extended//EN",
    "+//Silmaril//DTD HTML Pro v0r11 19970101//EN",
    "-//W3C//DTD HTML Experimental 19960712//EN",
    "-//W3C//DTD HTML 3.2//EN",
    "-//W3C//DTD HTML 3.2 Final//EN",
    "-//W3C//DTD HTML 3.2 Draft//EN",
    "-//W3C//DTD HTML Experimental 970421//EN",
    "-//W3C//DTD HTML 3.2S Draft//EN",
    "-//W3C//DTD W3 HTML//EN",
    "-//Metrius//DTD Metrius Presentational//EN",
};

// The root name has no part in the mode: SetDocMode does not read this code, so a bare DOCTYPE for
// "svg" is as strict as one for "html".
uint8_t RootCode(const QString& aName) {
    if (aName.isEmpty())
        return TDocumentType::RootNone;
    if (SameAscii(aName, "HTML"))
        return TDocumentType::RootHtml;
    if (SameAscii(aName, "MATH"))
        return TDocumentType::RootMath;
    if (SameAscii(aName, "SVG"))
        return TDocumentType::RootSvg;
    return TDocumentType::RootOther;
}

// An absent keyword and an unknown one must stay apart, since only SubTypeOther leads to quirks in
// SetDocMode.
uint8_t SubTypeCode(const QString& aKeyword) {
    if (aKeyword.isEmpty())
        return TDocumentType::SubTypeNone;
    if (SameAscii(aKeyword, "PUBLIC"))
        return TDocumentType::SubTypePublic;
    if (SameAscii(aKeyword, "SYSTEM"))
        return TDocumentType::SubTypeSystem;
    return TDocumentType::SubTypeOther;
}

} // namespace

// The mode is not decided here. Until SetDocMode is called, DocMode() returns 0, which equals
// DocumentMode::Almost.
TDocumentType::TDocumentType(TNode* aOwnerDocument, const QString& aName, const QString& aRootElement,
                             const QString& aSubType, const QString& aPublicId, const QString& aSystemId,
                             bool aHasPublicID, bool aHasSystemID)
    : TNode(aOwnerDocument, aName), FRootElement(aRootElement), FSubType(aSubType), FPublicID(aPublicId),
      FSystemID(aSystemId), FRootElementint(RootCode(aRootElement)), FSubTypeint(SubTypeCode(aSubType)),
      FHasPublicID(aHasPublicID), FHasSystemID(aHasSystemID) {
    SetNodeType(NodeType::DocumentType);
}

// The first test that holds decides, so the order matters. A bare "<!DOCTYPE html>" has no keyword
// and no public identifier and ends at the strict branch for a missing public identifier, while an
// unknown keyword in the same place is caught one test earlier and gives quirks.
void TDocumentType::SetDocMode() {
    const auto is = [this](std::string_view aId) { return SameAscii(FPublicID, aId); };
    // These two identifiers depend on the system identifier: with one they give almost standards,
    // without one quirks. That is why they are not in the table.
    const bool html401Loose =
        is("-//W3C//DTD HTML 4.01 Transitional//EN") || is("-//W3C//DTD HTML 4.01 Frameset//EN");
    // The flags are tested beside the text because a public identifier can hold a literal left
    // from an earlier declaration while its flag is false. The XHTML 1.0 pair needs no system
    // identifier. The table is searched only once a public identifier is known to be present, and
    // one that is not listed, such as "-//W3C//DTD HTML 4.01//EN", ends as strict.
    if (FHasDocTypeInternalSubset)
        FDocMode = DocumentMode::Strict;
    else if (FHasPublicID &&
             (is("-//W3C//DTD XHTML 1.0 Transitional//EN") || is("-//W3C//DTD XHTML 1.0 Frameset//EN")))
        FDocMode = DocumentMode::Almost;
    else if (FHasPublicID && FHasSystemID && html401Loose)
        FDocMode = DocumentMode::Almost;
    else if (FSubTypeint == SubTypeOther)
        FDocMode = DocumentMode::Loose;
    else if (!FHasPublicID)
        FDocMode = DocumentMode::Strict;
    else if (!FHasSystemID && html401Loose)
        FDocMode = DocumentMode::Loose;
    else if (std::any_of(QuirksPublicIds.begin(), QuirksPublicIds.end(), is))
        FDocMode = DocumentMode::Loose;
    else
        FDocMode = DocumentMode::Strict;
}
