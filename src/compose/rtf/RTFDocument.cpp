/*
 * Holds an RTF text as a tree and turns it into HTML. A parse fills the tree and the text pools,
 * ProcessDoc then works out the formatting and collects the font and colour tables, and
 * ConvertedHTML reads both, so the calls must come in that order. HTML asked for before the walk
 * would find empty tables and fall back to the default size. Nodes refer to pooled text by slice
 * and to formatting by index, which ties them to this document.
 */
#include "compose/rtf/RTFDocument.h"

#include <algorithm>

#include <QHashFunctions>

#include "compose/rtf/RTFHTMLWriter.h"
#include "compose/rtf/RTFTokenizer.h"

namespace {

// The body's font name inside a double-quoted CSS string.
QString CSSStringContent(const QString& aName) {
    QString escaped = aName;
    // Backslashes go first, or the one added before a quote would be doubled in turn: a"b has to
    // become a\"b, while a\\"b would end the CSS string early.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return escaped;
}

// A text without any \fs is in RTF's default size, 12 points.
constexpr int32_t kRTFDefaultHalfPoints = 24;

} // namespace

// The root has no owner to name; nodes made by CreateNode get this document as theirs.
TRTFDocument::TRTFDocument() : TRTFGroup(nullptr) {}

// The arena frees the nodes at once, whatever the depth of the tree.
TRTFDocument::~TRTFDocument() = default;

// Returns the index of an equal stored record, or stores a new one. Indices stay valid because
// records are only appended. The hash merely picks a bucket: a field it leaves out can make a
// bucket longer but cannot cause a wrong match, since equality decides.
int32_t TRTFDocument::InternProcessingInfo(const TProcessingInfo& aProcessingInfo) {
    // Runs of text one after the other mostly share their formatting.
    if (!FStoredInfos.empty() && FStoredInfos.back() == aProcessingInfo) {
        return int32_t(FStoredInfos.size() - 1);
    }
    const TProcessingInfo& i = aProcessingInfo;
    size_t hash = qHash(i.FontName) ^ (qHash(i.pn_Text) << 1);
    // The switches take one bit each, so bold with strike gives 1 + 8 = 9; the shifts bind tighter
    // than the ors.
    for (const int32_t value :
         {i.pn_Level, i.pn_ListItem, i.pn_FontIndex, i.pn_Align, i.FontIndex, i.FontFamily, i.FontSize,
          i.CodePage, i.ForegroundColor, i.BackgroundColor, i.Align, i.LeftIndent,
          int32_t(i.Bold) | int32_t(i.Italic) << 1 | int32_t(i.Underline) << 2 | int32_t(i.Strike) << 3 |
              int32_t(i.InTable) << 4 | int32_t(i.Ignore) << 5}) {
        hash = hash * 31 + size_t(uint32_t(value));
    }
    std::vector<int32_t>& candidates = FStoredInfoIndex[hash];
    for (const int32_t candidate : candidates) {
        if (FStoredInfos[size_t(candidate)] == aProcessingInfo) {
            return candidate;
        }
    }
    FStoredInfos.push_back(aProcessingInfo);
    candidates.push_back(int32_t(FStoredInfos.size() - 1));
    return candidates.back();
}

TRTFDocument::TTextSlice TRTFDocument::PoolText(QStringView aText) {
    return FTextPool.Append(aText.utf16(), aText.size());
}

// Copies the slice out, so the string does not depend on the pool.
QString TRTFDocument::PooledText(TTextSlice aSlice) const {
    return QString(reinterpret_cast<const QChar*>(FTextPool.Data(aSlice)), aSlice.Length);
}

// Narrow and wide sources both end up in the 16-bit pool, so a slice reads the same whichever it
// came from.
TRTFDocument::TTextSlice TRTFDocument::PoolText(const TRTFSource& aSource, qsizetype aStart,
                                                qsizetype aLength) {
    return aSource.IsNarrow() ? FTextPool.Append(aSource.Narrow(aStart), aLength)
                              : FTextPool.Append(aSource.Wide(aStart), aLength);
}

TRTFDocument::TTextSlice TRTFDocument::PoolFoldedText(const TRTFSource& aSource, qsizetype aStart,
                                                      qsizetype aLength) {
    // The words are letters, digits, signs and a space, so every character fits in a byte.
    return aSource.IsNarrow() ? FFoldedText.Append(aSource.Narrow(aStart), aLength)
                              : FFoldedText.Append(aSource.Wide(aStart), aLength);
}

QString TRTFDocument::PooledFoldedText(TTextSlice aSlice) const {
    return QString::fromLatin1(FFoldedText.Data(aSlice), aSlice.Length);
}

bool TRTFDocument::ParseString(const QString& aRTFString) {
    return Parse(TRTFSource(QStringView(aRTFString)));
}

bool TRTFDocument::ParseBytes(const QByteArray& aRTFBytes) {
    return Parse(TRTFSource(QLatin1StringView(aRTFBytes)));
}

bool TRTFDocument::Parse(const TRTFSource& aSource) {
    // Restarts the numbering only; the tree, the stored records and the tables are not emptied
    // here.
    FNodeID = 0;
    FTextPool.Reserve(aSource.size());
    FFoldedText.Reserve(aSource.size());
    TRTFTokenizer tokenizer(*this, aSource);
    return tokenizer.Run();
}

// Goes depth first with a stack of frames in place of recursion. In {a{b}c}, b works on a copy of
// the state a left behind, and c carries on from that same state, untouched by b.
void TRTFDocument::ProcessDoc() {
    struct TFrame {
        const TRTFGroup* Group;
        TRTFNode* Next;
        TProcessingInfo Info;
    };
    // The document's children share one record; each group below works on its own copy, which
    // ends with the group (a numbering group hands its list state back).
    std::vector<TFrame> frames;
    frames.push_back(TFrame {this, FirstChild(), TProcessingInfo()});
    while (!frames.empty()) {
        TRTFNode* node = frames.back().Next;
        if (node == nullptr) {
            const TFrame done = std::move(frames.back());
            frames.pop_back();
            // The document's own frame has no outer state to hand anything to, hence the empty
            // test. Only list fields go back; other formatting set inside the numbering group ends
            // with its frame.
            if (!frames.empty() && done.Group->IsParagraghNumbering()) {
                TProcessingInfo& outer = frames.back().Info;
                outer.pn_Align = done.Info.pn_Align;
                outer.pn_Text = done.Info.pn_Text;
                outer.pn_FontIndex = done.Info.pn_FontIndex;
                outer.pn_Level = done.Info.pn_Level;
                // Set to 0 whatever the group left there, which differs from the -1 of
                // SetDefaultParagraphProperties.
                outer.pn_ListItem = 0;
            }
            continue;
        }
        // Advanced before the child is handled, because pushing a frame changes what back() refers
        // to.
        frames.back().Next = node->NextSibling();
        TRTFGroup* group = node->AsGroup();
        if (group == nullptr) {
            node->Process(frames.back().Info);
            continue;
        }
        if (group->FirstChild() == nullptr) {
            continue;
        }
        // Copied before the push, which may move the frames in memory. The three flags can only be
        // switched on here, so groups nested in a font table or an ignored group inherit them.
        TProcessingInfo inner = frames.back().Info;
        inner.SetFontInfo = inner.SetFontInfo || group->IsFontTable();
        inner.SetColorInfo = inner.SetColorInfo || group->IsColorTable();
        inner.Ignore = inner.Ignore || (group->IsIgnorable() && !group->IsUnicodeAlternative());
        frames.push_back(TFrame {group, group->FirstChild(), std::move(inner)});
    }
}

// Only the first child is written. The document has no braces of its own, and the inherited
// version would add an extra pair around the text.
QString TRTFDocument::AsRTFString() const {
    return FirstChild() != nullptr ? FirstChild()->AsRTFString() : QString();
}

QString TRTFDocument::AsString() const {
    return FirstChild() != nullptr ? FirstChild()->AsString() : QString();
}

QString TRTFDocument::ConvertedHTML(TPageShape aShape) const {
    if (FirstChild() == nullptr) {
        return {};
    }
    TRTFHTMLWriter writer(*this);
    // A size below 0 means none was set, so 24 half-points are taken and halved to 12 points for
    // the conversion to pixels.
    const int32_t halfPoints = FDefFontSize < 0 ? kRTFDefaultHalfPoints : FDefFontSize;
    // The name is escaped for CSS first and for HTML second, since a browser undoes them in the
    // reverse order. It stands in double quotes because the style attribute uses single ones.
    const QString style = QStringLiteral("margin : 0px; padding : 0px; font-family : ") + u'"' +
                          EscapeString(CSSStringContent(SearchFontName(FDefFontIdx)), false) +
                          QStringLiteral("\"; font-size : ") +
                          QString::number(writer.FontDim().GetFontHeight(float(halfPoints) / 2.0f)) +
                          QStringLiteral("px");
    if (aShape == TPageShape::Page) {
        // Appended to, not joined: a joined copy would hold the page twice.
        QString page = writer.Convert(QStringLiteral("<html><body style='") + style + QStringLiteral("'>"));
        page += FSignature;
        page += QStringLiteral("</body></html>");
        return page;
    }
    QString fragment =
        writer.Convert(QStringLiteral("<div style='") + style + QStringLiteral("' id='MsgSig'>"));
    fragment += QStringLiteral("</div>");
    return fragment;
}

QString TRTFDocument::AsHTMLString() const {
    return ConvertedHTML(TPageShape::Page);
}

QString TRTFDocument::AsHeadlessHTMLString() const {
    return ConvertedHTML(TPageShape::Fragment);
}

// Files the entry gathered so far, then clears its fields in the running record, so that the next
// entry does not inherit a code page or family it never named.
void TRTFDocument::AddFontInfo(TProcessingInfo& aProcessingInfo) {
    TRTFFontInfo info;
    info.FFontIndex = aProcessingInfo.FontIndex;
    info.FFamily = aProcessingInfo.FontFamily;
    info.FName = aProcessingInfo.FontName;
    info.FCodePage = aProcessingInfo.CodePage;
    FFontInfoList.push_back(info);
    aProcessingInfo.FontIndex = 0;
    aProcessingInfo.FontFamily = 0;
    aProcessingInfo.CodePage = 0;
    aProcessingInfo.FontName.clear();
}

// An entry without components is stored too, because colours are found by position: in
// \colortbl;\red255; the empty entry takes index 0 and red gets index 1.
void TRTFDocument::AddColorInfo(TProcessingInfo& aProcessingInfo) {
    TRTFColorInfo info;
    if (aProcessingInfo.ColorGiven) {
        info.SetRed(aProcessingInfo.ColorRed);
        info.SetGreen(aProcessingInfo.ColorGreen);
        info.SetBlue(aProcessingInfo.ColorBlue);
    }
    FColorInfoList.push_back(info);
    aProcessingInfo.ColorGiven = false;
    aProcessingInfo.ColorRed = 0;
    aProcessingInfo.ColorGreen = 0;
    aProcessingInfo.ColorBlue = 0;
}

// The first entry wins when a number occurs twice. The pointer leads into the table, so it lasts
// only until another font is added.
const TRTFFontInfo* TRTFDocument::FindFont(int32_t aNumber) const {
    // Word processors number their fonts freely (Word's theme fonts are \f31500 and up).
    const auto found =
        std::find_if(FFontInfoList.begin(), FFontInfoList.end(),
                     [aNumber](const TRTFFontInfo& aInfo) { return aInfo.FFontIndex == aNumber; });
    return found == FFontInfoList.end() ? nullptr : &*found;
}

QString TRTFDocument::SearchFontName(int32_t aNumber) const {
    const TRTFFontInfo* font = FindFont(aNumber);
    return font != nullptr ? font->FName : QString();
}

int32_t TRTFDocument::SearchCodePage(int32_t aNumber) const {
    const TRTFFontInfo* font = FindFont(aNumber);
    return font != nullptr ? font->FCodePage : 0;
}

uint32_t TRTFDocument::SearchColor(int32_t aIndex) const {
    // This test covers the range as well, so the index below lies inside the table. Red 255, green
    // 128 and blue 0 give 255 + 128 * 256 = 33023.
    if (IsAutoColor(aIndex)) {
        return 0;
    }
    const TRTFColorInfo& info = FColorInfoList[size_t(aIndex)];
    return uint32_t(info.Red()) + uint32_t(info.Green()) * 256 + uint32_t(info.Blue()) * 65536;
}

bool TRTFDocument::IsAutoColor(int32_t aIndex) const {
    // The order matters: a negative index is caught before the cast makes it huge, and both range
    // tests come before the lookup.
    return aIndex < 0 || size_t(aIndex) >= FColorInfoList.size() || FColorInfoList[size_t(aIndex)].IsAuto();
}

int32_t TRTFDocument::SearchColorIndex(uint32_t aColor) const {
    // The index is unsigned, so it is compared before it is decremented; entry 0 is still visited
    // and then the loop ends. Each cast keeps one byte: 33023 splits into 255, 128 and 0.
    for (size_t i = FColorInfoList.size(); i-- > 0;) {
        const TRTFColorInfo& info = FColorInfoList[i];
        if (info.Red() == uint8_t(aColor) && info.Green() == uint8_t(aColor >> 8) &&
            info.Blue() == uint8_t(aColor >> 16)) {
            return int32_t(i);
        }
    }
    return -1;
}

void TRTFDocument::SetDefaultParagraphProperties(TProcessingInfo& aProcessingInfo) const {
    // Left becomes 0, right 1 and centre 3; the list alignment below takes the same number.
    aProcessingInfo.Align = FDefAlignment == TAlignment::Left    ? 0
                            : FDefAlignment == TAlignment::Right ? 1
                                                                 : 3;
    aProcessingInfo.FirstLineIndent = FDefFirstIndent;
    aProcessingInfo.LeftIndent = FDefLeftIndent;
    aProcessingInfo.RightIndent = FDefRightIndent;
    aProcessingInfo.pn_Text.clear();
    aProcessingInfo.pn_FontIndex = 0;
    aProcessingInfo.pn_Level = 0;
    aProcessingInfo.pn_ListItem = -1;
    aProcessingInfo.pn_Align = aProcessingInfo.Align;
    aProcessingInfo.InTable = false;
}

void TRTFDocument::SetDefaultCharacterProperties(TProcessingInfo& aProcessingInfo) const {
    // \cf0 and \cb0, the automatic colours.
    aProcessingInfo.ForegroundColor = 0;
    aProcessingInfo.BackgroundColor = 0;
    aProcessingInfo.FontIndex = FDefFontIdx;
    // Copied as it is, so it stays negative until a default size has been set.
    aProcessingInfo.FontSize = FDefFontSize;
    aProcessingInfo.Bold = FDefBold;
    aProcessingInfo.Italic = FDefItalic;
    aProcessingInfo.Underline = FDefUnderline;
    aProcessingInfo.Strike = FDefStrike;
}

QString TRTFDocument::EscapeString(const QString& aString, bool aCleanWhiteSpace) const {
    return FEntitiesList.EscapeString(aString, aCleanWhiteSpace, false);
}
