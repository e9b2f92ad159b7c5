/*
 * Drives the openssl command-line tool to build a small CA and four server certificates in one
 * temporary folder, then reads back their fingerprints. Make writes the CA's bookkeeping files
 * first, creates the CA and the self-signed certificate, has the CA sign the three others, and
 * fills FFingerprints last. TLSArguments takes its names from that map, so it yields nothing
 * before Make has got that far. Make and RunOpenSSL return an empty string on success and a
 * message otherwise, and the first failure ends Make.
 */
#include "support/TestCertificates.h"

#include <QFile>
#include <QProcess>

#include "support/PeerProcess.h"

namespace {

// Only keeps a broken tool from hanging a test.
constexpr int ToolLimitMs = 60000;

// The -nodes switch leaves the key unencrypted, so no openssl run stops to ask for a passphrase.
const QStringList ECKey {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

} // namespace

QStringList TTestCertificates::TLSArguments() const {
    QStringList arguments;
    // QMap keeps its keys sorted, so the order is expired, selfsigned, trusted, wronghost,
    // whatever the order of insertion.
    for (const QString& name : FFingerprints.keys())
        arguments << QStringLiteral("--tls") << name << FFolder.filePath(name + QStringLiteral(".crt"))
                  << FFolder.filePath(name + QStringLiteral(".key"));
    return arguments;
}

QString TTestCertificates::RunOpenSSL(const QStringList& aArguments, QByteArray* aOutput) {
    QProcess process;
    // The CA configuration and the arguments name their files relatively, so the tool has to run
    // inside the folder.
    process.setWorkingDirectory(FFolder.path());
    process.start(FindProgram(QStringLiteral("openssl")), aArguments);
    // A tool that cannot start, overruns the limit, crashes or exits with a nonzero code ends in
    // the same message, with whatever it wrote to standard error.
    if (!process.waitForFinished(ToolLimitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2")
            .arg(aArguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
    if (aOutput != nullptr)
        *aOutput = process.readAllStandardOutput();
    return {};
}

QString TTestCertificates::Make() {
    if (!FFolder.isValid())
        return QStringLiteral("no temporary folder");
    QFile config(FFolder.filePath(QStringLiteral("ca.cnf")));
    QFile index(FFolder.filePath(QStringLiteral("index.txt")));
    QFile serial(FFolder.filePath(QStringLiteral("serial")));
    if (!config.open(QIODevice::WriteOnly) || !index.open(QIODevice::WriteOnly) ||
        !serial.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the CA files");
    // The empty index.txt is a database with nothing issued yet, and serial holds the first number
    // to give out. copy_extensions carries the subjectAltName of each request into the
    // certificate; without it the CA would drop the names.
    config.write("[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                 "default_md = sha256\npolicy = any\ncopy_extensions = copy\nunique_subject = no\n"
                 "[any]\ncommonName = supplied\n");
    serial.write("01\n");
    // Closing flushes the buffered text, which the openssl process could otherwise miss.
    config.close();
    index.close();
    serial.close();

    const QString localNames = QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1");
    QString error = RunOpenSSL(
        QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ECKey +
        QStringList {QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                     QStringLiteral("ca.crt"), QStringLiteral("-subj"),
                     QStringLiteral("/CN=Corvalune Test CA"), QStringLiteral("-days"), QStringLiteral("2"),
                     QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                     QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    if (!error.isEmpty())
        return error;
    error = RunOpenSSL(QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ECKey +
                       QStringList {QStringLiteral("-keyout"), QStringLiteral("selfsigned.key"),
                                    QStringLiteral("-out"), QStringLiteral("selfsigned.crt"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-addext"),
                                    localNames});
    if (!error.isEmpty())
        return error;

    // Validity holds the arguments that set the lifetime: a number of days from now, or fixed
    // start and end dates.
    struct TSigned {
        QString Name;
        QString AltNames;
        QStringList Validity;
    };
    const TSigned leaves[] = {
        {QStringLiteral("trusted"), localNames, {QStringLiteral("-days"), QStringLiteral("2")}},
        {QStringLiteral("expired"),
         localNames,
         {QStringLiteral("-startdate"), QStringLiteral("20200101000000Z"), QStringLiteral("-enddate"),
          QStringLiteral("20200102000000Z")}},
        {QStringLiteral("wronghost"),
         QStringLiteral("subjectAltName=DNS:other.example"),
         {QStringLiteral("-days"), QStringLiteral("2")}},
    };
    for (const TSigned& leaf : leaves) {
        // The key and the signing request come first, as the ca command below signs the request
        // file. Its -batch switch suppresses the confirmation questions.
        error = RunOpenSSL(QStringList {QStringLiteral("req"), QStringLiteral("-new")} + ECKey +
                           QStringList {QStringLiteral("-keyout"), leaf.Name + QStringLiteral(".key"),
                                        QStringLiteral("-out"), leaf.Name + QStringLiteral(".csr"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=") + leaf.Name,
                                        QStringLiteral("-addext"), leaf.AltNames});
        if (error.isEmpty())
            error = RunOpenSSL(
                QStringList {QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-notext"),
                             QStringLiteral("-config"), QStringLiteral("ca.cnf"), QStringLiteral("-cert"),
                             QStringLiteral("ca.crt"), QStringLiteral("-keyfile"), QStringLiteral("ca.key"),
                             QStringLiteral("-in"), leaf.Name + QStringLiteral(".csr"),
                             QStringLiteral("-out"), leaf.Name + QStringLiteral(".crt")} +
                leaf.Validity);
        if (!error.isEmpty())
            return error;
    }

    // The CA itself is not in this list, so it has no fingerprint and TLSArguments leaves it out.
    for (const QString& name : {QStringLiteral("trusted"), QStringLiteral("expired"),
                                QStringLiteral("wronghost"), QStringLiteral("selfsigned")}) {
        // What follows the equals sign is stripped of its colons and decoded from hex: "AB:CD"
        // becomes the two bytes 0xAB 0xCD, and a whole SHA-256 digest 32 bytes.
        QByteArray output;
        error =
            RunOpenSSL({QStringLiteral("x509"), QStringLiteral("-in"), name + QStringLiteral(".crt"),
                        QStringLiteral("-noout"), QStringLiteral("-fingerprint"), QStringLiteral("-sha256")},
                       &output);
        if (!error.isEmpty())
            return error;
        // "sha256 Fingerprint=AB:CD:..."
        FFingerprints.insert(
            name, QByteArray::fromHex(output.mid(output.indexOf('=') + 1).trimmed().replace(':', "")));
    }
    return {};
}
