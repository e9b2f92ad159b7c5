// The user's NSS database through certutil and pk12util, in a home of the test's own: the database
// made when missing, a test CA imported in PEM and in DER, listed and deleted, a PKCS#12 file
// imported with its password, names full of shell characters taken literally, and the tools'
// failures told in their own words. A stand-in pk12util shows how the password travels.
#include "shell/settings/CertificatesPage.h"
#include "shell/settings/NSSCertificateDatabase.h"

#include <functional>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "support/EnvironmentGuard.h"
#include "support/Printers.h"
#include "support/TestCertificates.h"

using namespace Qt::StringLiterals;

namespace {

using TCertificate = TNSSCertificateDatabase::TCertificate;

// A name a shell would run commands from, were one in between.
const QString ShellName = u"-n; $(touch pwned) `touch pwned` \"q' |&<> * ~"_s;

// Returns an empty string on success, otherwise the command with whatever the tool printed. The
// arguments go to the process as a list with no shell between, so a name full of shell characters
// arrives as written.
QString RunOpenSSL(const QString& aFolder, const QStringList& aArguments) {
    QProcess process;
    process.setWorkingDirectory(aFolder);
    // Puts the error output into the same stream, so that the readAll() below also returns the
    // tool's complaint.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(u"openssl"_s, aArguments);
    // The order matters: exit status and exit code mean something only once the process has
    // finished. A tool that could not be started, or that runs longer than 60 seconds, already
    // fails the first condition.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return u"openssl "_s + aArguments.join(u' ') + u" failed: "_s +
               QString::fromLocal8Bit(process.readAll());
    return {};
}

// Gives each test an empty home and freshly made certificate files, so the database of the user
// who runs the tests is not touched and no test sees another's certificates.
class NSSCertificateDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHome.isValid());
        // HOME has to point to the temporary folder before a test creates a database object, since
        // the default folder lies below it.
        FHomeVariable = std::make_unique<TEnvironmentGuard>("HOME", QFile::encodeName(FHome.path()));
        const QString made = FCertificates.Make();
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
        // The openssl steps name their files without a path and run in this folder, so their
        // results end up beside the certificates made above.
        FFolder = QFileInfo(FCertificates.CAFile()).absolutePath();
        // The CA in DER too, and the "trusted" server's certificate packed with its key.
        const QStringList steps[] = {
            {u"x509"_s, u"-in"_s, u"ca.crt"_s, u"-outform"_s, u"DER"_s, u"-out"_s, u"ca.der"_s},
            {u"pkcs12"_s, u"-export"_s, u"-in"_s, u"trusted.crt"_s, u"-inkey"_s, u"trusted.key"_s, u"-name"_s,
             ShellName, u"-passout"_s, u"pass:"_s + Password, u"-out"_s, u"user.p12"_s},
        };
        // Stops at the first step that fails. A fatal failure in SetUp() keeps the test body from
        // running, so no test meets a half-prepared folder.
        for (const QStringList& step : steps) {
            const QString error = RunOpenSSL(FFolder, step);
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        }
    }

    // Only builds the path and does not look for the file, which lets the failure tests ask for
    // files that do not exist.
    [[nodiscard]] QString File(const QString& aName) const { return QDir(FFolder).filePath(aName); }

    // Uses EXPECT because a function that returns a value cannot contain ASSERT. After a failed
    // listing the caller goes on with whatever the vector holds.
    [[nodiscard]] static std::vector<TCertificate> Listed(TNSSCertificateDatabase& aDatabase) {
        std::vector<TCertificate> certificates;
        const TNSSCertificateDatabase::TResult result = aDatabase.List(certificates);
        EXPECT_TRUE(result.Ok()) << result.Error.toStdString();
        return certificates;
    }

    // No shell ran the name: nothing made a file in the working folder or the home.
    void ExpectNothingRan() const {
        // The commands inside ShellName would create a file with a relative name, so it would
        // appear in the working folder of whichever process ran them. These are the three folders
        // looked at.
        for (const QString& folder : {QDir::currentPath(), FHome.path(), FFolder})
            EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(u"pwned"_s))) << folder.toStdString();
    }

    // Has spaces, a semicolon and a variable reference, so a password that was split or expanded
    // on the way would no longer open the file. As a member initializer it is set before SetUp()
    // packs the PKCS#12 file with it.
    const QString Password = u"s3 cr;et $HOME"_s;
    QTemporaryDir FHome;
    std::unique_ptr<TEnvironmentGuard> FHomeVariable;
    TTestCertificates FCertificates;
    QString FFolder;
};

// Opening has to create both folder levels and an empty database, and opening again must leave a
// certificate imported in between where it is.
TEST_F(NSSCertificateDatabaseTest, TheDatabaseIsMadeInTheHomeWithoutAPasswordWhenMissing) {
    const QString folder = QDir(FHome.path()).filePath(u".pki/nssdb"_s);
    EXPECT_EQ(TNSSCertificateDatabase::DefaultFolder(), folder);
    TNSSCertificateDatabase database;
    const TNSSCertificateDatabase::TResult result = database.Open();
    ASSERT_TRUE(result.Ok()) << result.Error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(u"cert9.db"_s)));
    // The mask holds read for the group and read and execute for others. A folder with mode 700
    // gives 0 and passes, while 755 does not.
    for (const QString& made : {folder, QDir(FHome.path()).filePath(u".pki"_s)})
        EXPECT_EQ(QFileInfo(made).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0)
            << made.toStdString();
    EXPECT_TRUE(Listed(database).empty());
    // A second opening keeps what the first made.
    ASSERT_TRUE(database.ImportAuthority(File(u"ca.crt"_s), u"Kept"_s).Ok());
    ASSERT_TRUE(database.Open().Ok());
    // The trust has three fields, for SSL, S/MIME and code signing. "C,," trusts the authority for
    // SSL only and leaves the other two empty.
    EXPECT_EQ(Listed(database), (std::vector<TCertificate> {{u"Kept"_s, u"C,,"_s}}));
}

TEST_F(NSSCertificateDatabaseTest, AnAuthorityInPEMOrDERIsListedUnderItsNameAndDeleted) {
    struct TCase {
        const char* File;
        QString Nickname;
    };
    // The cases cover a plain name, a name with shell syntax and one with letters outside ASCII,
    // which also has to survive the way to the tool and back.
    const TCase cases[] = {
        {"ca.crt", u"Test CA"_s}, {"ca.der", ShellName}, {"ca.crt", u"Zertifikat \u00e4\u00f6"_s}};
    TNSSCertificateDatabase database;
    ASSERT_TRUE(database.Open().Ok());
    // Each round must leave the database empty for the next. The files all hold the same CA
    // certificate, and every round expects exactly one row under its own name.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        SCOPED_TRACE(c.Nickname.toStdString());
        const TNSSCertificateDatabase::TResult imported =
            database.ImportAuthority(File(QString::fromLatin1(c.File)), c.Nickname);
        ASSERT_TRUE(imported.Ok()) << imported.Error.toStdString();
        // Serves as the expected row and as the argument of Delete(), so the certificate is
        // deleted by the same name and trust that were listed.
        const TCertificate expected {c.Nickname, u"C,,"_s};
        EXPECT_EQ(Listed(database), std::vector<TCertificate> {expected});
        const TNSSCertificateDatabase::TResult deleted = database.Delete(expected);
        ASSERT_TRUE(deleted.Ok()) << deleted.Error.toStdString();
        EXPECT_TRUE(Listed(database).empty());
    }
    ExpectNothingRan();
}

TEST_F(NSSCertificateDatabaseTest, APKCS12FileNeedsItsPasswordAndGoesWithItsKey) {
    TNSSCertificateDatabase database;
    ASSERT_TRUE(database.Open().Ok());
    // The wrong password comes first, while the database is still empty, so the check after it
    // proves that a refused import leaves nothing behind.
    const TNSSCertificateDatabase::TResult wrong = database.ImportPKCS12(File(u"user.p12"_s), u"wrong"_s);
    EXPECT_TRUE(wrong.Error.contains(u"SEC_ERROR_BAD_PASSWORD"_s)) << wrong.Error.toStdString();
    EXPECT_TRUE(Listed(database).empty());

    const TNSSCertificateDatabase::TResult right = database.ImportPKCS12(File(u"user.p12"_s), Password);
    ASSERT_TRUE(right.Ok()) << right.Error.toStdString();
    const std::vector<TCertificate> listed = Listed(database);
    ASSERT_EQ(listed.size(), 1U);
    // The import is given no name. This one was put into the file by the -name argument in SetUp()
    // and has to come through unaltered.
    EXPECT_EQ(listed.front().Nickname, ShellName);
    EXPECT_TRUE(listed.front().HasKey()) << listed.front().Trust.toStdString();

    const TNSSCertificateDatabase::TResult deleted = database.Delete(listed.front());
    ASSERT_TRUE(deleted.Ok()) << deleted.Error.toStdString();
    EXPECT_TRUE(Listed(database).empty());
    // The key went with it: the same file imports again as new.
    ASSERT_TRUE(database.ImportPKCS12(File(u"user.p12"_s), Password).Ok());
    EXPECT_EQ(Listed(database).size(), 1U);
    ExpectNothingRan();
}

// A stand-in pk12util records its arguments, its password file's mode and content: the password is
// never an argument, its file is this user's alone and gone once the tool ended.
TEST_F(NSSCertificateDatabaseTest, ThePasswordReachesPk12utilInAPrivateFileOnly) {
    const QString bin = QDir(FHome.path()).filePath(u"bin"_s);
    const QString record = QDir(FHome.path()).filePath(u"record"_s);
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile tool(QDir(bin).filePath(u"pk12util"_s));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    // Writes every argument on a line of its own, then walks through them and, at -w, appends the
    // file's path, its mode and its content. The record thus reads: the arguments, "file <path>",
    // "mode 600", the password.
    tool.write(
        "#!/bin/sh\n"
        "record=\"$HOME/record\"\n"
        "printf '%s\\n' \"$@\" > \"$record\"\n"
        "while [ $# -gt 1 ]; do\n"
        "  if [ \"$1\" = -w ]; then echo \"file $2\" >> \"$record\"; stat -c 'mode %a' \"$2\" >> \"$record\";"
        " cat \"$2\" >> \"$record\"; fi\n"
        "  shift\n"
        "done\n");
    tool.close();
    ASSERT_TRUE(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const TEnvironmentGuard path("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

    TNSSCertificateDatabase database(QDir(FHome.path()).filePath(u"db"_s));
    const TNSSCertificateDatabase::TResult result = database.ImportPKCS12(File(u"user.p12"_s), Password);
    ASSERT_TRUE(result.Ok()) << result.Error.toStdString();
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(recorded.readAll()).split(u'\n');
    // A regular expression passed to indexOf() must match the whole entry, so this finds the line
    // the script added. Everything before it is the argument list.
    const qsizetype fileLine = lines.indexOf(QRegularExpression(u"file .*"_s));
    // Without such a line the index is -1, and the accesses to lines[fileLine] below would be out
    // of range.
    ASSERT_GE(fileLine, 0) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines.mid(0, fileLine).contains(Password)) << lines.join(u'|').toStdString();
    // Compares the complete list, so an additional argument fails as well. mid(5) drops "file "
    // and leaves the path, which must equal the argument that followed -w.
    EXPECT_EQ(lines.mid(0, fileLine),
              (QStringList {u"-i"_s, File(u"user.p12"_s), u"-d"_s, u"sql:"_s + database.Folder(), u"-w"_s,
                            lines[fileLine].mid(5)}));
    // value() gives an empty string past the end, so a record that is too short fails the
    // comparison and does not stop the program.
    EXPECT_EQ(lines.value(fileLine + 1), u"mode 600"_s);
    EXPECT_EQ(lines.value(fileLine + 2), Password);
    EXPECT_FALSE(QFileInfo::exists(lines[fileLine].mid(5)));

    // A line break would cut the password short: refused before any file is written.
    const TNSSCertificateDatabase::TResult broken =
        database.ImportPKCS12(File(u"user.p12"_s), u"two\nlines"_s);
    EXPECT_FALSE(broken.Ok());
}

TEST_F(NSSCertificateDatabaseTest, FailuresAreToldInTheToolsOwnWords) {
    TNSSCertificateDatabase database;
    ASSERT_TRUE(database.Open().Ok());
    struct TCase {
        const char* Name;
        std::function<TNSSCertificateDatabase::TResult()> Run;
        // A fragment that the error must contain, not the whole message: the tool's name for
        // failures of a tool, or a few words of the reason.
        QString Said;
    };
    // The blank name consists of two spaces, so a test for an empty string alone would let it
    // through. The key file exists and can be read but holds no certificate, which makes it a
    // different failure from the missing file.
    const TCase cases[] = {
        {"no such file", [&] { return database.ImportAuthority(File(u"missing.pem"_s), u"Missing"_s); },
         u"certutil"_s},
        {"not a certificate", [&] { return database.ImportAuthority(File(u"trusted.key"_s), u"Key"_s); },
         u"certutil"_s},
        {"no name", [&] { return database.ImportAuthority(File(u"ca.crt"_s), u"  "_s); }, u"name"_s},
        {"unknown name",
         [&] {
             return database.Delete({ShellName, u"C,,"_s});
         },
         u"could not find certificate"_s},
        {"PKCS#12 file missing", [&] { return database.ImportPKCS12(File(u"missing.p12"_s), Password); },
         u"pk12util"_s},
    };
    for (const TCase& c : cases) {
        const TNSSCertificateDatabase::TResult result = c.Run();
        EXPECT_TRUE(result.Error.contains(c.Said)) << c.Name << ": " << result.Error.toStdString();
    }
    // Without the tools the user learns which package brings them.
    const TEnvironmentGuard path("PATH", QFile::encodeName(FHome.path()));
    std::vector<TCertificate> certificates;
    const TNSSCertificateDatabase::TResult missing = database.List(certificates);
    EXPECT_TRUE(missing.Error.contains(u"libnss3-tools"_s)) << missing.Error.toStdString();
    ExpectNothingRan();
}

// Needs neither the tools nor a database, because the parser takes the listing as text.
TEST(NSSCertificateListing, RowsAreNamesAndTrustAfterTheHeader) {
    // The rows rule out simple ways of splitting. Names contain spaces and commas, one trust
    // column is followed by blanks, and the last name is separated from its trust by a single
    // space, so neither a wide gap nor the first space can mark the border. The two header lines
    // must not become rows.
    const QString listing =
        u"\n"
        "Certificate Nickname                                         Trust Attributes\n"
        "                                                             SSL,S/MIME,JAR/XPI\n"
        "\n"
        "My CA, with a comma                                          CT,C,C\n"
        "user one                                                     u,u,u\n"
        "-n; $(x)                                                     ,,  \n"
        "a very long nickname that runs right up to the trust column p,p,p\n"_s;
    const std::vector<TCertificate> expected = {
        {u"My CA, with a comma"_s, u"CT,C,C"_s},
        {u"user one"_s, u"u,u,u"_s},
        {u"-n; $(x)"_s, u",,"_s},
        {u"a very long nickname that runs right up to the trust column"_s, u"p,p,p"_s}};
    EXPECT_EQ(TNSSCertificateDatabase::ParseListing(listing), expected);
    EXPECT_TRUE(TNSSCertificateDatabase::ParseListing(QString()).empty());
}

// The page as the user works it: import through the file and name questions, delete the selected
// row after the confirmation, and a failed import shown in an error box.
TEST_F(NSSCertificateDatabaseTest, ThePageImportsListsAndDeletes) {
    TCertificatesPage page(nullptr);
    // These locals stand in for the user. The callbacks capture them by reference, so the test
    // changes the file or the answer between clicks without setting the callbacks again.
    QString file;
    QStringList asked;
    std::optional<QString> answer;
    QStringList boxes;
    page.SetAskFile([&] { return file; });
    page.SetAskLine([&](const QString& aQuestion, const QString& aText, bool aSecret) {
        // Records the question, the suggested text in brackets and whether the input is hidden.
        // The import of ca.der, for example, becomes "Name of the certificate authority in ca.der:
        // [ca]".
        asked << aQuestion + u" ["_s + aText + (aSecret ? u"] secret"_s : u"]"_s);
        return answer;
    });
    page.SetAskYesNo([&](const QString& aQuestion) {
        asked << aQuestion;
        return true;
    });
    // The prefix keeps errors (E:) apart from information (I:) in a single list.
    page.SetBox([&](bool aError, const QString& aText) { boxes << (aError ? u"E:"_s : u"I:"_s) + aText; });
    // Called after the callbacks are in place, so whatever the page has to ask or tell already
    // reaches the test and opens no real dialog.
    page.Refresh();
    EXPECT_EQ(page.CertificatesLv->topLevelItemCount(), 0);
    EXPECT_FALSE(page.DeleteBtn->isEnabled());

    file = File(u"ca.der"_s);
    answer = u"Page CA"_s;
    page.ImportBtn->click();
    file = File(u"user.p12"_s);
    answer = Password;
    page.ImportBtn->click();
    // Checks the order and the kind of both questions: an authority is asked for a name, with the
    // file's base name suggested, and a PKCS#12 file for a hidden password with nothing suggested.
    EXPECT_EQ(asked, (QStringList {u"Name of the certificate authority in ca.der: [ca]"_s,
                                   u"Password of user.p12: [] secret"_s}));
    ASSERT_EQ(page.CertificatesLv->topLevelItemCount(), 2);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'|').toStdString();

    // A cancelled question imports nothing; a wrong password is told.
    answer.reset();
    page.ImportBtn->click();
    answer = u"wrong"_s;
    page.ImportBtn->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(u"E:user.p12 could not be imported:"_s))
        << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(u"SEC_ERROR_BAD_PASSWORD"_s)) << boxes.front().toStdString();

    // Drops the import questions, so that the count after the click covers the confirmation alone.
    asked.clear();
    page.CertificatesLv->setCurrentItem(page.CertificatesLv->topLevelItem(0));
    ASSERT_TRUE(page.DeleteBtn->isEnabled());
    // A copy, because the list is read again after the deletion, when its front is another
    // certificate. It relies on row 0 of the view being the first entry of Certificates().
    const TCertificate first = page.Certificates().front();
    page.DeleteBtn->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(first.Nickname)) << asked.front().toStdString();
    ASSERT_EQ(page.CertificatesLv->topLevelItemCount(), 1);
    // One row less would also be the result of deleting the wrong certificate, so the one that
    // remains is compared with the one selected.
    EXPECT_FALSE(page.Certificates().front() == first);
    // The selected row is gone, so the button must be disabled again until another row is chosen.
    EXPECT_FALSE(page.DeleteBtn->isEnabled());
    ExpectNothingRan();
}

} // namespace
