#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "engine/elements/ControlElement.h"
#include "engine/elements/ControlList.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

using namespace Qt::StringLiterals;

namespace {

// A document that keeps its controls' focus position in a list and counts the redraws asked for.
class TListDocument final : public TDocumentProcessor, public TControlHost {
public:
    TListDocument() : TDocumentProcessor(ElementClasses()) {}
    void RedrawControl(TControlElement&) override { ++Redraws; }
    void SetFocusedControl(TControlElement* aControl) override { Controls.SetFocusedControl(aControl); }
    [[nodiscard]] bool IsPrinting() const override { return Printing; }

    TControlList Controls;
    int Redraws = 0;
    bool Printing = false;
};

// A control that reads its name and tab index from what the test gives it.
class TTestControl final : public TControlElement {
public:
    TTestControl(TNode* aDocument, const QString& aTabIndex, int32_t aID)
        : TControlElement(aDocument, u"input"_s, HtmlTag::INPUT) {
        setAttribute(u"tabindex"_s, aTabIndex);
        setAttribute(u"name"_s, u"  n&m "_s);
        ReadControlAttributes();
        InternalID = aID;
    }
    [[nodiscard]] bool Disabled() const override { return IsDisabled; }
    void OnEnter() override { ++Entered; }
    void OnExit() override {
        TControlElement::OnExit();
        ++Exited;
    }
    bool IsDisabled = false;
    int Entered = 0;
    int Exited = 0;
};

class ControlListTest : public ::testing::Test {
protected:
    // Controls in document order with the given tab indexes, added to the document and its list.
    void Make(const std::vector<QString>& aTabIndexes) {
        for (const QString& tabIndex : aTabIndexes) {
            auto control =
                std::make_unique<TTestControl>(&Document, tabIndex, static_cast<int32_t>(All.size()));
            All.push_back(control.get());
            Document.appendChild(std::move(control));
        }
        for (TTestControl* control : All)
            Document.Controls.AddControl(control);
    }
    // The list as the document-order letters of its controls.
    [[nodiscard]] QString Order() const {
        QString text;
        for (int32_t i = 0; i < Document.Controls.Count(); ++i)
            text += QChar(u'A' + Document.Controls.Items[static_cast<size_t>(i)]->InternalID);
        return text;
    }
    [[nodiscard]] QString FocusedLetter() const {
        const TControlElement* focused = Document.Controls.FocusedControl();
        return focused != nullptr ? QString(QChar(u'A' + focused->InternalID)) : u"-"_s;
    }

    TListDocument Document;
    std::vector<TTestControl*> All;
};

TEST_F(ControlListTest, TabIndexReadsDigitsOnlyAndHoldsTheRange) {
    const struct {
        const char16_t* Text;
        int32_t Expected;
    } cases[] = {{u"-1", 0},         {u"+2", 0},        {u"1e3", 0},    {u"abc", 0},
                 {u"", 0},           {u"40000", 32767}, {u"0123", 123}, {u"123456789", 32767},
                 {u"1234567890", 0}, {u" 5", 0},        {u"7", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(TControlElement::ReadTabIndex(QString::fromUtf16(c.Text)), c.Expected)
            << QString::fromUtf16(c.Text).toStdString();
}

TEST_F(ControlListTest, PositiveTabIndexesComeFirstInAscendingOrder) {
    const struct {
        std::vector<QString> TabIndexes;
        const char16_t* Order;
    } cases[] = {
        {{u"3"_s, u"0"_s, u"1"_s, u"3"_s, u"0"_s}, u"CADBE"},
        {{u"0"_s, u"0"_s, u"0"_s}, u"ABC"},
        {{u"2"_s, u"1"_s, u"x"_s, u"1"_s}, u"BDAC"},
    };
    for (const auto& c : cases) {
        Document.DestroyChildNodes();
        Document.Controls.ClearControls();
        All.clear();
        Make(c.TabIndexes);
        EXPECT_EQ(Order(), QString::fromUtf16(c.Order));
    }
}

TEST_F(ControlListTest, NextAndPrevMoveThroughTheListAndPastItsEnds) {
    Make({u"0"_s, u"0"_s, u"0"_s});
    TControlList& list = Document.Controls;
    EXPECT_EQ(FocusedLetter(), u"-");
    list.NextControl();
    EXPECT_EQ(FocusedLetter(), u"A");
    list.NextControl();
    list.NextControl();
    EXPECT_EQ(FocusedLetter(), u"C");
    list.NextControl(); // past the last: no focus
    EXPECT_EQ(FocusedLetter(), u"-");
    list.PrevControl(); // from none: the last
    EXPECT_EQ(FocusedLetter(), u"C");
    list.SetFocusedControl(All[0]);
    list.PrevControl(); // from the first: the last
    EXPECT_EQ(FocusedLetter(), u"C");

    TControlList empty;
    empty.PrevControl();
    EXPECT_EQ(empty.ControlIdx(), -1);
    empty.NextControl();
    EXPECT_EQ(empty.ControlIdx(), -1);
}

TEST_F(ControlListTest, AControlOutsideTheListLeavesNoFocusPosition) {
    Make({u"0"_s, u"0"_s});
    TTestControl outside(&Document, u"0"_s, 9);
    Document.Controls.SetFocusedControl(All[1]);
    Document.Controls.SetFocusedControl(&outside);
    EXPECT_EQ(Document.Controls.FocusedControl(), nullptr);
    Document.Controls.SetFocusedControl(All[1]);
    Document.Controls.SetFocusedControl(nullptr);
    EXPECT_EQ(Document.Controls.ControlIdx(), -1);
}

// A refilled list follows the focused control, not the number its position had: keys must not go
// into another field after a style pass.
TEST_F(ControlListTest, ARefilledListKeepsTheFocusOnTheSameControl) {
    Make({u"0"_s, u"0"_s, u"0"_s});
    All[1]->SetFocused(true);
    EXPECT_EQ(FocusedLetter(), u"B");

    // The field before it became hidden: the refill leaves it out.
    Document.Controls.ClearControls();
    Document.Controls.AddControl(All[1]);
    Document.Controls.AddControl(All[2]);
    EXPECT_EQ(FocusedLetter(), u"B");

    // A control with a tab index goes in before it; the position moves along.
    All[0]->setAttribute(u"tabindex"_s, u"1"_s);
    TTestControl first(&Document, u"1"_s, 0);
    Document.Controls.AddControl(&first);
    EXPECT_EQ(Order(), u"ABC");
    EXPECT_EQ(FocusedLetter(), u"B");

    // The focused control itself was left out: no field gets the keys.
    Document.Controls.ClearControls();
    Document.Controls.AddControl(All[0]);
    Document.Controls.AddControl(All[2]);
    EXPECT_EQ(Document.Controls.FocusedControl(), nullptr);
}

TEST_F(ControlListTest, FocusMovesFromControlToControlThroughTheDocument) {
    Make({u"0"_s, u"0"_s, u"0"_s});
    All[0]->SetFocused(true);
    EXPECT_EQ(All[0]->Entered, 1);
    All[2]->SetFocused(true);
    EXPECT_FALSE(All[0]->Focused());
    EXPECT_EQ(All[0]->Exited, 1);
    EXPECT_TRUE(All[2]->Focused());
    EXPECT_EQ(FocusedLetter(), u"C");
    // Setting the state it has changes nothing.
    All[2]->SetFocused(true);
    EXPECT_EQ(All[2]->Entered, 1);
    // The unfocus-all walk of a mouse-down.
    Document.UnFocusControl(-1);
    EXPECT_FALSE(All[2]->Focused());
    EXPECT_EQ(All[2]->Exited, 1);
}

TEST_F(ControlListTest, PressedStateRedrawsAndEndsWithTheFocusOrTheUnclickWalk) {
    Make({u"0"_s, u"0"_s});
    All[0]->OnLeftMouseButtonDown(0, {});
    EXPECT_TRUE(All[0]->Clicked());
    EXPECT_TRUE(All[0]->Focused());
    EXPECT_EQ(Document.Redraws, 2); // pressed, then focused
    Document.UnClick();
    EXPECT_FALSE(All[0]->Clicked());
    All[0]->OnClick();
    All[1]->SetFocused(true); // leaving clears the pressed state
    EXPECT_FALSE(All[0]->Clicked());

    // A disabled control takes neither state; a printing document asks for no redraw.
    All[1]->IsDisabled = true;
    All[1]->SetFocused(false);
    All[1]->OnLeftMouseButtonDown(0, {});
    EXPECT_FALSE(All[1]->Clicked());
    EXPECT_FALSE(All[1]->Focused());
    Document.Printing = true;
    const int before = Document.Redraws;
    All[0]->OnClick();
    EXPECT_EQ(Document.Redraws, before);
}

TEST_F(ControlListTest, NameIsTrimmed) {
    Make({u"0"_s});
    EXPECT_EQ(All[0]->Name(), u"n&m");
}

} // namespace
