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
    bookmark.Proxy = {QStringLiteral("proxy.example.org"), QStringLiteral("pu"), QStringLiteral("pp"), 2121,
                      6};

    TFTPConnectFrm dialog;
    dialog.Prepare(false);
    dialog.UpdateFromConfig(bookmark);
    EXPECT_EQ(dialog.UseTLSCb()->currentIndex(), 2);
    EXPECT_FALSE(dialog.PassiveChk()->isChecked());
    EXPECT_EQ(dialog.ReadSpn()->value(), 65535);
    // A custom proxy type no list entry names shows as none and stays unless another is chosen.
    EXPECT_EQ(dialog.ProxyTypeCmb()->currentIndex(), 0);
    dialog.HostEdt()->setText(QStringLiteral("  ftp2.example.org "));
    TFTPBookmark edited;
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
    EXPECT_EQ(edited.Proxy.ProxyType, 6);
    EXPECT_EQ(edited.Proxy.Port, 2121);

    dialog.ProxyTypeCmb()->setCurrentIndex(3);
    dialog.CopyToConfig(edited);
    EXPECT_EQ(edited.Proxy.ProxyType, 3);
}

TEST(FTPConnectionTest, TheWorkerGetsWhatTheBookmarkHolds) {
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
