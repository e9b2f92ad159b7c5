/*
 * A control word acts in two passes over the tree. Process runs first, in source order: formatting
 * words change the running TProcessingInfo, words about the whole document go to the owner
 * document, and words that produce output keep a copy of the formatting at their place.
 * ConvertToHTML then hands the output words to the writer, and AsHTMLString relies on the stored
 * copy for \par. AsRTFString is separate from both and writes the word back as RTF.
 */
#include "compose/rtf/RTFContolWord.h"

#include <algorithm>
#include <array>

#include "compose/rtf/RTFControlWordList.h"
#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFGroup.h"
#include "compose/rtf/RTFHTMLWriter.h"
#include "compose/rtf/RTFTags.h"

namespace {

struct TCharsetCodePage {
    int32_t Charset;
    int32_t CodePage;
};

// \fcharset values and the code pages their text is written in; the symbol charset (2) and values
// not listed leave the code page as it was.
constexpr std::array<TCharsetCodePage, 30> kCharsetCodePages {{
    {0, 1252},   {1, 0},      {77, 10000}, {78, 10001}, {79, 10003}, {80, 10008}, {81, 10002}, {83, 10005},
    {84, 10004}, {85, 10006}, {86, 10081}, {87, 10021}, {88, 10029}, {89, 10007}, {128, 932},  {129, 949},
    {130, 1361}, {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {254, 437},  {255, 850},
}};

// Charset 204 gives 1251. Charset 1 is listed with 0, meaning no code page given, so it clears an
// earlier choice, whereas an unlisted charset keeps aCurrent.
int32_t CodePageOfCharset(int32_t aCharset, int32_t aCurrent) {
    const auto found =
        std::find_if(kCharsetCodePages.begin(), kCharsetCodePages.end(),
                     [aCharset](const TCharsetCodePage& row) { return row.Charset == aCharset; });
    return found == kCharsetCodePages.end() ? aCurrent : found->CodePage;
}

// Pads to four digits: U+00E9 becomes &#x00E9;. Only the digits are put in upper case, not the x.
QString HexReference(char16_t aCode) {
    return QStringLiteral("&#x") + QString::number(aCode, 16).toUpper().rightJustified(4, u'0') + u';';
}

} // namespace

QString TRTFContolWord::Name() const {
    return TRTFControlWordList().GetNameByTag(FTag);
}

void TRTFContolWord::AssignParameter(int32_t aValue) {
    FParameter = aValue;
    if (FTag == RTFTag::Uc && ParentNode() != nullptr) {
        ParentNode()->SetUnicodeCount(aValue);
    }
}

QString TRTFContolWord::ParameterText() const {
    return HasParameter() ? QString::number(FParameter) : QString();
}

QString TRTFContolWord::AsRTFString() const {
    QString result = u'\\' + Name() + ParameterText();
    // In RTF a space right after a control word is its delimiter and not text, so it is written
    // back as part of the word.
    if (FSpaceDel) {
        result += u' ';
    }
    return result;
}

char16_t TRTFContolWord::Character() const {
    switch (FTag) {
    case RTFTag::Bullet:
        return u'\u2022';
    case RTFTag::Emdash:
        return u'\u2014';
    case RTFTag::Endash:
        return u'\u2013';
    case RTFTag::Lquote:
        return u'\u2018';
    case RTFTag::Rquote:
        return u'\u2019';
    case RTFTag::Ldblquote:
        return u'\u201C';
    case RTFTag::Rdblquote:
        return u'\u201D';
    case RTFTag::Tab:
        return u' ';
    case RTFTag::U:
        // The code unit of N modulo 65536: \u-4064 is U+F020.
        return char16_t(uint16_t(FParameter));
    default:
        return 0;
    }
}

QString TRTFContolWord::RawText() const {
    if (FTag == RTFTag::U) {
        return QString(QChar(Character())); // \u0 stands for the character 0
    }
    const char16_t c = Character();
    return c == 0 ? QString() : QString(QChar(c));
}

QString TRTFContolWord::AsHTMLString() const {
    switch (FTag) {
    case RTFTag::Bullet:
        return QStringLiteral("&bull;");
    case RTFTag::Emdash:
        return QStringLiteral("&mdash;");
    case RTFTag::Endash:
        return QStringLiteral("&ndash;");
    case RTFTag::Lquote:
        return QStringLiteral("&lsquo;");
    case RTFTag::Rquote:
        return QStringLiteral("&rsquo;");
    case RTFTag::Ldblquote:
        return QStringLiteral("&ldquo;");
    case RTFTag::Rdblquote:
        return QStringLiteral("&rdquo;");
    case RTFTag::Tab:
        return QStringLiteral(" ");
    case RTFTag::U:
        return HexReference(Character());
    case RTFTag::Line:
    case RTFTag::Page:
    case RTFTag::Sect:
        return QStringLiteral("<br>");
    case RTFTag::Par:
        // A paragraph in a numbering (level 10, 11 or 12) gets no break of its own. The level
        // comes from the copy that Process stored at this word, not from the state at the end of
        // the walk.
        return ProcessingInfo().pn_Level != 0 ? QString() : QStringLiteral("<br>");
    default:
        return {};
    }
}

// Looks at the direct parent alone: a word in a group nested inside the numbering group does not
// count.
bool TRTFContolWord::InsideNumberingGroup() const {
    return ParentNode() != nullptr && ParentNode()->IsParagraghNumbering();
}

void TRTFContolWord::ProcessDocumentWord() {
    TRTFDocument* document = OwnerDocument();
    if (document == nullptr) {
        return;
    }
    // \ansicpg passes its own parameter as the code page, so \ansicpg1251 gives 1251; the other
    // four character set words have fixed ones.
    switch (FTag) {
    case RTFTag::Ansi:
        document->SetCharset(0, 1252);
        break;
    case RTFTag::Ansicpg:
        document->SetCharset(4, FParameter);
        break;
    case RTFTag::Mac:
        document->SetCharset(1, 10000);
        break;
    case RTFTag::Pc:
        document->SetCharset(2, 437);
        break;
    case RTFTag::Pca:
        document->SetCharset(3, 850);
        break;
    case RTFTag::Deff:
        document->SetDefFontIdx(FParameter);
        break;
    case RTFTag::Deflang:
        document->SetDefLanguage(FParameter);
        break;
    case RTFTag::Deftab:
        document->SetDefTabWidth(FParameter);
        break;
    case RTFTag::Rtf:
        document->SetVersion(FParameter);
        break;
    default:
        break;
    }
}

// aProcessingInfo is shared by the whole walk, so a change made here holds for the nodes after
// this one. Changing it does not alter copies that earlier nodes have stored.
void TRTFContolWord::Process(TProcessingInfo& aProcessingInfo) {
    TProcessingInfo& info = aProcessingInfo;
    switch (FTag) {
    case RTFTag::Bullet:
    case RTFTag::Emdash:
    case RTFTag::Endash:
    case RTFTag::Ldblquote:
    case RTFTag::Lquote:
    case RTFTag::Rdblquote:
    case RTFTag::Rquote:
    case RTFTag::Tab:
    case RTFTag::U:
        ProcessText(info);
        break;
    case RTFTag::Ansi:
    case RTFTag::Ansicpg:
    case RTFTag::Mac:
    case RTFTag::Pc:
    case RTFTag::Pca:
    case RTFTag::Deflang:
    case RTFTag::Deftab:
    case RTFTag::Rtf:
        ProcessDocumentWord();
        break;
    case RTFTag::Deff:
        // Text before any \f is in the default font and so in its character set.
        ProcessDocumentWord();
        // Inside the font table FontIndex is left alone, because \f writes the same field there.
        if (!info.SetFontInfo) {
            info.FontIndex = FParameter;
        }
        break;
    case RTFTag::B:
        info.Bold = IsOn();
        break;
    case RTFTag::I:
        info.Italic = IsOn();
        break;
    case RTFTag::Ul:
        info.Underline = IsOn();
        break;
    case RTFTag::Ulnone:
        info.Underline = false;
        break;
    case RTFTag::Strike:
        info.Strike = IsOn();
        break;
    case RTFTag::Red:
    case RTFTag::Green:
    case RTFTag::Blue:
        // Components count inside the colour table only. ColorGiven tells \red0\green0\blue0,
        // which is black, from an entry without components, which is the automatic colour.
        if (info.SetColorInfo) {
            int32_t& component = FTag == RTFTag::Red     ? info.ColorRed
                                 : FTag == RTFTag::Green ? info.ColorGreen
                                                         : info.ColorBlue;
            component = FParameter;
            info.ColorGiven = true;
        }
        break;
    case RTFTag::Cb:
    case RTFTag::Chcbpat:
    case RTFTag::Highlight:
        // The three background words share one field, so the last one met wins; without a
        // parameter the colour goes back to position 0.
        info.BackgroundColor = HasParameter() ? FParameter : 0;
        break;
    case RTFTag::Intbl:
        info.InTable = true;
        break;
    case RTFTag::Cell:
    case RTFTag::Row:
    case RTFTag::Chftn:
    case RTFTag::Line:
    case RTFTag::Page:
    case RTFTag::Sect:
        // These words produce output and so keep the formatting in force here, but not inside an
        // ignorable group.
        if (!info.Ignore) {
            StoreProcessingInfo(info);
        }
        break;
    case RTFTag::Cf:
        info.ForegroundColor = FParameter;
        break;
    case RTFTag::F:
        info.FontIndex = FParameter;
        break;
    case RTFTag::Fnil:
        info.FontFamily = 0;
        break;
    case RTFTag::Froman:
        info.FontFamily = 1;
        break;
    case RTFTag::Fswiss:
        info.FontFamily = 2;
        break;
    case RTFTag::Fmodern:
        info.FontFamily = 3;
        break;
    case RTFTag::Fscript:
        info.FontFamily = 4;
        break;
    case RTFTag::Fdecor:
        info.FontFamily = 5;
        break;
    case RTFTag::Ftech:
        info.FontFamily = 6;
        break;
    case RTFTag::Fbidi:
        info.FontFamily = 7;
        break;
    case RTFTag::Fcharset:
        info.CodePage = CodePageOfCharset(FParameter, info.CodePage);
        break;
    case RTFTag::Fs:
        info.FontSize = FParameter;
        // A negative default means that none is set yet, so the first \fs of the walk supplies it:
        // with \fs20 and later \fs24 the default is 20 half-points, or 10 points.
        if (OwnerDocument() != nullptr && OwnerDocument()->DefFontSize() < 0) {
            OwnerDocument()->SetDefFontSize(FParameter);
        }
        break;
    case RTFTag::Fi:
        info.FirstLineIndent = FParameter;
        break;
    case RTFTag::Li:
        info.LeftIndent = FParameter;
        break;
    case RTFTag::Ri:
        info.RightIndent = FParameter;
        break;
    case RTFTag::Lang:
        info.Language = FParameter;
        break;
    case RTFTag::Qc:
        info.Align = 3;
        break;
    case RTFTag::Qj:
        info.Align = 2;
        break;
    case RTFTag::Ql:
        info.Align = 0;
        break;
    case RTFTag::Qr:
        info.Align = 1;
        break;
    case RTFTag::Pnlvlbody:
    case RTFTag::Pnlvlblt:
    case RTFTag::Pnlvlcont:
        // Outside a numbering group these words change nothing. A level other than 0 makes each
        // later \par count as a list item.
        if (InsideNumberingGroup()) {
            info.pn_Level = FTag == RTFTag::Pnlvlbody ? 10 : FTag == RTFTag::Pnlvlblt ? 11 : 12;
        }
        break;
    case RTFTag::Pnqc:
    case RTFTag::Pnql:
    case RTFTag::Pnqr:
        if (InsideNumberingGroup()) {
            info.pn_Align = FTag == RTFTag::Pnqc ? 3 : FTag == RTFTag::Pnql ? 0 : 1;
        }
        break;
    case RTFTag::Par:
        // The count goes up before the copy is stored, so a \par carries the number of its own
        // item. Starting from -1, the first three paragraphs of a list get 0, 1 and 2.
        if (info.pn_Level != 0) {
            ++info.pn_ListItem;
        }
        StoreProcessingInfo(info);
        break;
    case RTFTag::Pard:
        // The defaults belong to the document, so it does the reset, here for paragraph properties
        // and under \plain for character properties. A word without a document leaves the state as
        // it is.
        if (OwnerDocument() != nullptr) {
            OwnerDocument()->SetDefaultParagraphProperties(info);
        }
        break;
    case RTFTag::Plain:
        if (OwnerDocument() != nullptr) {
            OwnerDocument()->SetDefaultCharacterProperties(info);
        }
        break;
    default:
        break;
    }
}

// Words such as \b or \fs end in the default case: their effect is already in the copies stored by
// the nodes after them. \pard is the one formatting word that is passed on to the writer.
void TRTFContolWord::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    switch (FTag) {
    case RTFTag::Bullet:
    case RTFTag::Emdash:
    case RTFTag::Endash:
    case RTFTag::Ldblquote:
    case RTFTag::Lquote:
    case RTFTag::Rdblquote:
    case RTFTag::Rquote:
    case RTFTag::Tab:
        aWriter.AppendControlWord(*this, AsHTMLString());
        break;
    case RTFTag::Pard:
        aWriter.AppendParagraphReset(*this);
        break;
    case RTFTag::U:
        aWriter.AppendUnicodeWord(*this);
        break;
    case RTFTag::Par:
    case RTFTag::Line:
    case RTFTag::Page:
    case RTFTag::Sect:
        aWriter.AppendBreak(*this, AsHTMLString());
        break;
    case RTFTag::Cell:
        aWriter.EndCell(*this);
        break;
    case RTFTag::Row:
        aWriter.EndRow();
        break;
    case RTFTag::Chftn:
        aWriter.AppendFootnoteMark(*this);
        break;
    default:
        break;
    }
}
