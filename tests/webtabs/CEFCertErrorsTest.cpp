// A Chromium tab's certificate errors: one answer each, the record free while the user decides,
// and the certificate error dialog over a chain made with the openssl tool.
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSslCertificate>
#include <QStringList>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "platform/cef/CefSSLStatus.h"
#include "shell/CertErrorFrm.h"
#include "shell/CertErrorFrmViewer.h"
#include "support/Printers.h"
#include "support/TestCertificates.h"
#include "webtabs/CEFCertErrors.h"

namespace {

using namespace Qt::StringLiterals;

// An error's callback and what the engine was told.
struct TAnswer {
    std::optional<bool> Allowed;
    plat::ICefRequestCallback Callback =
        std::make_shared<plat::TCefRequestCallback>([this](bool aAllow) { Allowed = aAllow; });
};

TEST(CEFCertErrors, TheUserDecidesWithoutTheRecordLockedAndEachErrorGetsOneAnswer) {
    TCEFCertErrors errors;
    TAnswer first;
    TAnswer replaced;
    TAnswer during;
    ASSERT_TRUE(errors.Record(u"https://a.test/"_s, -202, nullptr, replaced.Callback));
    // A second error before the dialog took the first replaces it; the first is refused.
    ASSERT_TRUE(errors.Record(u"https://b.test/"_s, -201, nullptr, first.Callback));
    EXPECT_EQ(replaced.Allowed, false);

    QStringList shown;
    const TCEFCertErrors::TDialog dialog = [&](const TCEFCertErrorInfo& aError) {
        shown.append(aError.URL + u"|"_s + QString::number(aError.CertError));
        // The engine reports another error while the dialog shows: recording does not wait for the user.
        if (shown.size() == 1) {
            EXPECT_TRUE(errors.Record(u"https://c.test/"_s, -200, nullptr, during.Callback));
        }
        return shown.size() == 1;
    };
    errors.Show(dialog);
    EXPECT_EQ(first.Allowed, true);
    EXPECT_FALSE(during.Allowed.has_value()) << "it waits for its own dialog";
    errors.Show(dialog);
    EXPECT_EQ(during.Allowed, false);
    EXPECT_EQ(shown, (QStringList {u"https://b.test/|-201"_s, u"https://c.test/|-200"_s}));
    errors.Show(dialog);
    EXPECT_EQ(shown.size(), 2) << "nothing waits any more";
}

TEST(CEFCertErrors, AnErrorLeftWhenThePageGoesIsRefused) {
    TCEFCertErrors errors;
    TAnswer waiting;
    ASSERT_TRUE(errors.Record(u"https://a.test/"_s, -202, nullptr, waiting.Callback));
    errors.Clear();
    EXPECT_EQ(waiting.Allowed, false);
}

// The test CA's "trusted" certificate and the CA itself, in DER.
class CEFCertErrorsDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Certificates = new TTestCertificates;
        Error = Certificates->Make();
    }
    static void TearDownTestSuite() {
        delete Certificates;
        Certificates = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(Error.isEmpty()) << Error.toStdString(); }

    static QByteArray Der(const QString& aName) {
        const QDir folder = QFileInfo(Certificates->CAFile()).dir();
        const QList<QSslCertificate> read = QSslCertificate::fromPath(folder.filePath(aName + u".crt"_s));
        return read.isEmpty() ? QByteArray() : read.first().toDer();
    }

    static inline TTestCertificates* Certificates = nullptr;
    static inline QString Error;
};

TEST_F(CEFCertErrorsDialogTest, TheDialogShowsTheChainAndOkAloneGoesOn) {
    const QByteArray site = Der(u"trusted"_s);
    const QByteArray ca = Der(u"ca"_s);
    ASSERT_FALSE(site.isEmpty());
    ASSERT_FALSE(ca.isEmpty());
    const QString url = u"https://127.0.0.1:4443/shop"_s;
    struct TCase {
        const char* Name;
        QPushButton* (TCertErrorFrm::*Button)() const;
        bool Allowed;
    };
    const TCase cases[] = {
        {"ok", &TCertErrorFrm::OkBtn, true},
        {"cancel", &TCertErrorFrm::CancelBtn, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCEFCertErrors errors;
        TAnswer answer;
        ASSERT_TRUE(
            errors.Record(url, -202, std::make_shared<plat::TCefSslInfo>(QList {site, ca}), answer.Callback));
        std::optional<TCEFCertErrorInfo> given;
        QStringList path;
        QString shownURL;
        int failures = 0;
        errors.Show([&](const TCEFCertErrorInfo& aError) {
            given = aError;
            WhenModal([&](QWidget* aWindow) {
                auto* dialog = qobject_cast<TCertErrorFrm*>(aWindow);
                ASSERT_NE(dialog, nullptr);
                shownURL = dialog->URLLbl()->text();
                failures = dialog->ErrorsLb()->count();
                for (const QTreeWidgetItem* node = dialog->ChainTv()->topLevelItem(0); node != nullptr;
                     node = node->childCount() > 0 ? node->child(0) : nullptr)
                    path << node->text(0);
                (dialog->*c.Button)()->click();
            });
            return TCertErrorFrmViewer().Execute(aError);
        });
        EXPECT_EQ(answer.Allowed, c.Allowed);
        ASSERT_TRUE(given.has_value());
        EXPECT_EQ(given->Certificate, site);
        EXPECT_EQ(given->CertChain, QList<QByteArray> {ca});
        EXPECT_EQ(given->Subject, u"trusted"_s);
        EXPECT_EQ(given->Issuer, u"Corvalune Test CA"_s);
        EXPECT_LT(given->ValidStart, given->ValidExpiry);
        // ERR_CERT_AUTHORITY_INVALID.
        EXPECT_EQ(static_cast<uint32_t>(given->Status), plat::CERT_STATUS_AUTHORITY_INVALID);
        EXPECT_EQ(shownURL, url);
        EXPECT_GT(failures, 0);
        EXPECT_EQ(path, (QStringList {u"Corvalune Test CA"_s, u"trusted"_s}));
    }
}

TEST_F(CEFCertErrorsDialogTest, WithoutReadableCertificatesTheErrorIsStillAsked) {
    struct TCase {
        const char* Name;
        plat::ICefSslInfo SslInfo;
    };
    const TCase cases[] = {
        {"no information", nullptr},
        {"no chain", std::make_shared<plat::TCefSslInfo>(QList<QByteArray> {})},
        {"not a certificate", std::make_shared<plat::TCefSslInfo>(QList<QByteArray> {"garbage"})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCEFCertErrors errors;
        TAnswer answer;
        ASSERT_TRUE(errors.Record(u"https://a.test/"_s, -201, c.SslInfo, answer.Callback));
        std::optional<TCEFCertErrorInfo> given;
        errors.Show([&](const TCEFCertErrorInfo& aError) {
            given = aError;
            return true;
        });
        EXPECT_EQ(answer.Allowed, true);
        ASSERT_TRUE(given.has_value());
        EXPECT_TRUE(given->Certificate.isEmpty());
        EXPECT_TRUE(given->CertChain.isEmpty());
        EXPECT_TRUE(given->Subject.isEmpty());
        EXPECT_EQ(given->URL, u"https://a.test/"_s);
    }
}

} // namespace
