#pragma once

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

// The OK and Cancel buttons at the foot of a dialog.
struct TOkCancelRow {
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// Adds them to aLayout: OK, the default button, accepts aDialog only while it is enabled and
// aMayAccept (when given) holds; Cancel rejects it.
[[nodiscard]] TOkCancelRow AddOkCancelRow(QDialog& aDialog, QBoxLayout& aLayout,
                                          std::function<bool()> aMayAccept = {});
// Their texts in the language in force.
void TranslateOkCancel(QPushButton* aOk, QPushButton* aCancel);
