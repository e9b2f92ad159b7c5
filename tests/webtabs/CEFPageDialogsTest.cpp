/*
 * Takes page questions through the two steps of TCEFPageDialogs: a Record call stores the question
 * with its callback, and a Show call puts up the box and hands the result to that callback. The
 * boxes are replaced by scripted ones that answer at once and log what they were given, and the
 * tests read the outcome from the callback. Much of the care goes to what happens between the two
 * steps or while a box is open, when a second question may arrive or the engine may drop the
 * first.
 */
#include <functional>
#include <optional>

#include <QStringList>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFPageDialogs.h"

namespace {

using namespace Qt::StringLiterals;
using plat::TCefJsDialogType;

// Boxes that answer as told and remember what they showed.
struct TScriptedBoxes {
    // The answer of the question box. The warning and input boxes do not look at it.
    bool Yes = true;
    // No value stands for a cancelled input box, which is different from an empty text that was
    // confirmed.
    std::optional<QString> Typed;
    QStringList Shown;
    // Runs while a box shows, as the engine's events may.
    std::function<void()> WhileShown;

    // The returned functions keep a pointer to this object, so it must outlive them and must not
    // be moved while they are in use. Each box goes through show before it reads its answer, so
    // WhileShown can still act on the dialogs, or change the answer, while the box counts as open.
    TCEFPageDialogs::TBoxes Boxes() {
        TCEFPageDialogs::TBoxes boxes;
        const auto show = [this](const QString& aLine) {
            Shown.append(aLine);
            if (WhileShown)
                WhileShown();
        };
        boxes.Warning = [show](const QString& aTitle, const QString& aText) {
            show(u"warning "_s + aTitle + u"|"_s + aText);
        };
        boxes.Question = [this, show](const QString& aTitle, const QString& aText) {
            show(u"question "_s + aTitle + u"|"_s + aText);
            return Yes;
        };
        boxes.Input = [this, show](const TCEFPageDialogs::TBoxes::TInput& aInput) {
            show(u"input "_s + aInput.Caption + u"|"_s + aInput.SubTitle + u"|"_s + aInput.Question + u"|"_s +
                 aInput.Answer);
            return Typed;
        };
        // Puts the index in place of the text, so an expected line such as "warning T1580|T1581"
        // shows which texts were asked for.
        boxes.Text = [](int32_t aIndex) { return u"T%1"_s.arg(aIndex); };
        return boxes;
    }
};

TEST(CEFPageDialogs, AnOriginLongerThan300CharactersIsCutAndPrecedesTheMessage) {
    // The origin is 14 + 386 = 400 characters long, so the first 300 are kept and "..." marks the
    // cut.
    const QString origin = u"http://h.test/"_s + QString(386, u'a');
    const QString shown = TCEFPageDialogs::ShownText(origin, u"Hello"_s, u"Origin:"_s);
    EXPECT_EQ(shown, u"Origin:\r\n"_s + origin.left(300) + u"...\r\n\r\nHello"_s);
    // Without an origin the label and the blank line go too, and the message stands alone.
    EXPECT_EQ(TCEFPageDialogs::ShownText(QString(), u"Hello"_s, u"Origin:"_s), u"Hello"_s);
    // Exactly 300 characters is the longest origin left whole, with no dots added.
    EXPECT_EQ(TCEFPageDialogs::CutOrigin(QString(300, u'b')), QString(300, u'b'));
}

// An alert and a confirm carry the origin inside their text, while a prompt passes it as a
// separate subtitle. The page gets the default text "def" back in each case except an answered
// prompt, even when the answer is no.
TEST(CEFPageDialogs, EachKindOfQuestionShowsItsBoxAndThePageGetsTheAnswer) {
    struct TCase {
        const char* Name;
        TCefJsDialogType Type;
        bool Yes;
        std::optional<QString> Typed;
        QString Shown;
        bool Success;
        QString Text;
    };
    const TCase cases[] = {
        {"alert",
         TCefJsDialogType::JSDIALOGTYPE_ALERT,
         true,
         {},
         u"warning T1580|T1581\r\nhttp://o.test\r\n\r\nmsg"_s,
         true,
         u"def"_s},
        {"confirm yes",
         TCefJsDialogType::JSDIALOGTYPE_CONFIRM,
         true,
         {},
         u"question T1580|T1581\r\nhttp://o.test\r\n\r\nmsg"_s,
         true,
         u"def"_s},
        {"confirm no",
         TCefJsDialogType::JSDIALOGTYPE_CONFIRM,
         false,
         {},
         u"question T1580|T1581\r\nhttp://o.test\r\n\r\nmsg"_s,
         false,
         u"def"_s},
        {"prompt answered", TCefJsDialogType::JSDIALOGTYPE_PROMPT, true, u"typed"_s,
         u"input T1580|http://o.test|msg|def"_s, true, u"typed"_s},
        {"prompt cancelled keeps the default", TCefJsDialogType::JSDIALOGTYPE_PROMPT, true, std::nullopt,
         u"input T1580|http://o.test|msg|def"_s, false, u"def"_s},
    };
    for (const TCase& c : cases) {
        TCEFPageDialogs dialogs;
        TScriptedBoxes boxes {.Yes = c.Yes, .Typed = c.Typed};
        // Shared, so the test can still read the answer after the dialogs have finished with the
        // question.
        const auto callback = std::make_shared<plat::TCefJsDialogCallback>();
        ASSERT_TRUE(dialogs.RecordJsDialog(u"http://o.test"_s, c.Type, u"msg"_s, u"def"_s, callback))
            << c.Name;
        dialogs.ShowJsDialog(boxes.Boxes());
        EXPECT_EQ(boxes.Shown, QStringList {c.Shown}) << c.Name;
        ASSERT_TRUE(callback->Answered()) << c.Name;
        EXPECT_EQ(callback->Success(), c.Success) << c.Name;
        EXPECT_EQ(callback->UserInput(), c.Text) << c.Name;
        EXPECT_FALSE(dialogs.JsDialogPending()) << c.Name;
    }
}

// One question is held at a time. A later one is refused with false, and its callback is answered
// without success on the spot, because a page whose question is neither shown nor answered would
// go on waiting.
TEST(CEFPageDialogs, AQuestionWhileAnotherWaitsIsAnsweredAtOnceNeverLeftWaiting) {
    TCEFPageDialogs dialogs;
    const auto first = std::make_shared<plat::TCefJsDialogCallback>();
    const auto second = std::make_shared<plat::TCefJsDialogCallback>();
    const auto third = std::make_shared<plat::TCefJsDialogCallback>();
    ASSERT_TRUE(dialogs.RecordJsDialog({}, TCefJsDialogType::JSDIALOGTYPE_CONFIRM, u"one"_s, {}, first));
    EXPECT_FALSE(dialogs.RecordJsDialog({}, TCefJsDialogType::JSDIALOGTYPE_PROMPT, u"two"_s, u"d"_s, second));
    ASSERT_TRUE(second->Answered());
    EXPECT_FALSE(second->Success());
    EXPECT_TRUE(first->Pending());

    // One more comes while the first one's box shows: it is answered too, and the first one's
    // answer still reaches the first page.
    TScriptedBoxes boxes {.Yes = true};
    boxes.WhileShown = [&] {
        EXPECT_FALSE(dialogs.RecordJsDialog({}, TCefJsDialogType::JSDIALOGTYPE_ALERT, u"three"_s, {}, third));
    };
    dialogs.ShowJsDialog(boxes.Boxes());
    EXPECT_TRUE(third->Answered());
    ASSERT_TRUE(first->Answered());
    EXPECT_TRUE(first->Success());
    // The third question was answered without a box of its own; the single line belongs to the
    // first.
    EXPECT_EQ(boxes.Shown.size(), 1);
}

// When the box closes, ShowJsDialog has to find out whether the question it showed is still the
// recorded one. Answering whatever is recorded by then would give the "next" confirm a reply that
// its user never made.
TEST(CEFPageDialogs, AQuestionTheEngineDroppedWhileItsBoxShowedIsNotAnsweredNorIsItsSuccessor) {
    TCEFPageDialogs dialogs;
    const auto first = std::make_shared<plat::TCefJsDialogCallback>();
    const auto next = std::make_shared<plat::TCefJsDialogCallback>();
    ASSERT_TRUE(dialogs.RecordJsDialog({}, TCefJsDialogType::JSDIALOGTYPE_ALERT, u"one"_s, {}, first));
    TScriptedBoxes boxes;
    // Reset clears the slot without answering, so the Record call that follows is accepted
    // although the first box is still open.
    boxes.WhileShown = [&] {
        dialogs.Reset();
        EXPECT_TRUE(dialogs.RecordJsDialog({}, TCefJsDialogType::JSDIALOGTYPE_CONFIRM, u"next"_s, {}, next));
    };
    dialogs.ShowJsDialog(boxes.Boxes());
    EXPECT_TRUE(first->Pending()) << "the engine gave up on it";
    EXPECT_TRUE(next->Pending()) << "its own box is still to come";
    EXPECT_TRUE(dialogs.JsDialogPending());
}

// The box shows the message alone, with no origin. Yes reaches the callback as success and no as
// failure, and both runs start from fresh dialogs.
TEST(CEFPageDialogs, TheLeavePageQuestionLeavesOnYesAndStaysOnNo) {
    for (const bool yes : {true, false}) {
        TCEFPageDialogs dialogs;
        const auto callback = std::make_shared<plat::TCefJsDialogCallback>();
        ASSERT_TRUE(dialogs.RecordBeforeUnload(u"Changes may be lost."_s, false, callback));
        TScriptedBoxes boxes {.Yes = yes};
        dialogs.ShowBeforeUnload(boxes.Boxes());
        EXPECT_EQ(boxes.Shown, QStringList {u"question T1579|Changes may be lost."_s});
        ASSERT_TRUE(callback->Answered());
        EXPECT_EQ(callback->Success(), yes);
    }
    // The engine's leave question can also arrive as an ordinary confirm and is then known by its
    // wording, so a differently worded confirm must not be taken for it.
    EXPECT_TRUE(TCEFPageDialogs::IsLeavePageQuestion(
        TCefJsDialogType::JSDIALOGTYPE_CONFIRM,
        u"Are you sure you want to leave this page? Changes that you made may not be saved."_s));
    EXPECT_FALSE(TCEFPageDialogs::IsLeavePageQuestion(TCefJsDialogType::JSDIALOGTYPE_CONFIRM, u"Leave?"_s))
        << "a page's own confirm stays a confirm";
}

} // namespace
