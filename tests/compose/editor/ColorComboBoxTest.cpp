/*
 * Checks the colour list of the combo box: its names and values by position, the lookup of a
 * selected value, and filling the list a second time. Colours are plain numbers with red in the
 * lowest byte, so 0x0000FF is Red and 0xFF0000 is Blue.
 */
#include "compose/editor/ColorComboBox.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

TEST(ColorComboBoxTest, TwentyNamedColoursInOrder) {
    TColorComboBox box;
    ASSERT_EQ(box.count(), TColorComboBox::ColorCount);
    EXPECT_EQ(box.GetColorName(0), QStringLiteral("Black"));
    EXPECT_EQ(box.GetColor(9), 0x0000FFu);
    EXPECT_EQ(box.GetColorName(9), QStringLiteral("Red"));
    EXPECT_EQ(box.GetColorName(12), QStringLiteral("Blue"));
    EXPECT_EQ(box.GetColorName(19), QStringLiteral("Medium Gray"));
    EXPECT_EQ(box.GetColor(18), 0xF0FBFFu);
}

TEST(ColorComboBoxTest, SelectionComparesTheLow24Bits) {
    struct TCase {
        uint32_t Given;
        int Index;
        uint32_t Read;
    };
    // The top byte is ignored: 0x12FF0000 selects entry 12 and reads back as 0xFF0000. A colour
    // outside the list leaves nothing selected and reads as NoColor.
    for (const TCase c : {TCase {0x00FF0000, 12, 0xFF0000}, TCase {0x12FF0000, 12, 0xFF0000},
                          TCase {0x00123456, -1, TColorComboBox::NoColor}, TCase {0, 0, 0}}) {
        SCOPED_TRACE(c.Given);
        TColorComboBox box;
        box.SetSelected(c.Given);
        EXPECT_EQ(box.currentIndex(), c.Index);
        EXPECT_EQ(box.Selected(), c.Read);
        EXPECT_EQ(box.KnownColor(c.Given), c.Index >= 0);
    }
}

TEST(ColorComboBoxTest, FillingAgainKeepsTheSelection) {
    TColorComboBox box;
    box.SetSelected(0x808000);
    box.PopulateList();
    // A second filling must replace the entries, not append to them.
    EXPECT_EQ(box.count(), TColorComboBox::ColorCount);
    EXPECT_EQ(box.currentText(), QStringLiteral("Teal"));
}

} // namespace
