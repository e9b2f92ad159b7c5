// The announcer rows a mail account and a feed share: the colour row greyed unless a panel is
// chosen and the rows are on, the chosen type and colour read back as stored, and a new language
// keeping both.
#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "compose/editor/ColorComboBox.h"
#include "mail/dialogs/AnnouncerChoice.h"

namespace {

// Page is declared first because Rows and Choice are both built on it, and Rows comes before
// Choice, which takes it as an argument.
struct TAnnouncerPage {
    TAnnouncerPage() : Rows(new QFormLayout(&Page)), Choice(new TAnnouncerChoice(&Page, Rows)) {}

    // Found by object name; a renamed widget comes back as null, which the first test asserts
    // against.
    [[nodiscard]] QComboBox* TypeCb() const {
        return Page.findChild<QComboBox*>(QStringLiteral("AnnouncerTypeCb"));
    }
    [[nodiscard]] TColorComboBox* ColorCbx() const {
        return Page.findChild<TColorComboBox*>(QStringLiteral("AnnouncerCbx"));
    }

    QWidget Page;
    QFormLayout* Rows;
    TAnnouncerChoice* Choice;
};

TEST(AnnouncerChoiceTest, TheColourRowIsOnlyOpenForAPanelWhileTheRowsAreOn) {
    struct TCase {
        const char* Name;
        bool Enabled;
        uint8_t Type;
        bool TypeOpen;
        bool ColorOpen;
    };
    // The type list follows the switch alone, while the colour needs both the switch and Panel: a
    // notification with the rows on gives true, then false.
    const TCase cases[] = {
        {"panel", true, TAnnouncerChoice::Panel, true, true},
        {"notification", true, TAnnouncerChoice::Notification, true, false},
        {"panel, rows off", false, TAnnouncerChoice::Panel, false, false},
        {"notification, rows off", false, TAnnouncerChoice::Notification, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAnnouncerPage page;
        ASSERT_NE(page.TypeCb(), nullptr);
        ASSERT_NE(page.ColorCbx(), nullptr);
        page.Choice->SetEnabled(c.Enabled);
        // Chosen in the list, as the user does, after the rows were switched.
        page.TypeCb()->setCurrentIndex(c.Type);
        EXPECT_EQ(page.TypeCb()->isEnabled(), c.TypeOpen);
        EXPECT_EQ(page.ColorCbx()->isEnabled(), c.ColorOpen);
        EXPECT_EQ(page.Rows->labelForField(page.ColorCbx())->isEnabled(), c.ColorOpen);
        EXPECT_EQ(page.Choice->Type(), c.Type);
    }
}

TEST(AnnouncerChoiceTest, TypeAndColourReadBackAsStoredAndSurviveANewLanguage) {
    TAnnouncerPage page;
    // Taken from the list itself, so the colour is sure to be one the box can show.
    const uint32_t listed = page.ColorCbx()->GetColor(3);
    struct TCase {
        const char* Name;
        uint8_t StoredType;
        uint8_t Type;
        uint32_t StoredColor;
        uint32_t Color;
    };
    // One page serves all cases, so their order matters: type 7 comes right after a notification,
    // and reading back Panel proves that it was set and not left over. In the last case a stored
    // 0x7F123456 would read back as 0x123456.
    const TCase cases[] = {
        {"a panel", 0, TAnnouncerChoice::Panel, listed, listed},
        {"a notification", 1, TAnnouncerChoice::Notification, listed, listed},
        {"an unknown type shows a panel", 7, TAnnouncerChoice::Panel, listed, listed},
        {"the high byte is not a colour", 0, TAnnouncerChoice::Panel, listed | 0x7F000000u, listed},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        page.Choice->SetType(c.StoredType);
        page.Choice->SetColor(c.StoredColor);
        // Runs between storing and reading, so the type, the colour and the greyed state must all
        // outlast the new texts.
        page.Choice->UpdateTranslation();
        EXPECT_EQ(page.Choice->Type(), c.Type);
        EXPECT_EQ(page.Choice->Color(), c.Color);
        EXPECT_EQ(page.ColorCbx()->isEnabled(), c.Type == TAnnouncerChoice::Panel);
    }
}

} // namespace
