#pragma once

#include <functional>
#include <optional>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"

// What a message box showed: its text and the format Qt read it in.
struct TShownBox {
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
};

// Runs aAction, which shows a message box before it returns, and tells what the box showed.
inline TShownBox ShownBox(const std::function<void()>& aAction) {
    TShownBox shown;
    WhenModal([&](QWidget* aBox) {
        auto* box = qobject_cast<QMessageBox*>(aBox);
        ASSERT_NE(box, nullptr);
        shown = {.Text = box->text(), .Format = box->textFormat()};
        box->accept();
    });
    aAction();
    return shown;
}

// For a box that an answer arriving later opens: each message box that shows while the watch lives
// is read and closed. The checks only find the box; they time nothing.
class TMessageBoxWatch {
public:
    TMessageBoxWatch() {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                FShown = TShownBox {.Text = box->text(), .Format = box->textFormat()};
                box->accept();
            }
        });
        FTimer.start(10);
    }

    // The last box shown, if any.
    [[nodiscard]] const std::optional<TShownBox>& Shown() const { return FShown; }

private:
    QTimer FTimer;
    std::optional<TShownBox> FShown;
};
