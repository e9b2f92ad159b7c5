#pragma once

#include <cstdint>
#include <deque>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QString>

#include "compose/rtf/RTFColorInfo.h"
#include "compose/rtf/RTFControlWordList.h"
#include "compose/rtf/RTFFontInfo.h"
#include "compose/rtf/RTFGroup.h"
#include "compose/rtf/RTFSource.h"
#include "compose/rtf/RTFTextPool.h"
#include "core/tables/EntitiesList.h"

// An RTF text read into a tree and turned into HTML: ParseString builds the tree, ProcessDoc works
// out the formatting of every node and collects the font and colour tables, and AsHTMLString or
// AsHeadlessHTMLString write the HTML. The document owns every node made for it; no step recurses
// on the nesting depth.
class TRTFDocument : public TRTFGroup {
public:
    TRTFDocument();
    ~TRTFDocument() override;

    // Builds the tree under the document. False when the text ends inside a backslash or goes on
    // after the document's own group was closed; what was read until then stays in the tree.
    [[nodiscard]] bool ParseString(const QString& aRTFString);
    // The same for a file's bytes, each read as one Latin-1 character.
    [[nodiscard]] bool ParseBytes(const QByteArray& aRTFBytes);
    // The processing walk. Run it once: a second run would add the tables again.
    void ProcessDoc();
    // A whole HTML page (with the signature) and a fragment for signatures (without it).
    [[nodiscard]] QString AsHTMLString() const override;
    [[nodiscard]] QString AsHeadlessHTMLString() const;

    [[nodiscard]] QString AsRTFString() const override;
    [[nodiscard]] QString AsString() const override;

    // HTML written unescaped just before the end of the page's body.
    void SetSignature(const QString& aSignature) { FSignature = aSignature; }
    [[nodiscard]] const QString& Signature() const { return FSignature; }

    template <class TNode, class... TArgs> TNode* CreateNode(TArgs&&... aArgs) {
        void* place = FArena.allocate(sizeof(TNode), alignof(TNode));
        return new (place) TNode(this, std::forward<TArgs>(aArgs)...);
    }
    [[nodiscard]] const TRTFControlWordList& ControlWordList() const { return FControlWordList; }
    // Creation numbers of the nodes, from 0 at each parse.
    [[nodiscard]] int32_t NextNodeID() { return FNodeID++; }

    // The table of the formatting the nodes store: equal records share one entry.
    [[nodiscard]] int32_t InternProcessingInfo(const TProcessingInfo& aProcessingInfo);
    [[nodiscard]] const TProcessingInfo& StoredProcessingInfo(int32_t aIndex) const {
        return FStoredInfos[size_t(aIndex)];
    }
    using TTextSlice = TRTFTextSlice;
    // Text that nodes keep: runs, fallbacks, binary data and the names of words.
    [[nodiscard]] TTextSlice PoolText(QStringView aText);
    [[nodiscard]] TTextSlice PoolText(const TRTFSource& aSource, qsizetype aStart, qsizetype aLength);
    [[nodiscard]] QString PooledText(TTextSlice aSlice) const;
    // Text of the folded control words, one byte a character (they are ASCII).
    [[nodiscard]] TTextSlice PoolFoldedText(const TRTFSource& aSource, qsizetype aStart, qsizetype aLength);
    [[nodiscard]] int32_t FoldedTextEnd() const { return FFoldedText.End(); }
    [[nodiscard]] QString PooledFoldedText(TTextSlice aSlice) const;

    void AddFontInfo(TProcessingInfo& aProcessingInfo);
    void AddColorInfo(TProcessingInfo& aProcessingInfo);
    // By the number \fN an entry carried; empty and 0 for a number the table lacks.
    [[nodiscard]] QString SearchFontName(int32_t aNumber) const;
    [[nodiscard]] int32_t SearchCodePage(int32_t aNumber) const;
    // Red + green * 256 + blue * 65536; black outside the table and for the automatic colour.
    [[nodiscard]] uint32_t SearchColor(int32_t aIndex) const;
    // True outside the table and for an entry given no component.
    [[nodiscard]] bool IsAutoColor(int32_t aIndex) const;
    // The last entry with the colour's three components; -1 when none has them.
    [[nodiscard]] int32_t SearchColorIndex(uint32_t aColor) const;
    [[nodiscard]] const std::vector<TRTFFontInfo>& FontInfoList() const { return FFontInfoList; }
    [[nodiscard]] const std::vector<TRTFColorInfo>& ColorInfoList() const { return FColorInfoList; }

    void SetDefaultParagraphProperties(TProcessingInfo& aProcessingInfo) const;
    void SetDefaultCharacterProperties(TProcessingInfo& aProcessingInfo) const;
    // Text made safe for HTML text and attribute values; CR and LF do not stay.
    [[nodiscard]] QString EscapeString(const QString& aString, bool aCleanWhiteSpace) const;

    [[nodiscard]] int32_t Version() const { return FVersion; }
    void SetVersion(int32_t aVersion) { FVersion = aVersion; }
    [[nodiscard]] int32_t Charset() const { return FCharset; }
    // The character set word seen (0 \ansi, 1 \mac, 2 \pc, 3 \pca, 4 \ansicpg) and the code page
    // of text whose font names none.
    void SetCharset(int32_t aCharset, int32_t aDefCodePage) {
        FCharset = aCharset;
        FDefCodePage = aDefCodePage;
    }
    [[nodiscard]] int32_t DefCodePage() const { return FDefCodePage; }
    [[nodiscard]] int32_t DefFontIdx() const { return FDefFontIdx; }
    void SetDefFontIdx(int32_t aIndex) { FDefFontIdx = aIndex; }
    [[nodiscard]] int32_t DefFontSize() const { return FDefFontSize; }
    void SetDefFontSize(int32_t aSize) { FDefFontSize = aSize; }
    [[nodiscard]] int32_t DefLanguage() const { return FDefLaguage; }
    void SetDefLanguage(int32_t aLanguage) { FDefLaguage = aLanguage; }
    [[nodiscard]] int32_t DefTabWidth() const { return FDefTabWidth; }
    void SetDefTabWidth(int32_t aWidth) { FDefTabWidth = aWidth; }

private:
    enum class TAlignment { Left, Right, Center };
    enum class TPageShape { Page, Fragment };

    [[nodiscard]] QString ConvertedHTML(TPageShape aShape) const;
    [[nodiscard]] bool Parse(const TRTFSource& aSource);
    [[nodiscard]] const TRTFFontInfo* FindFont(int32_t aNumber) const;

    int32_t FVersion = 1;
    int32_t FCharset = 0;
    int32_t FNodeID = 0;
    QString FSignature;
    // Nodes live in the arena, so that many small nodes cost no allocation each. They hold nothing
    // but arena memory and slices of the pools, so they are not ended one by one: the arena frees
    // them at once.
    std::pmr::monotonic_buffer_resource FArena;
    std::deque<TProcessingInfo> FStoredInfos;
    std::unordered_map<size_t, std::vector<int32_t>> FStoredInfoIndex;
    TRTFTextPool<char16_t> FTextPool;
    TRTFTextPool<char> FFoldedText;
    std::vector<TRTFFontInfo> FFontInfoList;
    std::vector<TRTFColorInfo> FColorInfoList;
    TEntitiesList FEntitiesList;
    int32_t FDefTabWidth = 720;
    int32_t FDefLaguage = 1024;
    int32_t FDefFontIdx = 0;
    int32_t FDefFontSize = -1; // the first \fs the processing meets
    bool FDefBold = false;
    bool FDefItalic = false;
    bool FDefUnderline = false;
    bool FDefStrike = false;
    int32_t FDefCodePage = 1252;
    TAlignment FDefAlignment = TAlignment::Left;
    int32_t FDefFirstIndent = 0;
    int32_t FDefLeftIndent = 0;
    int32_t FDefRightIndent = 0;
    TRTFControlWordList FControlWordList;
};
