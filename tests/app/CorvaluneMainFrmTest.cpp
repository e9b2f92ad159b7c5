// The main window: the hand-over message, closing through the core, and the end of the session.

#include <QTabWidget>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "platform/base/Messages.h"

namespace {

QStringList TabTexts(const TCorvaluneMainFrm& aForm) {
    QStringList texts;
    const auto* tabs = aForm.findChild<QTabWidget*>();
    for (int i = 0; tabs != nullptr && i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

plat::LRESULT SendCopyData(const TCorvaluneMainFrm& aForm, plat::ULONG_PTR aTag, QByteArray aBytes,
                           plat::DWORD aCount) {
    plat::COPYDATASTRUCT data;
    data.dwData = aTag;
    data.cbData = aCount;
    data.lpData = aBytes.data();
    return plat::SendMessage(aForm.Handle(), plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data));
}

QByteArray Utf16(const QString& aText) {
    return {reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2};
}

struct TCopyDataCase {
    const char* Name;
    plat::ULONG_PTR Tag;
    QString Text;
    // Bytes given as cbData; -1 for the whole text.
    int Count;
    plat::LRESULT Answer;
    QStringList Tabs;
};

TEST(CorvaluneMainFrmTest, CopyDataWithTheParametersTagOpensItsAddresses) {
    const TCopyDataCase cases[] = {
        {"TwoParameters",
         0xCACACACA,
         QStringLiteral("https://a.example/\rhttps://b.example/"),
         -1,
         1,
         {QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")}},
        {"OneParameter",
         0xCACACACA,
         QStringLiteral("https://a.example/"),
         -1,
         1,
         {QStringLiteral("https://a.example/")}},
        {"SevenBytesAreThreeUnits", 0xCACACACA, QStringLiteral("xyz\rw"), 7, 1, {QStringLiteral("xyz")}},
        {"NoBytesIsTakenAndOpensNothing", 0xCACACACA, QStringLiteral("https://a.example/"), 0, 1, {}},
        {"OtherTagGetsTheDefaultAnswer", 0xCACACACB, QStringLiteral("https://a.example/"), -1, 0, {}},
        {"NoTagGetsTheDefaultAnswer", 0, QStringLiteral("https://a.example/"), -1, 0, {}},
    };
    for (const TCopyDataCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorvaluneMainFrm form;
        const QByteArray bytes = Utf16(c.Text);
        const auto count = static_cast<plat::DWORD>(c.Count < 0 ? bytes.size() : c.Count);
        EXPECT_EQ(SendCopyData(form, c.Tag, bytes, count), c.Answer);
        EXPECT_EQ(TabTexts(form), c.Tabs);
    }
}

TEST(CorvaluneMainFrmTest, ClosingWaitsForTheCoreAndThenCloses) {
    TCorvaluneMainFrm form;
    form.show();
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    // The core refuses on its first pass while its tabs close, then closes the window itself.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(SpinUntil([&] { return !form.isVisible(); }));
    EXPECT_TRUE(TabTexts(form).isEmpty());
}

TEST(CorvaluneMainFrmTest, SessionEndIsAnsweredOnlyAfterTheCoreAgreed) {
    TCorvaluneMainFrm form;
    form.show();
    ASSERT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    EXPECT_EQ(plat::SendMessage(form.Handle(), WM_QUERYENDSESSION, 0, 0), 1);
    // By the answer the tabs are closed and the core agrees at once.
    EXPECT_TRUE(TabTexts(form).isEmpty());
    EXPECT_TRUE(form.TabbedBrowser()->CloseQuery(false));
    // A forced close leaves the window to the session's end.
    EXPECT_TRUE(form.isVisible());
}

TEST(CorvaluneMainFrmTest, ParametersArrivingWhileClosingOpenNothing) {
    TCorvaluneMainFrm form;
    EXPECT_FALSE(form.TabbedBrowser()->CloseQuery(true));
    EXPECT_EQ(SendCopyData(form, 0xCACACACA, Utf16(QStringLiteral("https://a.example/")), 34), 1);
    EXPECT_TRUE(TabTexts(form).isEmpty());
}

TEST(CorvaluneMainFrmTest, TheMainWindowHasItsSizeAndTheCoreFillsIt) {
    TCorvaluneMainFrm form;
    form.show();
    EXPECT_EQ(form.size(), QSize(975, 725));
    EXPECT_EQ(form.TabbedBrowser()->geometry(), form.rect());
    EXPECT_EQ(form.objectName(), QStringLiteral("TCorvaluneMainFrm"));
}

} // namespace
