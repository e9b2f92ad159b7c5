#pragma once

#include <cstdint>

#include <QString>

#include "core/DocumentRecords.h"
#include "engine/css/ValueCodes.h"
#include "engine/elements/ElementClass.h"

class TURI;

// The link actions an activated link hands to its host.
namespace LinkAction {
inline constexpr int32_t None = 0;
inline constexpr int32_t OpenInTarget = 1;
inline constexpr int32_t NewTab = 2;
inline constexpr int32_t NewBackgroundTab = 3;
inline constexpr int32_t Save = 4;
inline constexpr int32_t MailTo = 7;
inline constexpr int32_t External = 8;
// A meta refresh: the page is replaced where it stands, adding no step to the history.
inline constexpr int32_t Refresh = 9;
} // namespace LinkAction

// How a link is opened: in its target, in a new tab in front or behind, or saved.
enum class TLinkOpen : uint8_t { InPlace, NewTab, NewBackgroundTab, Save };

// What deciding a link needs: the trimmed href, the target (for InPlace the element's own or the
// BASE element's, for a new tab its own only), its type, the program registered for its scheme
// (empty for none) and the document's address for making it absolute.
struct TLinkRequest {
    QString Href;
    QString Target;
    QString ContentType;
    QString ExternalApp;
    const TURI* Base = nullptr;
};

// The outcome: an action for the host, or a fragment of this document to scroll to, or nothing.
struct TLinkDecision {
    TLinkActionInfo Action;
    QString ScrollTo;
};

// The scheme of an href, lower-cased; empty for a relative one.
[[nodiscard]] QString LinkScheme(const QString& aHref);
// A registered program gets the address only when it is one argument that cannot pass for an
// option or carry control characters; the host still asks the user before starting it.
[[nodiscard]] TLinkDecision DecideLinkAction(const TLinkRequest& aRequest, TLinkOpen aHow);
// A mouse release on a pressed link: in a browser tab Ctrl opens a background tab, else in place;
// outside one a new tab in front.
[[nodiscard]] TLinkOpen LinkOpenForClick(bool aInsideBrowserTab, bool aCtrl);
// Enter or Space released on a link.
[[nodiscard]] TLinkOpen LinkOpenForKey(bool aInsideBrowserTab);

// What a link needs of its root document: the programs registered for schemes, the document's
// address, and where link actions and fragment scrolls go.
class TLinkActionSink {
public:
    virtual ~TLinkActionSink() = default;
    [[nodiscard]] virtual QString ExternalApplicationFor(const QString& aScheme) const = 0;
    [[nodiscard]] virtual const TURI* LinkBaseURI() const = 0;
    virtual void SetLinkAction(const TLinkActionInfo& aAction) = 0;
    virtual void ScrollToAnchor(const QString& aAnchor) = 0;
    // The document shows in a browser tab: links open in place there, elsewhere in a new tab.
    [[nodiscard]] virtual bool InsideBrowserTab() const { return true; }

protected:
    TLinkActionSink() = default;
};

// The anchor search of elements found by their name as well as their id (A, IMG, MAP).
[[nodiscard]] TWalkStep SearchAnchorNodeByName(TElement& aElement, const QString& aAnchor, TNode*& aResult);

// A link when it has a non-empty href, a named anchor by its id or name.
class TA_Element final : public TElementOf<TA_Element, HtmlTag::A, TControlElement> {
public:
    using TElementOf::TElementOf;
    void ReadAttributes(TUserAgentRules& aRules) override;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    [[nodiscard]] TLinkType rel() const { return FRel; }
    [[nodiscard]] TLinkType rev() const { return FRev; }
    // The trimmed target, else the BASE element's.
    [[nodiscard]] QString TargetName() const;
    [[nodiscard]] QString GetAttrib_TARGET() const;
    [[nodiscard]] QString GetAttrib_TYPE() const;
    [[nodiscard]] QString GetAttrib_NAME() const;
    [[nodiscard]] QString GetAttrib_HREFLANG() const;
    [[nodiscard]] QString GetAttrib_CHARSET() const;
    [[nodiscard]] QString GetAttrib_ACCESSKEY() const;
    [[nodiscard]] QString GetAttrib_COORDS() const;
    [[nodiscard]] int32_t GetAttrib_SHAPE() const;
    [[nodiscard]] uint32_t GetAttrib_MEDIA() const;

    // A link with a target is a hyperlink field around its content.
    TWalkStep ConvertToRTFSingleNode(TRTFConversionInfo& aRTFConversionInfo, TFontDim& aFontDim) override;
    // A fragment finds the link by its id or by its decoded name, case-sensitively.
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    // Also inside a hidden link, so that no control in it keeps the focus.
    TWalkStep UnFocusControlSingleNode(int32_t aID) override;
    // Through the root document's sink; nothing outside a browser document or for a disabled link.
    void OpenLink(TLinkOpen aHow);
    [[nodiscard]] const QString& href() const { return FHREF; }
    [[nodiscard]] bool CanOpenLink() const override { return !FHREF.isEmpty(); }
    // In place in a browser tab, else in a new tab.
    void OpenLink();

    // Activation, in place of the scroll keys of other elements: the release of a press on the
    // link opens it (Ctrl in a browser tab: in a background tab); Enter or Space presses it and their
    // release opens it.
    void OnLeftMouseButtonUp(TShiftState aShiftState, TIntPoint aViewportPt) override;
    void OnKeyDown(uint16_t aCharCode, int32_t aRepeatCount, TShiftState aShiftState) override;
    void OnKeyUp(uint16_t aCharCode, int32_t aRepeatCount, TShiftState aShiftState) override;
    bool Disabled = false;

private:
    [[nodiscard]] TLinkActionSink* Sink() const;

    QString FHREF;
    TLinkType FRel = 0;
    TLinkType FRev = 0;
};
