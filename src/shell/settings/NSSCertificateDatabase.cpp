/*
 * Manages certificates by running certutil and pk12util: the public methods build an argument
 * list, and Run starts the tool, waits for it and turns its outcome into a TResult. An empty error
 * text means success, so each failure has to carry some text. Open prepares the folder and
 * database and is not called by the other methods, so it belongs before them.
 */
#include "shell/settings/NSSCertificateDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "shell/ShellLog.h"

namespace {

// Limit in milliseconds for each single wait, so 60 seconds. Run can wait up to three times: for
// the start, for the end, and after a kill.
constexpr int ToolLimitMs = 60000;
// The trust flags that end each row of certutil's listing.
const QRegularExpression ListingRow(QStringLiteral("^(.*\\S)\\s+([A-Za-z]*,[A-Za-z]*,[A-Za-z]*)\\s*$"));

// Both values go into one arg call, so a "%1" inside the reason is not taken for a placeholder.
QString ToolMissing(const QString& aTool, const QString& aReason) {
    return QStringLiteral("%1 could not be started (%2). It comes with the package libnss3-tools.")
        .arg(aTool, aReason);
}

} // namespace

TNSSCertificateDatabase::TNSSCertificateDatabase(QString aFolder) : FFolder(std::move(aFolder)) {}

QString TNSSCertificateDatabase::DefaultFolder() {
    return QDir(QDir::homePath()).filePath(QStringLiteral(".pki/nssdb"));
}

// The prefix selects NSS's SQLite format, the one kept in cert9.db.
QString TNSSCertificateDatabase::Database() const {
    return QStringLiteral("sql:") + FFolder;
}

TNSSCertificateDatabase::TResult TNSSCertificateDatabase::Open() {
    const QDir folder(FFolder);
    // cert8.db is the older form, which NSS still opens.
    if (folder.exists(QStringLiteral("cert9.db")) || folder.exists(QStringLiteral("cert8.db")))
        return {};
    // Every folder made here is the user's alone, as Chromium makes them.
    QStringList missing;
    // Climbs to the nearest existing folder and puts each missing one in front, so parents come
    // first. If ~/.pki is missing, the list becomes ~/.pki, ~/.pki/nssdb. mkdir makes one level at
    // a time and would fail in the other order.
    for (QDir up(FFolder); !up.exists() && !up.isRoot(); up.setPath(QFileInfo(up.path()).path()))
        missing.prepend(up.path());
    for (const QString& path : missing)
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return {QStringLiteral("The folder %1 could not be made.").arg(path)};
    return Run(QStringLiteral("certutil"),
               {QStringLiteral("-N"), QStringLiteral("-d"), Database(), QStringLiteral("--empty-password")});
}

// The caller's list is emptied first, so after a failure it holds nothing rather than old entries.
TNSSCertificateDatabase::TResult TNSSCertificateDatabase::List(std::vector<TCertificate>& aCertificates) {
    aCertificates.clear();
    QString listing;
    TResult result =
        Run(QStringLiteral("certutil"), {QStringLiteral("-L"), QStringLiteral("-d"), Database()}, &listing);
    if (result.Ok())
        aCertificates = ParseListing(listing);
    return result;
}

std::vector<TNSSCertificateDatabase::TCertificate>
TNSSCertificateDatabase::ParseListing(const QString& aListing) {
    std::vector<TCertificate> certificates;
    const QStringList lines = aListing.split(u'\n');
    // The rows follow the two header lines, the second naming the trust columns.
    qsizetype row = 0;
    // Without the header line, row ends at lines.size() and the loop below does not run, giving an
    // empty list.
    while (row < lines.size() && !lines[row].contains(QStringLiteral("SSL,S/MIME,JAR/XPI")))
        ++row;
    for (++row; row < lines.size(); ++row) {
        // The flags are matched at the end of the line, so a nickname may contain spaces: "My Root
        // CA   C,," gives "My Root CA" and "C,,". The blank line after the header does not match
        // and is skipped.
        const QRegularExpressionMatch match = ListingRow.match(lines[row]);
        if (match.hasMatch())
            certificates.push_back({match.captured(1), match.captured(2)});
    }
    return certificates;
}

TNSSCertificateDatabase::TResult TNSSCertificateDatabase::ImportAuthority(const QString& aFileName,
                                                                          const QString& aNickname) {
    if (aNickname.trimmed().isEmpty())
        return {QStringLiteral("The certificate needs a name.")};
    // certutil reads PEM and DER alike. An absolute path never looks like an option.
    return Run(QStringLiteral("certutil"),
               {QStringLiteral("-A"), QStringLiteral("-d"), Database(), QStringLiteral("-n"), aNickname,
                QStringLiteral("-t"), QStringLiteral("C,,"), QStringLiteral("-i"),
                QFileInfo(aFileName).absoluteFilePath()});
}

TNSSCertificateDatabase::TResult TNSSCertificateDatabase::ImportPKCS12(const QString& aFileName,
                                                                       const QString& aPassword) {
    // pk12util reads the password up to the end of the first line.
    if (aPassword.contains(u'\n') || aPassword.contains(u'\r'))
        return {QStringLiteral("The password cannot hold a line break.")};
    // Made readable by this user alone; removed when it goes out of scope.
    QTemporaryFile passwordFile(QDir(QDir::tempPath()).filePath(QStringLiteral("corvalune-p12-XXXXXX")));
    if (!passwordFile.open() ||
        !passwordFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {QStringLiteral("The password could not be handed to pk12util: %1")
                    .arg(passwordFile.errorString())};
    // The line break makes an empty password a line of its own: an empty file counts as no password.
    const QByteArray line = aPassword.toUtf8() + '\n';
    // Flushed because pk12util opens the file by name and would not see bytes still in Qt's
    // buffer.
    if (passwordFile.write(line) != line.size() || !passwordFile.flush())
        return {QStringLiteral("The password could not be handed to pk12util: %1")
                    .arg(passwordFile.errorString())};
    // Run returns only after the tool has ended or was given up, so the password file exists for
    // as long as pk12util needs it.
    return Run(QStringLiteral("pk12util"),
               {QStringLiteral("-i"), QFileInfo(aFileName).absoluteFilePath(), QStringLiteral("-d"),
                Database(), QStringLiteral("-w"), passwordFile.fileName()});
}

// A trust of "u,u,u" leads to -F, and "C,," to -D. The certificate is found by nickname alone.
TNSSCertificateDatabase::TResult TNSSCertificateDatabase::Delete(const TCertificate& aCertificate) {
    // -F removes the key with its certificate; -D a certificate without a key.
    return Run(QStringLiteral("certutil"),
               {aCertificate.HasKey() ? QStringLiteral("-F") : QStringLiteral("-D"), QStringLiteral("-d"),
                Database(), QStringLiteral("-n"), aCertificate.Nickname});
}

// Blocks the calling thread until the tool ends. aOutput is written only on success.
TNSSCertificateDatabase::TResult
TNSSCertificateDatabase::Run(const QString& aTool, const QStringList& aArguments, QString* aOutput) const {
    QProcess process;
    process.setProgram(aTool);
    process.setArguments(aArguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(ToolLimitMs))
        return {ToolMissing(aTool, process.errorString())};
    if (!process.waitForFinished(ToolLimitMs)) {
        process.kill();
        // Waits again so that the killed process is gone before the QProcess object is destroyed.
        process.waitForFinished(ToolLimitMs);
        return {QStringLiteral("%1 did not finish.").arg(aTool)};
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        if (aOutput != nullptr)
            *aOutput = output;
        return {};
    }
    // Logs only the first argument, which is the tool's mode, and so leaves out file names and
    // nicknames.
    qCWarning(lcShell) << aTool << aArguments.value(0) << "failed with" << process.exitCode();
    // The user is shown the tool's error output, else its normal output, else the exit code, so
    // the text is never empty.
    if (!errors.isEmpty())
        return {errors};
    if (!output.trimmed().isEmpty())
        return {output.trimmed()};
    return {QStringLiteral("%1 failed with exit code %2.").arg(aTool).arg(process.exitCode())};
}
