/*
 * Loads small form pages, sends key and mouse events straight to their controls and checks what
 * the document was asked to submit. Document->Actions is the shared record: a submission adds an
 * entry with its link action, URI, target, encoding type and data set, and an empty list means
 * that nothing was sent. LastPairs and LastURI turn the newest entry into text for comparison. The
 * last tests leave submission aside and check which elements are rendered, what a label does and
 * how a form is found as an anchor.
 */
#include <gtest/gtest.h>

#include <QString>

#include "FormFixture.h"
#include "core/FormDataSetList.h"
#include "engine/elements/FormElements.h"
#include "engine/elements/InputElement.h"

using namespace Qt::StringLiterals;

namespace {

class FormElementsTest : public FormFixture {
protected:
    // The pairs of the last submission as "name=value" joined by "&" (file items with "@").
    [[nodiscard]] QString LastPairs() const {
        if (Document->Actions.empty() || Document->Actions.back().FormDataSetList == nullptr)
            return u"<none>"_s;
        QString text;
        const TFormDataSetList& list = *Document->Actions.back().FormDataSetList;
        for (int32_t i = 0; i < list.Count(); ++i) {
            const TFormDataSetItem* item = list.Items[static_cast<size_t>(i)];
            // A text item q with "a b" followed by a file item f without a value reads "q=a b&f@".
            // Values appear unencoded here, unlike in a GET address.
            text += (i > 0 ? u"&"_s : QString()) + item->Name() + (item->ValueType() == 1 ? u"@"_s : u"="_s) +
                    item->Value();
        }
        return text;
    }
    [[nodiscard]] QString LastURI() const {
        return Document->Actions.empty() ? u"<none>"_s : Document->Actions.back().URI;
    }
};

// A missing method works as GET, but an empty or unknown one submits nothing. For GET the data
// joins the address: "search?lang=en" already has a query, so "&q=a+b" is added with the space as
// "+". For POST the address stays as the action gives it. The method is matched without regard to
// case or surrounding spaces.
TEST_F(FormElementsTest, MethodAndActionMakeTheLinkAction) {
    const struct {
        const char* Form;
        int32_t LinkAction; // 0: nothing submitted
        const char* URI;
    } cases[] = {
        {"<form>", 5, "http://example.org/dir/page.html?q=a+b"},
        {"<form method=GET action='search?lang=en'>", 5, "http://example.org/dir/search?lang=en&q=a+b"},
        {"<form method=' POST ' action='/post'>", 6, "http://example.org/post"},
        {"<form method=put>", 0, nullptr},
        {"<form method=''>", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Form);
        Load(QString::fromLatin1(c.Form) + u"<input id=i name=q value='a b'></form>"_s);
        Get<TINPUT_Element>("i").OnKeyDown(ControlKey::Enter, 1, 0);
        if (c.LinkAction == 0) {
            EXPECT_TRUE(Document->Actions.empty());
            // Nothing was submitted, so there is no entry for the checks below to read.
            continue;
        }
        ASSERT_EQ(Document->Actions.size(), 1U);
        EXPECT_EQ(Document->Actions[0].LinkAction, c.LinkAction);
        EXPECT_EQ(LastURI(), QString::fromLatin1(c.URI));
    }
}

TEST_F(FormElementsTest, PostCarriesTheDataSetAndTheEncodingType) {
    // The encoding type is written with capitals and a trailing space to show that it arrives
    // trimmed and in lower case.
    Load(u"<form method=post enctype='Multipart/Form-Data ' target=t>"
         "<input id=i name=q value='a b'><input type=file name=f></form>"_s,
         u"http://example.org/dir/page.html"_s, 1252);
    Get<TINPUT_Element>("i").OnKeyDown(ControlKey::Enter, 1, 0);
    ASSERT_EQ(Document->Actions.size(), 1U);
    EXPECT_EQ(Document->Actions[0].ContentType, u"multipart/form-data");
    EXPECT_EQ(Document->Actions[0].Target, u"t");
    // The host encodes the body later, in the page's code page.
    EXPECT_EQ(Document->Actions[0].CodePage, 1252);
    // The file field has no file chosen and still adds an item, with an empty value.
    EXPECT_EQ(LastPairs(), u"q=a b&f@");
}

TEST_F(FormElementsTest, ANamelessFieldAddsNoQuery) {
    // The field has a value but no name, so the action's own query stays as it is, with no "&"
    // after it.
    Load(u"<form action='x?k=1'><input id=i value=v></form>"_s);
    Get<TINPUT_Element>("i").OnKeyDown(ControlKey::Enter, 1, 0);
    EXPECT_EQ(LastURI(), u"http://example.org/dir/x?k=1");
}

// Who takes part: disabled and nameless controls do not, hidden ones do (also when styled away),
// unchecked boxes do not, reset and plain buttons never do.
TEST_F(FormElementsTest, SuccessfulControlsInDocumentOrder) {
    // The form has no submit button, yet Enter in the first field submits it. The checked box e
    // has no value attribute and is sent as "e=".
    Load(u"<form method=post><input id=i name=a value=1><input name=b value=2 disabled><input value=3>"
         "<input type=hidden name=h value=4><input name=s style='display:none' value=5>"
         "<input type=checkbox name=c value=6 checked><input type=checkbox name=d value=7>"
         "<input type=radio name=r value=8 checked><input type=checkbox name=e checked>"
         "<input type=reset name=x><input type=button name=y value=z></form>"_s);
    Get<TINPUT_Element>("i").OnKeyDown(ControlKey::Enter, 1, 0);
    EXPECT_EQ(LastPairs(), u"a=1&h=4&s=5&c=6&r=8&e=");
}

TEST_F(FormElementsTest, SubmitButtonRule) {
    // Five controls here can submit, and at most one of them may appear in the data set beside q.
    // Enter in the field picks s1 because it comes first in the document, not because of its type
    // or name.
    const QString page =
        u"<form method=post><input id=t name=q value=v>"
        "<input id=s1 type=submit name=go value=one><button id=b name=bt value=two>B</button>"
        "<input id=s2 type=submit name=go2 value=three><input id=s3 type=submit name=go3>"
        "<input id=im type=image name=img value=x></form>"_s;
    const struct {
        const char* Start; // the control that starts the submission
        bool Mouse;
        const char16_t* Pairs;
    } cases[] = {
        {"t", false, u"q=v&go=one"},    // Enter in a field: the first submit-like control
        {"s2", true, u"q=v&go2=three"}, // a click sends only the clicked button
        {"b", true, u"q=v&bt=two"},     {"s3", false, u"q=v&go3=Submit"}, // a label without "value"
        {"im", true, u"q=v&img=x"},                                       // no click coordinates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        // Loading the page again for each case keeps one submission from being counted in the
        // next.
        Load(page);
        auto& control = Get<TControlElement>(c.Start);
        if (c.Mouse) {
            control.OnLeftMouseButtonDown(0, {});
            control.OnLeftMouseButtonUp(0, {});
        } else {
            // Both halves of the key press are sent, because a text field submits on key down
            // while a button may wait for key up. The single action expected below shows that the
            // pair does not submit twice.
            control.OnKeyDown(ControlKey::Enter, 1, 0);
            control.OnKeyUp(ControlKey::Enter, 1, 0);
        }
        ASSERT_EQ(Document->Actions.size(), 1U);
        EXPECT_EQ(LastPairs(), QString::fromUtf16(c.Pairs));
    }
}

TEST_F(FormElementsTest, ButtonTypes) {
    // Without a type, or with "submit" in any case, the button submits. An empty or unknown type
    // makes it do nothing at all, rather than fall back to submitting.
    const struct {
        const char* Button;
        size_t Submissions;
    } cases[] = {
        {"<button id=b name=n>", 1},     {"<button id=b type=SUBMIT>", 1}, {"<button id=b type=menu>", 0},
        {"<button id=b type=''>", 0},    {"<button id=b type=button>", 0}, {"<button id=b disabled>", 0},
        {"<button id=b type=reset>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        Load(u"<form><input id=i value=a>"_s + QString::fromLatin1(c.Button) + u"x</button></form>"_s);
        // The field is changed first so that a reset can be seen: it brings back "a" from the
        // value attribute, while the other buttons leave "typed".
        Get<TINPUT_Element>("i").SetValue(u"typed"_s);
        auto& button = Get<TBUTTON_Element>("b");
        button.OnLeftMouseButtonDown(0, {});
        button.OnLeftMouseButtonUp(0, {});
        EXPECT_EQ(Document->Actions.size(), c.Submissions);
        // The expectation is taken from the markup text, so a new row with "reset" or "disabled"
        // anywhere in it, even in a name, takes these branches.
        const bool reset = QString::fromLatin1(c.Button).contains(u"reset"_s);
        EXPECT_EQ(Get<TINPUT_Element>("i").Value(), reset ? u"a"_s : u"typed"_s);
        if (QString::fromLatin1(c.Button).contains(u"disabled"_s)) {
            EXPECT_FALSE(button.Focused());
            EXPECT_FALSE(button.Clicked());
        }
    }
}

TEST_F(FormElementsTest, HeldSpaceOnASubmitButtonSubmitsOnceOnKeyUp) {
    Load(u"<form><button id=b>x</button><input id=s type=submit></form>"_s);
    for (const char* id : {"b", "s"}) {
        // Both buttons share one loaded page, so the first one's submission has to be removed
        // before the second is counted.
        Document->Actions.clear();
        auto& button = Get<TControlElement>(id);
        button.OnKeyDown(ControlKey::Space, 1, 0);
        // The repeated key down is what a held key sends. It must neither submit nor end the
        // pressed state.
        button.OnKeyDown(ControlKey::Space, 1, 0);
        EXPECT_TRUE(Document->Actions.empty());
        EXPECT_TRUE(button.Clicked());
        button.OnKeyUp(ControlKey::Space, 1, 0);
        EXPECT_EQ(Document->Actions.size(), 1U) << id;
    }
}

TEST_F(FormElementsTest, AMouseUpWithoutThePressDoesNothing) {
    Load(u"<form><input id=s type=submit></form>"_s);
    auto& button = Get<TINPUT_Element>("s");
    button.OnLeftMouseButtonDown(0, {});
    // Drops the press between the two mouse events, so the release that follows finds nothing to
    // complete.
    Document->UnClick();
    button.OnLeftMouseButtonUp(0, {});
    EXPECT_TRUE(Document->Actions.empty());
}

TEST_F(FormElementsTest, AFormInsideATableRowIsNotRendered) {
    // The second form is just as empty as the first but stands outside the table, which shows that
    // the place in the row is what hides a form.
    Load(u"<table><tr><form id=f><td><input id=i></td></form></tr></table><form id=g></form>"_s);
    EXPECT_TRUE(Get<TFORM_Element>("f").IsIgnored());
    EXPECT_FALSE(Get<TFORM_Element>("g").IsIgnored());
}

TEST_F(FormElementsTest, LabelNeitherFocusesNorChecksItsControl) {
    // Both ways of tying a label to a control are covered: c through the for attribute and d by
    // standing inside the label.
    Load(u"<form><label id=l for=c>Check <input id=d type=checkbox></label>"
         "<input id=c type=checkbox></form>"_s);
    auto& label = Get<TLABEL_Element>("l");
    EXPECT_FALSE(label.IsControlNode());
    EXPECT_EQ(label.GetAttrib_FOR(), u"c");
    label.OnLeftMouseButtonDown(0, {});
    label.OnLeftMouseButtonUp(0, {});
    EXPECT_FALSE(Get<TINPUT_Element>("c").Checked());
    EXPECT_FALSE(Get<TINPUT_Element>("c").Focused());
    EXPECT_FALSE(Get<TINPUT_Element>("d").Checked());
}

TEST_F(FormElementsTest, IsIndexIsNeverShown) {
    // The author's sheet asks for a block on purpose: the element stays hidden even against a rule
    // that would override an ordinary default style.
    Load(u"<style>isindex { display: block }</style><isindex id=x prompt='Search'>"_s);
    EXPECT_TRUE(Get<TISINDEX_Element>("x").IsIgnored());
}

TEST_F(FormElementsTest, FormIsFoundAsAnAnchorByIdOrName) {
    // The id and the name differ, so each search can succeed only through its own attribute.
    Load(u"<form id=f name=n></form>"_s);
    EXPECT_EQ(Document->SearchAnchorNode(u"n"_s), &Get<TFORM_Element>("f"));
    EXPECT_EQ(Document->SearchAnchorNode(u"f"_s), &Get<TFORM_Element>("f"));
}

} // namespace
