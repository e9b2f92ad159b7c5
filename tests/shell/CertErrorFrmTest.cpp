// The certificate error dialog: its failures, the chain path it builds from DER certificates made
// with the openssl tool, the certificate view of a chosen node, the folded details and its answer.
#include "shell/CertErrorFrm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "broker/logins/CertificateDetails.h"
#include "shell/CertErrorFrmViewer.h"
#include "shell/CertificateViewFrm.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A root, two intermediates and a site certificate, each signed by the one before, as DER.
class TTestChain {
public:
    // Empty when every certificate was made; otherwise what went wrong.
    QString Make() {
        if (!FFolder.isValid())
            return u"no temporary folder"_s;
        // Each row holds a name, a subject and the name of the issuer. An issuer has to come
        // before the certificates it signs, because signing reads the issuer's .pem and .key
        // files, which an earlier pass of the loop wrote.
        const QString steps[][3] = {
            {u"root"_s, u"/O=Corvalune Test/CN=Test Root"_s, QString()},
            {u"inter1"_s, u"/CN=Test Intermediate 1"_s, u"root"_s},
            {u"inter0"_s, u"/CN=Test Intermediate 0"_s, u"inter1"_s},
            // No common name: the organisation names it.
            {u"site"_s, u"/O=Shop Example Ltd"_s, u"inter0"_s},
        };
        // A pass for "inter1" writes inter1.key and inter1.csr, signs the request with root.pem
        // and root.key into inter1.pem, and converts that to inter1.der. The first command that
        // fails ends the whole run with its message.
        for (const auto& [name, subject, issuer] : steps) {
            const QString key = Path(name + u".key"_s);
            const QString pem = Path(name + u".pem"_s);
            // The arguments common to both branches: a new key on the P-256 curve, left
            // unencrypted by -nodes so that openssl never stops to ask for a passphrase.
            QStringList request {
                u"req"_s,    u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                u"-nodes"_s, u"-keyout"_s, key,     u"-subj"_s,    subject,
                u"-days"_s,  u"30"_s};
            if (issuer.isEmpty()) {
                // With -x509 the request command writes a self-signed certificate directly, so the
                // root needs no separate signing step.
                request << u"-x509"_s << u"-out"_s << pem;
                if (const QString failed = Run(request); !failed.isEmpty())
                    return failed;
            } else {
                request << u"-out"_s << Path(name + u".csr"_s);
                if (const QString failed = Run(request); !failed.isEmpty())
                    return failed;
                // The serial number is given on the command line, so openssl needs no serial file
                // beside the issuer's certificate. The three signed certificates therefore share
                // the number 4660, which is harmless here as each has a different issuer.
                if (const QString failed =
                        Run({u"x509"_s, u"-req"_s, u"-in"_s, Path(name + u".csr"_s), u"-CA"_s,
                             Path(issuer + u".pem"_s), u"-CAkey"_s, Path(issuer + u".key"_s),
                             u"-set_serial"_s, u"4660"_s, u"-days"_s, u"30"_s, u"-out"_s, pem});
                    !failed.isEmpty())
                    return failed;
            }
            // Signing works on the PEM files while the dialog is fed DER, so both forms stay in
            // the folder.
            if (const QString failed = Run(
                    {u"x509"_s, u"-in"_s, pem, u"-outform"_s, u"DER"_s, u"-out"_s, Path(name + u".der"_s)});
                !failed.isEmpty())
                return failed;
        }
        return QString();
    }

    // A file that cannot be opened gives an empty array and no failure here, so a mistyped name
    // shows up as an unreadable certificate in the test that used it.
    [[nodiscard]] QByteArray Der(const QString& aName) const {
        QFile file(Path(aName + u".der"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    [[nodiscard]] QString Path(const QString& aName) const { return FFolder.filePath(aName); }

    // Returns an empty string on success, otherwise the command line with openssl's error output.
    static QString Run(const QStringList& aArguments) {
        QProcess openssl;
        openssl.start(u"openssl"_s, aArguments);
        // waitForFinished is also false when the program could not be started, for example because
        // openssl is not installed. The exit code has a meaning only after a normal exit, so the
        // exit status is tested before it.
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit ||
            openssl.exitCode() != 0)
            return u"openssl "_s + aArguments.join(u' ') + u": "_s +
                   QString::fromLocal8Bit(openssl.readAllStandardError());
        return QString();
    }

    // The folder is deleted together with this object, so the chain has to live for as long as Der
    // is called.
    QTemporaryDir FFolder;
};

class CertErrorFrmTest : public ::testing::Test {
protected:
    // The chain is made once for the suite. Its error text is kept in Made, and SetUp fails each
    // test with that text if a step went wrong.
    static void SetUpTestSuite() {
        Chain = std::make_unique<TTestChain>();
        Made = Chain->Make();
    }
    static void TearDownTestSuite() { Chain.reset(); }
    void SetUp() override { ASSERT_TRUE(Made.isEmpty()) << Made.toStdString(); }

    // The subject, "shop.example", differs from the certificate's own name, "Shop Example Ltd", so
    // a test can tell which of the two is displayed. The address contains tags that would
    // disappear from a label that took it for markup. The status stays at its default, which
    // stands for no known failure.
    static TCEFCertErrorInfo Error(const QList<QByteArray>& aChain) {
        TCEFCertErrorInfo info;
        info.URL = u"https://shop.example/<b>cart</b>"_s;
        info.Certificate = Chain->Der(u"site"_s);
        info.CertChain = aChain;
        info.Subject = u"shop.example"_s;
        return info;
    }

    // Each level of the tree, the top first, with its node data; the path must not branch.
    static QStringList Path(const QTreeWidget& aTree) {
        QStringList levels;
        const QTreeWidgetItem* node = aTree.topLevelItem(0);
        // These are expectations and not assertions because a fatal assertion cannot be used in a
        // function that returns a value. The loop copes with an empty tree by itself, as its first
        // node is then null.
        EXPECT_EQ(aTree.topLevelItemCount(), 1);
        while (node != nullptr) {
            // The number after # is the certificate's index in CertChain, or -1 for the site's own
            // certificate, so the root of a chain of three reads "Test Root#2".
            levels << node->text(0) + u"#"_s + QString::number(node->data(0, Qt::UserRole).toInt());
            EXPECT_TRUE(node->childCount() == 0 || node->isExpanded());
            EXPECT_LE(node->childCount(), 1);
            node = node->childCount() > 0 ? node->child(0) : nullptr;
        }
        return levels;
    }

    static inline std::unique_ptr<TTestChain> Chain;
    static inline QString Made;
};

} // namespace

TEST_F(CertErrorFrmTest, TheChainIsOnePathFromTheOutermostIssuerDownToTheSite) {
    struct TCase {
        const char* Name;
        QList<QByteArray> CertChain;
        QStringList Path;
    };
    // CertChain lists the nearest issuer first, while the tree begins with the outermost, so the
    // indexes fall from top to bottom: 2, 1, 0 and then -1. An issuer that cannot be read keeps
    // its place and its index under a substitute name, which leaves the other nodes' indexes
    // correct.
    const TCase cases[] = {
        {"no issuers", {}, {u"shop.example#-1"_s}},
        {"three issuers",
         {Chain->Der(u"inter0"_s), Chain->Der(u"inter1"_s), Chain->Der(u"root"_s)},
         {u"Test Root#2"_s, u"Test Intermediate 1#1"_s, u"Test Intermediate 0#0"_s, u"shop.example#-1"_s}},
        {"an unreadable issuer",
         {QByteArray("not a certificate"), Chain->Der(u"root"_s)},
         {u"Test Root#1"_s, u"Unknown certificate#0"_s, u"shop.example#-1"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCertErrorFrm form(Error(c.CertChain));
        form.AfterConstruction();
        form.show();
        EXPECT_EQ(Path(*form.ChainTv()), c.Path);
        EXPECT_EQ(form.ChainTv()->currentItem(), form.ChainTv()->topLevelItem(0)) << "the top is selected";
    }
}

TEST_F(CertErrorFrmTest, TheFailuresAreListedAndNoneKnownIsOneUnknownLine) {
    TCertErrorFrm unknown(Error({}));
    unknown.AfterConstruction();
    unknown.show();
    ASSERT_EQ(unknown.ErrorsLb()->count(), 1);
    EXPECT_EQ(unknown.ErrorsLb()->item(0)->text(), u"Unknown certificate error"_s);
    EXPECT_EQ(unknown.URLLbl()->textFormat(), Qt::PlainText) << "the address is not markup";
    EXPECT_EQ(unknown.windowTitle(), u"Certificate security error"_s);

    TCEFCertErrorInfo info = Error({});
    // Two of Chromium's status bits: a name mismatch and an expired date.
    info.Status = 0x1 | 0x2;
    // Two bits set, two lines: each known bit gives its own entry, and the line for an unknown
    // error is not added to them.
    TCertErrorFrm two(info);
    two.AfterConstruction();
    two.show();
    EXPECT_EQ(two.ErrorsLb()->count(), 2);
}

TEST_F(CertErrorFrmTest, TheChosenNodesCertificateIsShownWithItsDetails) {
    TCertErrorFrm form(Error({Chain->Der(u"inter0"_s), Chain->Der(u"inter1"_s), Chain->Der(u"root"_s)}));
    form.AfterConstruction();
    form.show();
    // With three issuers the tree is four levels deep, so three steps down from the root pass
    // through both intermediates and end at the site.
    const QTreeWidgetItem* site = form.ChainTv()->topLevelItem(0)->child(0)->child(0)->child(0);
    const QTreeWidgetItem* inter1 = form.ChainTv()->topLevelItem(0)->child(0);
    struct TCase {
        const QTreeWidgetItem* Node;
        QString Title;
        QString IssuerPart;
    };
    // The site has no common name, so its title falls back to the organisation. Each expected
    // issuer is the node directly above the chosen one.
    for (const TCase& c : {TCase {site, u"Shop Example Ltd"_s, u"Test Intermediate 0"_s},
                           TCase {inter1, u"Test Intermediate 1"_s, u"Test Root"_s}}) {
        SCOPED_TRACE(c.Title.toStdString());
        form.ChainTv()->setCurrentItem(const_cast<QTreeWidgetItem*>(c.Node));
        TCertificateDetails shown;
        // Arranged before the dialog is opened, because ShowSelectedCertificate does not return
        // until the script has accepted the window. The details are copied out while the window
        // still exists.
        WhenModal([&](QWidget* aWindow) {
            auto* view = qobject_cast<TCertificateViewFrm*>(aWindow);
            ASSERT_NE(view, nullptr);
            shown = view->Details();
            EXPECT_EQ(view->windowTitle(), c.Title);
            view->accept();
        });
        EXPECT_TRUE(form.ShowSelectedCertificate());
        EXPECT_TRUE(shown.Issuer.contains(c.IssuerPart)) << shown.Issuer.toStdString();
        // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal digits with no separators
        // between them.
        EXPECT_EQ(shown.SHA256Fingerprint.size(), 64);
    }
    // With no current node there is nothing to show. No modal script is waiting here, so a window
    // opened by mistake would have nobody to close it.
    form.ChainTv()->setCurrentItem(nullptr);
    EXPECT_FALSE(form.ShowSelectedCertificate());
}

TEST_F(CertErrorFrmTest, MoreDetailsUnfoldsOnceAndTheAnswerIsOkOnly) {
    TCertErrorFrm form(Error({}));
    form.AfterConstruction();
    form.show();
    EXPECT_FALSE(form.DetailsPnl()->isVisible());
    // Taken once the form is shown and before the click, since the unfolded height is checked as
    // an exact difference from it.
    const int folded = form.height();
    form.MoreBtn()->click();
    EXPECT_TRUE(form.DetailsPnl()->isVisible());
    EXPECT_TRUE(form.DetailsPnl()->isEnabled());
    // The button disables itself, so a second click cannot make the form taller again.
    EXPECT_FALSE(form.MoreBtn()->isEnabled());
    EXPECT_EQ(form.height(), folded + TCertErrorFrm::DetailsHeight);

    struct TCase {
        const char* Name;
        std::function<void(TCertErrorFrm&)> Answer;
        bool Continue;
    };
    // Each answer takes the user's own route through a button or the window's close, and closing
    // the window has to count as a refusal just as Cancel does.
    const TCase cases[] = {
        {"ok", [](TCertErrorFrm& aForm) { aForm.OkBtn()->click(); }, true},
        {"cancel", [](TCertErrorFrm& aForm) { aForm.CancelBtn()->click(); }, false},
        {"closed", [](TCertErrorFrm& aForm) { aForm.close(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The script has to be in place before Execute, which blocks until the dialog it opens has
        // been answered.
        WhenModal([&](QWidget* aWindow) {
            auto* dialog = qobject_cast<TCertErrorFrm*>(aWindow);
            ASSERT_NE(dialog, nullptr);
            c.Answer(*dialog);
        });
        EXPECT_EQ(TCertErrorFrmViewer().Execute(Error({})), c.Continue);
    }
}

// The same variable serves all the calls: the first one leaves "Test Root" in it, so finding it
// empty at the end shows that a failing call clears it and does not leave a stale name behind.
TEST_F(CertErrorFrmTest, OnlyOneWholeCertificateHasDetails) {
    QString name;
    EXPECT_TRUE(GetCertSimpleName(Chain->Der(u"root"_s), name));
    EXPECT_EQ(name, u"Test Root"_s);
    // One byte too many is refused just like a certificate cut to its first 40 bytes: the data has
    // to be exactly one certificate.
    EXPECT_FALSE(GetCertSimpleName(Chain->Der(u"root"_s) + QByteArray("x"), name)) << "trailing bytes";
    EXPECT_FALSE(GetCertSimpleName(Chain->Der(u"root"_s).left(40), name)) << "cut short";
    EXPECT_FALSE(GetCertSimpleName(QByteArray(), name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(ShowCertificateDialog(QByteArray("junk"), nullptr));
}
