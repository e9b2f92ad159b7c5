/*
 * Checks how the server editor reads its port field and how it waits for a save. PortOf turns text
 * into a number, with 0 for a port left to the default. OK hands the callback an update holding
 * the edited values and a window handle; the dialog then stays open until NewsMsg::ServerUpdated
 * is posted to that handle.
 */
#include <optional>

#include <QLineEdit>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "news/NewsMessages.h"
#include "news/ServerEditorDialog.h"
#include "platform/base/Messages.h"
#include "support/SpinUntil.h"

namespace {

// 70000 lies above the largest port, 65535, and gives 0 just as text without a number does, while
// surrounding spaces are dropped, so " 563 " gives 563.
TEST(ServerEditorDialog, AnEmptyOrUnreadablePortIsTheDefault) {
    const std::pair<QString, int32_t> cases[] = {{QString(), 0},
                                                 {QStringLiteral("abc"), 0},
                                                 {QStringLiteral("70000"), 0},
                                                 {QStringLiteral("-5"), 0},
                                                 {QStringLiteral(" 563 "), 563}};
    for (const auto& [text, port] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(TServerEditorDialog::PortOf(text), port);
    }
}

TEST(ServerEditorDialog, StaysOpenWhileSavingAndClosesOnTheAnswer) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        // Declared before the editor, whose callback writes to it by reference, so that it
        // outlives the dialog.
        std::optional<TNewsServerUpdate> sent;
        TServerEditorDialog editor(
            {3, QStringLiteral("news.example.test"), QStringLiteral("ann"), {}, 0, {}, 0},
            [&](const TNewsServerUpdate& aUpdate) { sent = aUpdate; });
        // A server without a stored port shows the default.
        EXPECT_EQ(editor.findChild<QLineEdit*>(QStringLiteral("PortEdt"))->text(), QStringLiteral("119"));
        editor.findChild<QLineEdit*>(QStringLiteral("PortEdt"))->clear();
        editor.show();
        editor.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(sent->ServerID, 3);
        EXPECT_EQ(sent->Port, 0);
        EXPECT_EQ(sent->Username, QStringLiteral("ann"));
        EXPECT_TRUE(editor.Saving());
        editor.reject();
        EXPECT_TRUE(editor.isVisible());
        // The error box a failure shows is closed as the user would.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->close();
        });
        // Started before the answer is posted, since a failure's modal box holds up SpinUntil
        // until something closes it.
        closer.start(10);
        ASSERT_TRUE(plat::PostMessage(sent->Handle, NewsMsg::ServerUpdated, success ? 1 : 0, 0));
        ASSERT_TRUE(SpinUntil([&] { return !editor.isVisible(); }));
        EXPECT_EQ(editor.result(), success ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(editor.Saving());
    }
}

} // namespace
