// Focusable elements: a press focuses and presses a control, a control that takes the focus takes
// it from the one before (whose release follows), and links open on the release of their press or
// of Enter and Space.
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CSSTestSupport.h"
#include "core/URI.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UserAgentRules.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/ElementClasses.h"
#include "engine/elements/LinkElement.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

// A root document that does what the engine's document does for its controls and links, and
// keeps what they asked of it.
class TControlsDocument final : public TDocumentProcessor, public TControlDocument, public TLinkActionSink {
public:
    TControlsDocument() : TDocumentProcessor(ElementClasses()) { FBase.SetURI(u"http://a.test/p.html"_s); }

    // The walk spares the control whose InternalID it is given, so controls need distinct numbers.
    // It runs before the new control is recorded, because the one losing the focus may report back
    // through ControlUnfocused meanwhile.
    void ControlFocused(TControlElement& aControl) override {
        HTMLNode()->UnFocusControl(aControl.InternalID);
        Focused = &aControl;
    }
    void ControlUnfocused(TControlElement& aControl) override {
        // Only the recorded control clears the record, so a late report from an earlier one can't
        // wipe out a newer focus.
        if (Focused == &aControl)
            Focused = nullptr;
    }
    void RedrawNode(const TNodeExt& /*aNode*/) override { ++Redraws; }
    [[nodiscard]] bool InsideBrowserTab() const override { return BrowserTab; }
    [[nodiscard]] QString ExternalApplicationFor(const QString& /*aScheme*/) const override { return {}; }
    [[nodiscard]] const TURI* LinkBaseURI() const override { return &FBase; }
    // Keeps one entry per request in order of arrival, so a test sees a missing action as well as
    // a doubled one.
    void SetLinkAction(const TLinkActionInfo& aAction) override { Actions.push_back(aAction.LinkAction); }
    void ScrollToAnchor(const QString& /*aAnchor*/) override {}

    // The controls in document order.
    [[nodiscard]] std::vector<TControlElement*> Controls() {
        std::vector<TControlElement*> found;
        // A lambda can't name itself, so it is handed itself as aSelf to recurse. Each control is
        // added before its descendants are searched, which gives document order.
        const auto walk = [&found](auto&& aSelf, TNode* aNode) -> void {
            for (TNode* child = aNode->firstChild(); child != nullptr; child = child->nextSibling()) {
                if (auto* control = dynamic_cast<TControlElement*>(child))
                    found.push_back(control);
                aSelf(aSelf, child);
            }
        };
        walk(walk, this);
        return found;
    }

    TControlElement* Focused = nullptr;
    int Redraws = 0;
    bool BrowserTab = true;
    std::vector<int32_t> Actions;

private:
    TURI FBase;
};

TEST(ControlElement, APressFocusesAndPressesAndTheFocusMovesOn) {
    TControlsDocument document;
    ASSERT_TRUE(
        document.ParseString(u"<html><body><a href=a.html>a</a><a href=b.html>b</a></body></html>"_s));
    // Numbering has to come before the first focus change: ControlFocused tells the control to
    // spare from the others by this number alone.
    int32_t id = 1;
    document.HTMLNode()->SetInternalID(id);
    const std::vector<TControlElement*> controls = document.Controls();
    ASSERT_EQ(controls.size(), 2U);
    TControlElement& a = *controls[0];
    TControlElement& b = *controls[1];

    a.OnLeftMouseButtonDown(0, {});
    EXPECT_TRUE(a.Focused());
    EXPECT_TRUE(a.Clicked());
    EXPECT_EQ(document.Focused, &a);
    EXPECT_EQ(document.Redraws, 2) << "one for the press, one for the focus";
    a.SetFocused(true);
    EXPECT_EQ(document.Redraws, 2) << "the same value changes nothing";

    // Nothing here touches a directly. Taking the focus reports b to the document, whose walk over
    // the tree then takes focus and pressed state from a.
    b.SetFocused(true);
    EXPECT_TRUE(b.Focused());
    EXPECT_FALSE(a.Focused());
    EXPECT_FALSE(a.Clicked()) << "losing the focus releases the control";
    EXPECT_EQ(document.Focused, &b);

    b.OnClick();
    document.HTMLNode()->UnClick();
    EXPECT_FALSE(b.Clicked());
    // No control carries -1, so the walk spares none and b loses the focus too.
    document.HTMLNode()->UnFocusControl(-1);
    EXPECT_FALSE(b.Focused());
    EXPECT_EQ(document.Focused, nullptr);
}

TEST(ControlElement, LinksOpenOnTheReleaseOfTheirPressOrKey) {
    constexpr uint16_t Enter = 0x0D;
    constexpr uint16_t Space = 0x20;
    constexpr uint16_t KeyA = 0x41;
    struct TCase {
        const char* Name;
        bool BrowserTab;
        bool Press; // a press before the release
        TShiftState Shift;
        uint16_t Key; // 0: a mouse release
        std::vector<int32_t> Actions;
    };
    // An empty Actions list means that the release must ask for nothing. Press counts only for the
    // mouse rows, as a row with a key always sends key down and then key up.
    const TCase cases[] = {
        {"a click in place", true, true, 0, 0, {LinkAction::OpenInTarget}},
        {"a Ctrl click behind", true, true, ShiftStateBit::Ctrl, 0, {LinkAction::NewBackgroundTab}},
        {"a click outside a browser tab in a new tab", false, true, 0, 0, {LinkAction::NewTab}},
        {"a release without a press", true, false, 0, 0, {}},
        {"Enter in place", true, true, 0, Enter, {LinkAction::OpenInTarget}},
        {"Space outside a browser tab in a new tab", false, true, 0, Space, {LinkAction::NewTab}},
        {"another key", true, true, 0, KeyA, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TControlsDocument document;
        ASSERT_TRUE(document.ParseString(u"<html><body><a href=next.html>n</a></body></html>"_s));
        // Set before the release, since the same plain click gives OpenInTarget inside a browser
        // tab and NewTab outside one.
        document.BrowserTab = c.BrowserTab;
        auto* link = dynamic_cast<TA_Element*>(document.Controls().front());
        ASSERT_NE(link, nullptr);
        // The attributes are read by the style pass; here by hand.
        TStyleDocument styleDocument(TestDocument(false), u"http://a.test/p.html"_s);
        // Each of these objects is built on the one before it, so the order of the declarations
        // matters; they are also destroyed in reverse.
        TRuleSearchManager rules(styleDocument);
        TUserAgentRules userAgent(rules);
        link->ReadAttributes(userAgent);
        if (c.Key == 0) {
            if (c.Press)
                link->OnLeftMouseButtonDown(c.Shift, {});
            link->OnLeftMouseButtonUp(c.Shift, {});
        } else {
            link->OnKeyDown(c.Key, 1, c.Shift);
            // Looked at between key down and key up: Enter and Space press the link just as the
            // mouse does, and the release then opens it. KeyA leaves it unpressed, so its key up
            // finds nothing to open and Actions stays empty.
            EXPECT_EQ(link->Clicked(), c.Key != KeyA);
            link->OnKeyUp(c.Key, 1, c.Shift);
        }
        EXPECT_EQ(document.Actions, c.Actions);
    }
}

} // namespace
