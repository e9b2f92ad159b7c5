#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The user's certificates in the NSS database that the Chromium engine reads on Linux, kept with
// NSS's own tools, certutil and pk12util. Each tool is started with its arguments as a list, never
// through a shell, so file names and nicknames reach it as they are; its input is empty, so a tool
// that would ask for a password fails instead of waiting. A PKCS#12 password goes to pk12util in a
// file only this user can read, removed once the tool ends. Each call waits for its tool.
class TNSSCertificateDatabase {
public:
    struct TCertificate {
        QString Nickname;
        // certutil's trust flags for SSL, S/MIME and code signing, e.g. "C,," or "u,u,u".
        QString Trust;

        // The certificate comes with its private key.
        [[nodiscard]] bool HasKey() const { return Trust.contains(u'u'); }
        bool operator==(const TCertificate&) const = default;
    };

    // What a tool answered: empty when it succeeded, else what to show the user.
    struct TResult {
        QString Error;

        [[nodiscard]] bool Ok() const { return Error.isEmpty(); }
    };

    // aFolder: the database's folder; the one Chromium reads by default.
    explicit TNSSCertificateDatabase(QString aFolder = DefaultFolder());

    // ~/.pki/nssdb of the current home.
    [[nodiscard]] static QString DefaultFolder();
    [[nodiscard]] const QString& Folder() const { return FFolder; }

    // Makes the folder and an empty database without a password when there is none.
    [[nodiscard]] TResult Open();
    [[nodiscard]] TResult List(std::vector<TCertificate>& aCertificates);
    // A certificate authority in PEM or DER, trusted to identify web sites.
    [[nodiscard]] TResult ImportAuthority(const QString& aFileName, const QString& aNickname);
    // A PKCS#12 file: the user's certificate, its key and the chain that came with it.
    [[nodiscard]] TResult ImportPKCS12(const QString& aFileName, const QString& aPassword);
    // Removes a certificate, with its private key when it has one.
    [[nodiscard]] TResult Delete(const TCertificate& aCertificate);

    // The certificates of certutil's listing ("certutil -L").
    [[nodiscard]] static std::vector<TCertificate> ParseListing(const QString& aListing);

private:
    [[nodiscard]] TResult Run(const QString& aTool, const QStringList& aArguments,
                              QString* aOutput = nullptr) const;
    [[nodiscard]] QString Database() const;

    QString FFolder;
};
