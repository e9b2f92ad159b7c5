#pragma once

#include <cstdint>

#include <QLineEdit>

// A one-line edit with an input mask. When the focus moves on from it after the user has typed text
// that does not fill the mask, it takes the focus back with the cursor at the first place still to
// fill. It validates only while it can take the focus (shown and enabled, its parents too), and a
// failed validation never reaches the user as an error or escapes as an exception.
class TMaskEditEx : public QLineEdit {
public:
    explicit TMaskEditEx(QWidget* aParent = nullptr);

    // Checks the user's text against the mask; false when it falls short and the edit took the
    // focus back. True when the text fills the mask, nothing was typed or the edit cannot take the
    // focus.
    bool ValidateEdit();

protected:
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    [[nodiscard]] bool CanFocus() const;
    // The first position of a required mask character not yet typed; the cursor position when the
    // mask is short of nothing it can name.
    [[nodiscard]] int32_t FirstUnfilled() const;
};
