/*
 * Drives the two telnet dialogs without showing them, by setting their widgets and reading back
 * the result, and checks that the telnet page type creates a telnet panel. The connect dialog is
 * followed from empty to accepted, the settings dialog from stored values to shown ones and back.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

#include "ftp/telnet/TelnetConfigDialog.h"
#include "ftp/telnet/TelnetConnectDialog.h"
#include "ftp/telnet/TelnetPanel.h"
#include "ftp/telnet/TelnetTabKinds.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(TelnetConnectDialog, OkWantsAnAddressAndGivesItTrimmedWithThePort) {
    TTelnetConnectDialog dialog;
    EXPECT_EQ(dialog.PortEdit()->value(), 23);
    EXPECT_EQ(dialog.PortEdit()->minimum(), 1);
    EXPECT_EQ(dialog.PortEdit()->maximum(), 65535);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.AddressEdit()->setText(u"   "_s);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // Called directly, this bypasses the disabled button, so accept() itself has to refuse an
    // empty address. Blanks alone count as empty.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "no address, no close";
    dialog.AddressEdit()->setText(u"  bbs.example.test "_s);
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.PortEdit()->setValue(2323);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Server().Address, u"bbs.example.test"_s);
    EXPECT_EQ(dialog.Server().Port, 2323);
}

TEST(TelnetConfigDialog, ShowsTheStoredValuesAndGivesBackTheChosenOnes) {
    struct TCase {
        int32_t CacheSize;
        int32_t FontStyle;
        QString ShownCache;
        QString ShownStyle;
    };
    // Values the lists do not offer fall back: a cache size of 100 shows as 400 and a style of 8
    // as Normal. Offered ones, such as 280 and 2, show as they are.
    for (const TCase& item :
         {TCase {280, 2, u"280"_s, u"Italic"_s}, TCase {100, 16, u"400"_s, u"Strikethrough"_s},
          TCase {40, 8, u"40"_s, u"Normal"_s}}) {
        SCOPED_TRACE(item.CacheSize);
        const TTelnetConfigDialog dialog({.FontName = {},
                                          .FontSize = 14,
                                          .FontStyle = item.FontStyle,
                                          .FontColor = 0x0000FF,
                                          .BackgroundColor = 0xFFFFFF,
                                          .CacheSize = item.CacheSize});
        EXPECT_EQ(dialog.CacheSizeBox()->currentText(), item.ShownCache);
        EXPECT_EQ(dialog.StyleBox()->currentText(), item.ShownStyle);
        EXPECT_EQ(dialog.SizeEdit()->value(), 14);
    }
    TTelnetConfigDialog dialog({});
    // findText gives -1 if 160 is not offered; nothing would then be selected and the check of
    // CacheSize would fail.
    dialog.CacheSizeBox()->setCurrentIndex(dialog.CacheSizeBox()->findText(u"160"_s));
    dialog.StyleBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Values().CacheSize, 160);
    EXPECT_EQ(dialog.Values().FontStyle, 1);
    EXPECT_EQ(dialog.Values().BackgroundColor, 0xFFFFFF);
}

TEST(TelnetTabKinds, TheTelnetPageTypeOpensTheTelnetTab) {
    RegisterTelnetTabKinds();
    QWidget parent;
    TTabContentsPanel* panel = TPageKindRegistry::Global().CreatePanel(PageType::Telnet, &parent);
    // An EXPECT, so that a failure still reaches the Unregister below; the registry is global and
    // would otherwise keep the page type for later tests. A null panel fails here too.
    EXPECT_NE(dynamic_cast<TTelnetPanel*>(panel), nullptr);
    TPageKindRegistry::Global().Unregister(PageType::Telnet);
}

} // namespace
