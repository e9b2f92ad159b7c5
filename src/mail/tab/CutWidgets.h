#pragma once

#include <vector>

#include <QString>

class QWidget;

// A text or picture of a window that does not show whole, with the room it has and the room it
// asks for, in pixels.
struct TCutWidget {
    QString Name; // the widget's object name, else its class
    QString What; // what is cut: its text, a header section's caption, "date column", "outside"
    int Has = 0;
    int Needs = 0;
};

// The cut texts and pictures among the shown widgets under aRoot, by their own size hints: a
// button or one-line label narrower than it asks, a word-wrapped label lower than its text needs,
// either of them reaching past its parent, a header section narrower than its caption or past its
// header's end, and a message list's date column narrower than its times and dates. Rows a scroll
// area keeps below its view are not cut. GUI thread.
[[nodiscard]] std::vector<TCutWidget> FindCutWidgets(const QWidget& aRoot);

// One line naming each cut widget; "nothing cut" for none.
[[nodiscard]] QString DescribeCutWidgets(const std::vector<TCutWidget>& aCut);
