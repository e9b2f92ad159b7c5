#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "core/URI.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/MediaCondition.h"
#include "engine/css/ValueCodes.h"

class TParentRuleSearchNode;
class TImageLoader;
class TStyleSheetLoader;

// What the style of one document reads of it: its mode and fonts, its address, its media, the
// limits on what its sheets may make, the default colours and the way to the request hub. Belongs
// to the document's engine thread.
class TStyleDocument {
public:
    // Sheets a document may ask for in all; imports side by side multiply otherwise.
    static constexpr int32_t MaxSheets = 256;
    // Rules a document may read from all its sheets; a page that reaches it keeps those it read.
    static constexpr int32_t MaxRules = 200000;
    // Characters of one sheet that are read; the rest is dropped.
    static constexpr qsizetype MaxSheetChars = 8 * 1024 * 1024;
    // "@media" blocks nested deeper than this are skipped.
    static constexpr int32_t MaxMediaNesting = 16;
    // Media query lists a document keeps; each is evaluated again on every resize.
    static constexpr int32_t MaxMediaConditions = 10000;

    TStyleDocument(TCSSOwnerDocument aOwner, const QString& aBaseURI);

    [[nodiscard]] const TCSSOwnerDocument& Owner() const { return FOwner; }
    [[nodiscard]] bool IsDocModeLoose() const { return FOwner.IsDocModeLoose(); }
    [[nodiscard]] const TURI& BaseURI() const { return FBaseURI; }

    // Counts one more sheet (rule); false once the document has as many as it may.
    [[nodiscard]] bool TakeSheet();
    [[nodiscard]] bool TakeRule();

    // Sheets met inside a downloaded sheet wait here until the document asks for them.
    void AddURIStyle(const QString& aURI, TParentRuleSearchNode* aNode) { FPutOff.emplace_back(aURI, aNode); }
    [[nodiscard]] std::vector<std::pair<QString, TParentRuleSearchNode*>> CopyURIStyles() {
        return std::exchange(FPutOff, {});
    }

    // The media of a list read inside aOuter: a list with features becomes a condition, evaluated
    // at once; a plain list of media names narrows the types. Past the document's number of
    // conditions a list holds nowhere.
    [[nodiscard]] TRuleMedia ReadMedia(const QString& aList, const TRuleMedia& aOuter);
    // The viewport the media queries ask about, in CSS pixels with its scroll bars. True when a
    // list's result changed: the rules must be selected again.
    bool SetMediaViewport(float aWidth, float aHeight, float aPixelRatio);
    // Evaluates every list again, after MediaType changed; true when a result changed.
    bool EvaluateMedia();

    int32_t MediaType = static_cast<int32_t>(MediaCode::Screen);
    uint32_t MaxCSSImportLevel = 50;
    TStyleSheetLoader* Loader = nullptr; // none: linked sheets are never loaded
    TImageLoader* ImageLoader = nullptr; // none: images are never asked for
    bool CanChangeCodePage = true;
    bool ContinueParsing = true;
    int32_t DefaultColor = 0;              // black
    int32_t DefaultLinkColor = 0x00FF0000; // blue
    bool UseMinimumFontHeight = false;
    int32_t MinimumFontHeight = 0;

private:
    [[nodiscard]] TMediaEnvironment Environment() const;

    TCSSOwnerDocument FOwner;
    TURI FBaseURI;
    std::vector<std::pair<QString, TParentRuleSearchNode*>> FPutOff;
    std::vector<std::shared_ptr<TMediaCondition>> FConditions; // outer ones before inner ones
    TMediaEnvironment FMedia;
    int32_t FSheets = 0;
    int32_t FRules = 0;
};
