// The host window's menu of a drop-down SELECT and the answer it sends back.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "engine/elements/SelectElements.h"
#include "engine/view/SelectDropDown.h"

using namespace Qt::StringLiterals;

namespace {

// A choice takes exactly 64 bits: 21 for the document id, 21 for the SELECT id and 22 for the
// option id. The SELECT id is split between the two words, which is why 1025 is tried: its upper
// part, 1, goes into w and its low ten bits, also 1, into l.
TEST(SelectDropDownTest, ChoicePackedIntoTheAnswerMessage) {
    const struct {
        TDropDownChoice Choice;
        TDropDownChoice Unpacked;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{7, 1025, 4000}, {7, 1025, 4000}},
        {{0x1FFFFF, 0x1FFFFF, 0x3FFFFF}, {0x1FFFFF, 0x1FFFFF, 0x3FFFFF}},
        // Ids wider than their fields lose their top bits.
        {{0x200001, 0x3FFFFF, 0x400005}, {1, 0x1FFFFF, 5}},
    };
    for (const auto& c : cases) {
        uint32_t w = 0;
        uint32_t l = 0;
        PackDropDownChoice(c.Choice, w, l);
        EXPECT_EQ(UnpackDropDownChoice(w, l), c.Unpacked) << c.Choice.DocID << " " << c.Choice.SelectID;
    }
    // The document id is the top of wParam, the option id the bottom of lParam.
    uint32_t w = 0;
    uint32_t l = 0;
    // 0x801 is 2 * 1024 + 1, so 2 lands below the document id in w and 1 above the option id in l.
    // A round trip alone would still pass if both functions changed the layout together.
    PackDropDownChoice({3, 0x801, 9}, w, l);
    EXPECT_EQ(w, (3u << 11) | 2u);
    EXPECT_EQ(l, (1u << 22) | 9u);
}

TEST(SelectDropDownTest, MenuOfTheOptionTree) {
    TComboBoxItem root(QString(), 900, 7, true, false);
    root.appendChild(std::make_unique<TComboBoxItem>(u"a"_s, 901, 7, true, true));
    TComboBoxItem* group = root.appendChild(std::make_unique<TComboBoxItem>(u"G"_s, 902, 7, false, false));
    group->appendChild(std::make_unique<TComboBoxItem>(u"b"_s, 903, 7, true, false));
    group->appendChild(std::make_unique<TComboBoxItem>(u"c"_s, 904, 7, false, false));
    root.appendChild(std::make_unique<TComboBoxItem>(u"Empty"_s, 905, 7, true, false));
    root.appendChild(std::make_unique<TComboBoxItem>(u"d"_s, 906, 7, false, false));

    QMenu menu;
    std::vector<TDropDownChoice> chosen;
    FillDropDownMenu(menu, root, [&](TDropDownChoice aChoice) { chosen.push_back(aChoice); });
    QStringList items;
    // Each action becomes one line with its state as suffixes, so a single list comparison covers
    // order, text, sub-menus and flags.
    for (QAction* action : menu.actions()) {
        QString line = action->text();
        if (action->menu() != nullptr)
            line += u" >"_s;
        if (!action->isEnabled())
            line += u" disabled"_s;
        if (action->isChecked())
            line += u" checked"_s;
        items << line;
    }
    // A group becomes a disabled sub-menu; a group without options is a command.
    EXPECT_EQ(items, QStringList({u"a checked"_s, u"G > disabled"_s, u"Empty"_s, u"d disabled"_s}));
    QMenu* sub = menu.actions()[1]->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 2);
    EXPECT_EQ(sub->actions()[0]->text(), u"b"_s);
    EXPECT_FALSE(sub->actions()[1]->isEnabled());

    // Option b is enabled although its group is not, so its action still fires. The choice names
    // the root's id 900 as the SELECT, not the group's 902.
    sub->actions()[0]->trigger();
    menu.actions()[0]->trigger();
    ASSERT_EQ(chosen.size(), 2U);
    EXPECT_EQ(chosen[0], (TDropDownChoice {7, 900, 903}));
    EXPECT_EQ(chosen[1], (TDropDownChoice {7, 900, 901}));
}

} // namespace
