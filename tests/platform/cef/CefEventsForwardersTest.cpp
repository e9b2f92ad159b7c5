// The one-shot forwarders to the component's events (answers that come later, posted tasks),
// the answer callbacks of the owner, and the request's header changes.

#include <stdexcept>

#include <QTimer>

#include <gtest/gtest.h>

#include "platform/cef/CefEventsTask.h"
#include "platform/cef/ChromiumCore.h"
#include "support/Printers.h"

namespace {

using namespace plat;

// The forwarder is good for one Forward: the first call reaches the component's event and every
// later one finds nothing to call. The handler collects the texts, so the list shows both how many
// answers got through and which.
TEST(CefEventsCallback, ForwardsTheFirstAnswerOnlyAndNothingOnceLetGo) {
    TChromiumCore core;
    QStringList texts;
    core.OnTextResultAvailable = [&](TChromiumCore*, const QString& aText) { texts.append(aText); };
    TCefEventsCallback visitor(&core, QStringLiteral("TCustomCefStringVisitor.Visit"));
    visitor.Forward(
        [](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(QStringLiteral("one")); });
    // The second answer carries a different text, so a list holding just "one" proves that the
    // first was kept and not replaced.
    visitor.Forward(
        [](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(QStringLiteral("two")); });
    EXPECT_EQ(texts, QStringList {QStringLiteral("one")});

    TCefEventsCallback forgotten(&core, QStringLiteral("TCustomCefStringVisitor.Visit"));
    // This forwarder has not been used yet, so the missing "three" can only come from
    // RemoveReferences and not from the one-shot rule.
    forgotten.RemoveReferences();
    forgotten.Forward(
        [](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(QStringLiteral("three")); });
    EXPECT_EQ(texts, QStringList {QStringLiteral("one")});
}

TEST(CefEventsCallback, AFailureInTheEventIsSwallowedAndTheEventsAreForgottenAllTheSame) {
    TChromiumCore core;
    int raised = 0;
    core.OnTextResultAvailable = [&](TChromiumCore*, const QString&) {
        ++raised;
        // The counter goes up before the throw, so a final count of 1 means that the handler
        // really ran once and that the second Forward did not get to it.
        throw std::runtime_error("broken handler");
    };
    TCefEventsCallback visitor(&core, QStringLiteral("TCustomCefStringVisitor.Visit"));
    EXPECT_NO_THROW(visitor.Forward(
        [](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(QStringLiteral("x")); }));
    // The events are dropped even when the handler throws. Otherwise the second Forward below
    // would raise the same failing event again and the count would be 2.
    EXPECT_FALSE(visitor.HasEvents());
    EXPECT_NO_THROW(visitor.Forward(
        [](IChromiumEvents& aEvents) { aEvents.Internal_OnTextResultAvailable(QStringLiteral("x")); }));
    EXPECT_EQ(raised, 1);
}

TEST(CefEventsTask, AGenericTaskRaisesItsNumberOnceHoweverOftenExecuted) {
    TChromiumCore core;
    QList<uint32_t> numbers;
    core.OnExecuteTaskOnCefThread = [&](TChromiumCore*, uint32_t aTaskID) { numbers.append(aTaskID); };
    // The test keeps no pointer to the forwarder, so the task's share is what keeps it alive until
    // Execute.
    const ICefTask task = TCefEventsTask::Generic(
        std::make_shared<TCefEventsCallback>(&core, QStringLiteral("TCefGenericTask")), 42);
    task->Execute();
    task->Execute();
    // The task can be executed twice, but its forwarder is one-shot, so 42 is listed once.
    EXPECT_EQ(numbers, QList<uint32_t> {42});
}

TEST(CefEventsTask, ATaskWhoseComponentLetGoForwardsNothing) {
    TChromiumCore core;
    int raised = 0;
    core.OnExecuteTaskOnCefThread = [&](TChromiumCore*, uint32_t) { ++raised; };
    // The forwarder stays in a local here because the test has to release it after the task was
    // built around it. Task and test share one object, so RemoveReferences also takes effect
    // inside the waiting task.
    const auto forwarder = std::make_shared<TCefEventsCallback>(&core, QStringLiteral("TCefGenericTask"));
    const ICefTask task = TCefEventsTask::Generic(forwarder, 7);
    forwarder->RemoveReferences();
    task->Execute();
    EXPECT_EQ(raised, 0);
}

TEST(CefAnswerCallback, OnlyTheFirstAnswerCounts) {
    TCefJsDialogCallback dialog;
    dialog.Cont(true, QStringLiteral("first"));
    // Both values differ from the first answer, so a later call that overwrote either of them
    // would show.
    dialog.Cont(false, QStringLiteral("second"));
    EXPECT_TRUE(dialog.Success());
    EXPECT_EQ(dialog.UserInput(), QStringLiteral("first"));

    TCefAuthCallback login;
    // Cancel counts as an answer too: Answered becomes true while Given stays false, and the
    // credentials that come afterwards no longer change that.
    login.Cancel();
    login.Cont(QStringLiteral("user"), QStringLiteral("secret"));
    EXPECT_TRUE(login.Answered());
    EXPECT_FALSE(login.Given());
}

TEST(CefAnswerCallback, AnAbandonedRequestIsRefusedOnceAndLaterAnswersDoNothing) {
    QList<bool> applied;
    // The function given to the constructor is called with the decision. Listing each call shows a
    // second decision as well as a wrong one.
    TCefRequestCallback callback([&](bool aAllow) { applied.append(aAllow); });
    callback.Abandon();
    // The request was already refused by Abandon, so neither this consent nor the second Abandon
    // calls the function again.
    callback.Cont(true);
    callback.Abandon();
    EXPECT_EQ(applied, QList<bool> {false});
    // Abandoning applies a refusal but is not recorded as an answer, so Answered tells the two
    // apart.
    EXPECT_FALSE(callback.Answered());
}

TEST(CefAnswerCallback, TheWaitEndsWithTheAnswerOrWithTheAbandon) {
    TCefJsDialogCallback answered;
    // A timer of 0 ms fires only once events are processed, so the answer arrives during
    // WaitForAnswer and not before it. The wait therefore has to process events on this thread, or
    // it would never end.
    QTimer::singleShot(0, [&] { answered.Cont(true, QStringLiteral("later")); });
    EXPECT_TRUE(answered.WaitForAnswer());
    EXPECT_EQ(answered.UserInput(), QStringLiteral("later"));

    TCefJsDialogCallback abandoned;
    QTimer::singleShot(0, [&] { abandoned.Abandon(); });
    // Abandon ends the wait as well, so the return value says whether an answer came and not
    // merely that the waiting is over.
    EXPECT_FALSE(abandoned.WaitForAnswer());
    EXPECT_FALSE(abandoned.Success());
}

// One value of the overwrite flag for the second header, with the list that must result. Names are
// compared byte for byte, so their order and spelling count too.
struct THeaderRow {
    const char* Name;
    bool Overwrite;
    std::vector<std::pair<QByteArray, QByteArray>> Expected;
};

TEST(CefRequest, HeadersAreAddedOrReplaceTheirNamesakesIgnoringCase) {
    // Both rows first set "X-One" to 1 and then "x-one" to 2. Without overwriting both stay, in
    // the order added and each with its own spelling. With overwriting the names match despite
    // their case, and only the new spelling with value 2 is left.
    const THeaderRow rows[] = {
        {.Name = "Added", .Overwrite = false, .Expected = {{"X-One", "1"}, {"x-one", "2"}}},
        {.Name = "Replaced", .Overwrite = true, .Expected = {{"x-one", "2"}}},
    };
    for (const THeaderRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCefRequest request(QStringLiteral("http://127.0.0.1/"), QByteArrayLiteral("GET"),
                            TCefResourceType::RT_SUB_RESOURCE, TT_LINK, false);
        request.SetHeaderByName(QStringLiteral("X-One"), QStringLiteral("1"), false);
        request.SetHeaderByName(QStringLiteral("x-one"), QStringLiteral("2"), row.Overwrite);
        EXPECT_EQ(request.AddedHeaders(), row.Expected);
    }
}

TEST(CefRequest, ANavigationsRequestIsReadOnly) {
    // The last argument is true here and false in the test above. Changes to such a request are
    // dropped silently: no header is added and the referrer stays unset.
    TCefRequest request(QStringLiteral("http://127.0.0.1/"), QByteArrayLiteral("GET"),
                        TCefResourceType::RT_MAIN_FRAME, TT_EXPLICIT, true);
    request.SetHeaderByName(QStringLiteral("X-One"), QStringLiteral("1"), false);
    request.SetReferrer(QString(), TCefRequest::REFERRER_POLICY_NO_REFERRER);
    EXPECT_TRUE(request.AddedHeaders().empty());
    EXPECT_FALSE(request.ReferrerSet());
}

} // namespace
