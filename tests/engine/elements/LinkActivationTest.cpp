// Links open on the release of their press (in place in a browser tab, behind with Ctrl, in a new
// tab elsewhere) or of Enter and Space.
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CSSTestSupport.h"
#include "core/URI.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UserAgentRules.h"
#include "engine/elements/ElementClasses.h"
#include "engine/elements/LinkElement.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

// A root document that does what the engine's document does for its controls and links, and
// keeps the link actions it is handed.
class TLinksDocument final : public TDocumentProcessor, public TControlHost, public TLinkActionSink {
public:
    TLinksDocument() : TDocumentProcessor(ElementClasses()) { FBase.SetURI(u"http://a.test/p.html"_s); }

    [[nodiscard]] bool InsideBrowserTab() const override { return BrowserTab; }
    [[nodiscard]] QString ExternalApplicationFor(const QString& /*aScheme*/) const override { return {}; }
    [[nodiscard]] const TURI* LinkBaseURI() const override { return &FBase; }
    void SetLinkAction(const TLinkActionInfo& aAction) override { Actions.push_back(aAction.LinkAction); }
    void ScrollToAnchor(const QString& /*aAnchor*/) override {}

    bool BrowserTab = true;
    std::vector<int32_t> Actions;

private:
    TURI FBase;
};

TA_Element* FirstLink(TNode& aRoot) {
    for (TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (auto* link = dynamic_cast<TA_Element*>(child))
            return link;
        if (TA_Element* found = FirstLink(*child))
            return found;
    }
    return nullptr;
}

TEST(LinkActivation, LinksOpenOnTheReleaseOfTheirPressOrKey) {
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
        TLinksDocument document;
        ASSERT_TRUE(document.ParseString(u"<html><body><a href=next.html tabindex=3>n</a></body></html>"_s));
        document.BrowserTab = c.BrowserTab;
        TA_Element* link = FirstLink(document);
        ASSERT_NE(link, nullptr);
        // The attributes are read by the style pass; here by hand.
        TStyleDocument styleDocument(TestDocument(false), u"http://a.test/p.html"_s);
        TRuleSearchManager rules(styleDocument);
        TUserAgentRules userAgent(rules);
        link->ReadAttributes(userAgent);
        EXPECT_EQ(link->TabIndex(), 3) << "a link reads its tab index as every control does";
        if (c.Key == 0) {
            if (c.Press)
                link->OnLeftMouseButtonDown(c.Shift, {});
            link->OnLeftMouseButtonUp(c.Shift, {});
        } else {
            link->OnKeyDown(c.Key, 1, c.Shift);
            EXPECT_EQ(link->Clicked(), c.Key != KeyA);
            link->OnKeyUp(c.Key, 1, c.Shift);
        }
        EXPECT_EQ(document.Actions, c.Actions);
    }
}

} // namespace
