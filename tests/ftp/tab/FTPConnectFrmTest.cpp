/*
 * Checks how FTP connection settings travel between a stored bookmark, the connect dialog and the
 * settings handed to the worker. The dialog tests call Prepare first, load a bookmark with
 * UpdateFromConfig where one is edited, change controls and write back with CopyToConfig. The
 * connection tests skip the dialog and convert a bookmark with ServerSettingsOf, or fill one from
 * an address with TakeServerSettings. Many cases come from tables whose rows hold the input and
 * the result expected on the other side.
 */
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "ftp/tab/FTPConnectFrm.h"
#include "ftp/tab/FTPConnection.h"
#include "storage/FTPBookmark.h"

namespace {

// The host is needed in each case and blanks do not count as one; the name is needed only when
// Prepare(true) shows its row. The button and SettingsUsable must give the same answer, so that
// the dialog cannot offer an OK it would then refuse.
TEST(FTPConnectFrmTest, OkNeedsAHostAndANameWhereTheNameShows) {
    const struct {
        bool ShowName;
        const char* Name;
        const char* Host;
        bool Offered;
    } cases[] = {
        {false, "", "", false},      {false, "", "ftp.example.org", true},
        {false, "", "   ", false},   {true, "", "ftp.example.org", false},
        {true, "Mirror", "", false}, {true, "Mirror", "ftp.example.org", true},
    };
    for (const auto& c : cases) {
        // The trace quotes the texts, so that a failing row with blanks can be told from one with
        // an empty host.
        SCOPED_TRACE(testing::Message() << c.ShowName << " '" << c.Name << "' '" << c.Host << "'");
        TFTPConnectFrm dialog;
        dialog.Prepare(c.ShowName);
        dialog.NameEdt()->setText(QString::fromLatin1(c.Name));
        dialog.HostEdt()->setText(QString::fromLatin1(c.Host));
        EXPECT_EQ(dialog.OkBtn()->isEnabled(), c.Offered);
        EXPECT_EQ(dialog.SettingsUsable(), c.Offered);
    }
}

TEST(FTPConnectFrmTest, ANewConnectionStartsFromTheDialogsDefaults) {
    TFTPConnectFrm dialog;
    dialog.Prepare(true);
    dialog.NameEdt()->setText(QStringLiteral("New"));
    dialog.HostEdt()->setText(QStringLiteral("ftp.example.org"));
    TFTPBookmark bookmark;
    // These two values differ from the dialog's defaults on purpose. Without UpdateFromConfig the
    // controls still hold the defaults, and CopyToConfig must overwrite 2121 with 21 and the user
    // name with anonymous.
    bookmark.FPort = 2121;
    bookmark.FUsername = QStringLiteral("kept?");
    dialog.CopyToConfig(bookmark);
    EXPECT_EQ(bookmark.FName, QStringLiteral("New"));
    EXPECT_EQ(bookmark.FPort, 21);
    EXPECT_EQ(bookmark.FUsername, QStringLiteral("anonymous"));
    EXPECT_EQ(bookmark.Proxy.Port, 1);
    EXPECT_EQ(bookmark.Proxy.ProxyType, 0);
    EXPECT_TRUE(bookmark.FPassive);
    EXPECT_TRUE(bookmark.FUseMLIS);
    EXPECT_EQ(bookmark.FReadTimeout, 60000);
    EXPECT_EQ(bookmark.FUseTLS, 0);
}

TEST(FTPConnectFrmTest, AnEditKeepsWhatTheDialogDoesNotShow) {
    // Nearly every field gets a value unlike the defaults, so that a field that is lost or reset
    // on the way shows up in the checks below.
    TFTPBookmark bookmark;
    bookmark.FName = QStringLiteral("Mirror");
    bookmark.FHost = QStringLiteral("ftp.example.org");
    bookmark.FPort = 990;
    bookmark.FUsername = QStringLiteral("user");
    bookmark.FPassword = QStringLiteral("pass");
    bookmark.FUseTLS = 2;
    bookmark.FPassive = false;
    bookmark.FUseMLIS = false;
    bookmark.FReadTimeout = 100000; // more than the box takes
    bookmark.FAccount = QStringLiteral("acct");
    bookmark.FInitDir = QStringLiteral("/pub");
    bookmark.FExternalIP = QStringLiteral("192.0.2.7");
    bookmark.FDataPortMin = 5000;
    bookmark.FDataPortMax = 5100;
    bookmark.FUseCCC = true;
    bookmark.FIdleTimeMS = 300;
    // The last two values are the port and the type. Type 6 has no entry in the list, which makes
    // it the case for a value the dialog cannot show but has to keep.
    bookmark.Proxy = {QStringLiteral("proxy.example.org"), QStringLiteral("pu"), QStringLiteral("pp"), 2121,
                      6};

    TFTPConnectFrm dialog;
    dialog.Prepare(false);
    dialog.UpdateFromConfig(bookmark);
    EXPECT_EQ(dialog.UseTLSCb()->currentIndex(), 2);
    EXPECT_FALSE(dialog.PassiveChk()->isChecked());
    // The spin box limits what it is given: 100000 becomes 65535, and CopyToConfig later stores
    // that limited value, not the one loaded.
    EXPECT_EQ(dialog.ReadSpn()->value(), 65535);
    // A custom proxy type no list entry names shows as none and stays unless another is chosen.
    EXPECT_EQ(dialog.ProxyTypeCmb()->currentIndex(), 0);
    // The blanks around the host must be gone once it is stored.
    dialog.HostEdt()->setText(QStringLiteral("  ftp2.example.org "));
    TFTPBookmark edited;
    // The edit works on a copy of the stored bookmark, because CopyToConfig writes into an
    // existing one. Fields it leaves alone, such as the name while its row is hidden, keep the
    // value copied here.
    edited.CopyBookmark(&bookmark);
    dialog.CopyToConfig(edited);

    EXPECT_EQ(edited.FName, QStringLiteral("Mirror")); // the name row was hidden
    EXPECT_EQ(edited.FHost, QStringLiteral("ftp2.example.org"));
    EXPECT_EQ(edited.FPort, 990);
    EXPECT_EQ(edited.FPassword, QStringLiteral("pass"));
    EXPECT_EQ(edited.FUseTLS, 2);
    EXPECT_FALSE(edited.FPassive);
    EXPECT_FALSE(edited.FUseMLIS);
    EXPECT_EQ(edited.FReadTimeout, 65535);
    EXPECT_EQ(edited.FAccount, QStringLiteral("acct"));
    EXPECT_EQ(edited.FInitDir, QStringLiteral("/pub"));
    EXPECT_EQ(edited.FExternalIP, QStringLiteral("192.0.2.7"));
    EXPECT_EQ(edited.FDataPortMin, 5000);
    EXPECT_EQ(edited.FDataPortMax, 5100);
    EXPECT_TRUE(edited.FUseCCC);
    EXPECT_EQ(edited.FIdleTimeMS, 300);
    // The list stood at index 0 all along, yet the stored type stays 6. Writing the index back
    // blindly would turn the site's proxy off.
    EXPECT_EQ(edited.Proxy.ProxyType, 6);
    EXPECT_EQ(edited.Proxy.Port, 2121);

    // Once an entry is really chosen it replaces the unlisted type: index 3 is stored as type 3.
    dialog.ProxyTypeCmb()->setCurrentIndex(3);
    dialog.CopyToConfig(edited);
    EXPECT_EQ(edited.Proxy.ProxyType, 3);
}

// Three stored fields share one list: index 0 is the default, 1 a fixed port and 2 a range. A
// range counts only with a minimum, so 6000 with 0 to 2000 loads as the fixed port 6000, and 0 to
// 2000 alone loads as the default. Saving clears the fields that the shown choice does not use.
TEST(FTPConnectFrmTest, DataPortsLoadAndSaveByTheirRule) {
    const struct {
        const char* Name;
        int32_t Port, Min, Max;
        int Shown;
        int32_t SavedPort, SavedMin, SavedMax;
    } cases[] = {
        {"Range", 0, 5000, 5100, 2, 0, 5000, 5100},
        {"FixedWinsOverAHalfRange", 6000, 0, 2000, 1, 6000, 0, 0},
        {"RangeWithoutMinimumIsDefault", 0, 0, 2000, 0, 0, 0, 0},
        {"Default", 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A single bookmark is loaded and saved again, so that leftovers such as the maximum of
        // 2000 must be actively set to 0 by CopyToConfig.
        TFTPBookmark bookmark;
        bookmark.FHost = QStringLiteral("ftp.example.org");
        bookmark.FDataPort = c.Port;
        bookmark.FDataPortMin = c.Min;
        bookmark.FDataPortMax = c.Max;
        TFTPConnectFrm dialog;
        dialog.Prepare(false);
        dialog.UpdateFromConfig(bookmark);
        EXPECT_EQ(dialog.Control<QComboBox>("DataPortCb")->currentIndex(), c.Shown);
        // The dialog is never shown here, so isVisible would be false for each control. isHidden
        // tells whether the control itself was hidden, which is what the choice decides.
        EXPECT_EQ(!dialog.Control<QSpinBox>("DataPortMaxSpn")->isHidden(), c.Shown == 2);
        // The minimum box also serves the fixed port, so it goes away only for the default.
        EXPECT_EQ(!dialog.Control<QSpinBox>("DataPortMinSpn")->isHidden(), c.Shown != 0);
        dialog.CopyToConfig(bookmark);
        EXPECT_EQ(bookmark.FDataPort, c.SavedPort);
        EXPECT_EQ(bookmark.FDataPortMin, c.SavedMin);
        EXPECT_EQ(bookmark.FDataPortMax, c.SavedMax);
    }
}

TEST(FTPConnectFrmTest, TheAdvancedSettingsGoBothWays) {
    TFTPBookmark bookmark;
    bookmark.FHost = QStringLiteral("ftp.example.org");
    // TLS has to be on for this test: the AUTH list is enabled only with it.
    bookmark.FUseTLS = 1;
    bookmark.FIPVersion = 1;
    bookmark.FAccount = QStringLiteral("acct");
    bookmark.FAUTHCmd = 2;
    bookmark.FUseHOST = true;
    bookmark.FUseExtensionDataPort = false;
    bookmark.FUseKeepAlive = false;
    bookmark.FIntervalMS = 70000; // more than the box takes
    bookmark.FTransferTimeout = 1234;
    bookmark.FListenTimeout = 2345;
    bookmark.FConnectTimeout = 3456;
    TFTPConnectFrm dialog;
    dialog.Prepare(false);
    dialog.UpdateFromConfig(bookmark);
    // The texts are compared as well as the values, so that an entry moved within the list is
    // noticed: version 1 reads "IP v6" and command 2 reads "SSL".
    EXPECT_EQ(dialog.Control<QComboBox>("IPVersionCb")->currentText(), QStringLiteral("IP v6"));
    EXPECT_EQ(dialog.Control<QComboBox>("AUTHCmdCb")->currentText(), QStringLiteral("SSL"));
    EXPECT_TRUE(dialog.Control<QComboBox>("AUTHCmdCb")->isEnabled());
    // A fresh bookmark, unlike the copy used for an edit: each value found in it after
    // CopyToConfig came from the dialog's controls or its own defaults.
    TFTPBookmark saved;
    dialog.CopyToConfig(saved);
    EXPECT_EQ(saved.FIPVersion, 1);
    EXPECT_EQ(saved.FAccount, QStringLiteral("acct"));
    EXPECT_EQ(saved.FAUTHCmd, 2);
    EXPECT_TRUE(saved.FUseHOST);
    EXPECT_FALSE(saved.FUseExtensionDataPort);
    EXPECT_FALSE(saved.FUseKeepAlive);
    // Limited by its spin box as the read timeout is: 70000 comes back as 65535.
    EXPECT_EQ(saved.FIntervalMS, 65535);
    EXPECT_EQ(saved.FTransferTimeout, 1234);
    EXPECT_EQ(saved.FListenTimeout, 2345);
    EXPECT_EQ(saved.FConnectTimeout, 3456);

    // Without TLS there is no AUTH to choose.
    dialog.UseTLSCb()->setCurrentIndex(0);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // sends it by hand to let the dialog react.
    Q_EMIT dialog.UseTLSCb()->activated(0);
    EXPECT_FALSE(dialog.Control<QComboBox>("AUTHCmdCb")->isEnabled());
    // The command loaded as 2 is dropped as well, not just greyed out, so that it cannot be stored
    // for a connection without TLS.
    EXPECT_EQ(dialog.Control<QComboBox>("AUTHCmdCb")->currentIndex(), 0);
}

// The two settings depend on each other and on the TLS mode. Without TLS both are locked and CCC
// is unchecked. With TLS the data is "Private" and the list is open, until CCC is checked, which
// moves it to "Clear" and locks it there.
TEST(FTPConnectFrmTest, CCCAndDataProtectionFollowTheTLSMode) {
    TFTPConnectFrm dialog;
    dialog.Prepare(false);
    auto* tls = dialog.UseTLSCb();
    auto* ccc = dialog.Control<QCheckBox>("UseCCCChk");
    auto* protection = dialog.Control<QComboBox>("DataPortProtectionCb");
    ASSERT_NE(ccc, nullptr);
    ASSERT_NE(protection, nullptr);
    EXPECT_EQ(ccc->text(), QStringLiteral("Use CCC command"));
    ASSERT_EQ(protection->count(), 2);
    EXPECT_EQ(protection->itemText(0), QStringLiteral("Clear"));
    EXPECT_EQ(protection->itemText(1), QStringLiteral("Private"));
    // Acts as a user's pick: the index is set first because the dialog may read the list while it
    // handles the signal.
    const auto choose = [&](int aMode) {
        tls->setCurrentIndex(aMode);
        Q_EMIT tls->activated(aMode);
    };
    // "Clear" is picked only with CCC: on its own it would not be carried out.
    const auto clearOffered = [&] {
        // The entry stays in the list and only its enabled flag changes, so the flag is read from
        // the model. Counting the entries would show no difference.
        return (protection->model()->flags(protection->model()->index(0, 0)) & Qt::ItemIsEnabled) != 0;
    };
    // The steps run in this order on one dialog, and each starts from the state the one before
    // left. "ImplicitTLSKeepsCCC", for example, has a checked box to keep only because the step
    // before it checked one.
    const struct {
        const char* Step;
        std::function<void()> Do;
        bool CCCEnabled, CCCChecked, ProtectionEnabled;
        int Protection;
    } steps[] = {
        {"NoTLS", [] {}, false, false, false, 0},
        {"ExplicitTLS", [&] { choose(1); }, true, false, true, 1},
        {"CCCChecked", [&] { ccc->click(); }, true, true, false, 0},
        {"ImplicitTLSKeepsCCC", [&] { choose(2); }, true, true, false, 0},
        {"CCCUnchecked", [&] { ccc->click(); }, true, false, true, 1},
        {"CCCCheckedAgain", [&] { ccc->click(); }, true, true, false, 0},
        {"NoTLSAgain", [&] { choose(0); }, false, false, false, 0},
        {"ADisabledBoxCannotBeChecked", [&] { ccc->click(); }, false, false, false, 0},
    };
    // Step.Do runs before the checks, so a row describes the state after its action; the first row
    // does nothing and checks what Prepare left.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Step);
        step.Do();
        EXPECT_EQ(ccc->isEnabled(), step.CCCEnabled);
        EXPECT_EQ(ccc->isChecked(), step.CCCChecked);
        EXPECT_EQ(protection->isEnabled(), step.ProtectionEnabled);
        EXPECT_EQ(protection->currentIndex(), step.Protection);
        // "Clear" can be picked exactly when it is the entry shown.
        EXPECT_EQ(clearOffered(), step.Protection == 0);
    }

    // What a stored site shows, and what OK stores back.
    const struct {
        // Each row gives the stored mode, CCC flag and protection, then the entry shown, then what
        // is saved. In {1, true, 1, 0, true, 0}, CCC outweighs the stored 1: the list shows
        // "Clear" and 0 is saved. In the last row the missing TLS drops the CCC flag before
        // saving.
        int32_t UseTLS;
        bool UseCCC;
        int32_t Protection;
        int Shown;
        bool SavedCCC;
        int32_t SavedProtection;
    } sites[] = {
        {1, false, 0, 1, false, 1}, // encrypted data, whatever the stored default said
        {1, true, 1, 0, true, 0},
        {3, false, 1, 1, false, 1},
        {0, true, 1, 0, false, 0}, // no CCC without TLS
    };
    for (const auto& site : sites) {
        SCOPED_TRACE(testing::Message() << site.UseTLS << " " << site.UseCCC << " " << site.Protection);
        TFTPBookmark bookmark;
        bookmark.FHost = QStringLiteral("ftp.example.org");
        bookmark.FUseTLS = site.UseTLS;
        bookmark.FUseCCC = site.UseCCC;
        bookmark.FDataPortProtection = site.Protection;
        // The same dialog is loaded again for each site, so UpdateFromConfig must reset what the
        // previous site and the steps above left in the controls.
        dialog.UpdateFromConfig(bookmark);
        EXPECT_EQ(protection->currentIndex(), site.Shown);
        TFTPBookmark saved;
        dialog.CopyToConfig(saved);
        EXPECT_EQ(saved.FUseCCC, site.SavedCCC);
        EXPECT_EQ(saved.FDataPortProtection, site.SavedProtection);
    }
}

// ClearData needs both CCC and protection 0. UseCCC is passed on as it is, so {true, 1} sends the
// command and still keeps the data encrypted.
TEST(FTPConnectionTest, CCCAndDataProtectionReachTheWorker) {
    const struct {
        bool UseCCC;
        int32_t Protection;
        bool ClearData;
    } cases[] = {
        // Protection 0 is every stored site's default: alone it keeps the data encrypted.
        {false, 0, false},
        {false, 1, false},
        {true, 0, true},
        {true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.UseCCC << " " << c.Protection);
        TFTPBookmark bookmark;
        bookmark.FHost = QStringLiteral("ftp.example.org");
        // TLS is on in each row, since CCC and data protection mean something only on an encrypted
        // connection.
        bookmark.FUseTLS = 1;
        bookmark.FUseCCC = c.UseCCC;
        bookmark.FDataPortProtection = c.Protection;
        const TFTPServerSettings settings = ServerSettingsOf(bookmark);
        EXPECT_EQ(settings.UseCCC, c.UseCCC);
        EXPECT_EQ(settings.ClearData, c.ClearData);
    }
}

// The bookmark and the worker name and shape some values differently: the IP version 1 becomes the
// flag IPv6, and the extension data port setting arrives as UseExtensions.
TEST(FTPConnectionTest, TheConnectSettingsReachTheWorker) {
    TFTPBookmark bookmark;
    bookmark.FHost = QStringLiteral("ftp.example.org");
    bookmark.FIPVersion = 1;
    bookmark.FAccount = QStringLiteral("acct");
    bookmark.FAUTHCmd = 4;
    bookmark.FUseHOST = true;
    bookmark.FUseExtensionDataPort = false;
    bookmark.FIntervalMS = 500;
    bookmark.FTransferTimeout = 1234;
    bookmark.FListenTimeout = 2345;
    bookmark.FConnectTimeout = 3456;
    // With a range set and no fixed port, both ends are handed over unchanged.
    bookmark.FDataPortMin = 40000;
    bookmark.FDataPortMax = 40100;
    TFTPServerSettings settings = ServerSettingsOf(bookmark);
    EXPECT_TRUE(settings.IPv6);
    EXPECT_EQ(settings.Account, QStringLiteral("acct"));
    EXPECT_EQ(settings.AuthCommand, 4);
    EXPECT_TRUE(settings.UseHOST);
    EXPECT_FALSE(settings.UseExtensions);
    EXPECT_EQ(settings.KeepAliveInterval, 500);
    EXPECT_EQ(settings.TransferTimeout, 1234);
    EXPECT_EQ(settings.ListenTimeout, 2345);
    EXPECT_EQ(settings.ConnectTimeout, 3456);
    EXPECT_EQ(settings.DataPortMin, 40000);
    EXPECT_EQ(settings.DataPortMax, 40100);
    // The range has to be cleared first, so that only the fixed port is left to decide. The worker
    // knows ranges only, so 40050 arrives as a range of one port, 40050 to 40050.
    bookmark.FDataPortMin = bookmark.FDataPortMax = 0;
    bookmark.FDataPort = 40050;
    settings = ServerSettingsOf(bookmark);
    EXPECT_EQ(settings.DataPortMin, 40050);
    EXPECT_EQ(settings.DataPortMax, 40050);
}

TEST(FTPConnectionTest, TheWorkerGetsWhatTheBookmarkHolds) {
    // The port is signed in the bookmark and unsigned for the worker. 65536 + 2121 = 67657, whose
    // low 16 bits are 2121 again.
    const struct {
        int32_t Port;
        int32_t UseTLS;
        uint32_t WorkerPort;
        int32_t WorkerTLS;
    } cases[] = {
        {21, 0, 21, 0},
        {990, 2, 990, 2},
        {65536 + 2121, 3, 2121, 3}, // only the low 16 bits make the port
        {21, 7, 21, 0},             // a mode the worker does not know is no TLS
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Port << " " << c.UseTLS);
        TFTPBookmark bookmark;
        bookmark.FHost = QStringLiteral("ftp.example.org");
        bookmark.FPort = c.Port;
        bookmark.FUseTLS = c.UseTLS;
        bookmark.FInitDir = QStringLiteral("/pub");
        // A proxy given in the bookmark must arrive field by field, whichever port and TLS mode
        // the row uses.
        bookmark.Proxy = {QStringLiteral("proxy"), QStringLiteral("pu"), QStringLiteral("pp"), 2100, 4};
        const TFTPServerSettings settings = ServerSettingsOf(bookmark);
        EXPECT_EQ(settings.Host, QStringLiteral("ftp.example.org"));
        EXPECT_EQ(settings.Port, c.WorkerPort);
        EXPECT_EQ(settings.UseTLS, c.WorkerTLS);
        EXPECT_EQ(settings.InitialDir, QStringLiteral("/pub"));
        EXPECT_EQ(settings.ProxyType, 4);
        EXPECT_EQ(settings.ProxyHost, QStringLiteral("proxy"));
        EXPECT_EQ(settings.ProxyPort, 2100U);
        EXPECT_EQ(settings.ProxyUserName, QStringLiteral("pu"));
        EXPECT_EQ(settings.ProxyPassword, QStringLiteral("pp"));
    }
}

// Goes the other way, from a parsed address to a bookmark. Port 0 means that the address named
// none and becomes 21; 21 and 2121 are kept as they are.
TEST(FTPConnectionTest, AnAddressWithoutAPortTakesTheDefaultOne) {
    for (const uint32_t port : {0U, 21U, 2121U}) {
        TFTPServerSettings settings;
        settings.Host = QStringLiteral("127.0.0.1");
        settings.Port = port;
        settings.UserName = QStringLiteral("tester");
        settings.InitialDir = QStringLiteral("/pub");
        TFTPBookmark bookmark;
        TakeServerSettings(bookmark, settings);
        EXPECT_EQ(bookmark.FPort, port == 0 ? 21 : static_cast<int32_t>(port));
        EXPECT_EQ(bookmark.FUsername, QStringLiteral("tester"));
        EXPECT_EQ(bookmark.FInitDir, QStringLiteral("/pub"));
    }
}

} // namespace
