// The server certificate check against real TLS servers: openssl s_server on loopback serves
// certificates this test makes with OpenSSL, and a client verifies them as the program's clients do,
// from the certificate-verification callback, for whatever host name the case gives.
#include "platform/net/CertificateCheck.h"

#include <memory>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include "platform/net/CertificateTrust.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;
using plat::TCertificateCheck;
using plat::TCertificateStage;
namespace T = plat::CertTrust;

namespace {

struct TKeyFree {
    void operator()(EVP_PKEY* aKey) const { EVP_PKEY_free(aKey); }
};
struct TCertFree {
    void operator()(X509* aCert) const { X509_free(aCert); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
using TCert = std::unique_ptr<X509, TCertFree>;

constexpr long Day = 86400;

// The default dates make a certificate valid now, from a day ago to two days ahead. The expired
// leaf passes -30 and -1 instead, a period that ended yesterday.
struct TCertShape {
    const char* CommonName;
    const char* AltNames; // the subjectAltName value; none when empty
    bool CA = false;
    long NotBeforeDays = -1;
    long NotAfterDays = 2;
};

// Turns an extension written as OpenSSL configuration text into one on aCert. The context supplies
// the certificates from which "hash" and "keyid" are worked out, so aCert needs its public key,
// and the issuer its own key identifier, before those are added.
bool AddExtension(X509* aCert, X509* aIssuer, int aNid, const char* aValue) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, aIssuer, aCert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, aNid, aValue);
    if (extension == nullptr)
        return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not it was added;
    // -1 appends it after the others.
    const bool added = X509_add_ext(aCert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for aKey, signed by aIssuer's key, or by itself without an issuer.
TCert MakeCertificate(const TCertShape& aShape, EVP_PKEY* aKey, X509* aIssuer, EVP_PKEY* aIssuerKey) {
    // Incremented before use, so the first certificate gets 2. Issuer and serial number together
    // identify a certificate, and the leaves of one intermediate share the issuer.
    static long serial = 1;
    TCert cert(X509_new());
    X509* self = cert.get();
    // Without an issuer the certificate acts as its own, so its subject is also its issuer name
    // and the result is self-signed.
    X509* issuer = aIssuer != nullptr ? aIssuer : self;
    X509_NAME* name = X509_get_subject_name(self);
    // The first step that fails skips the rest. The order matters: the public key must be set
    // before its hash is taken, the common name before a self-signed certificate copies its
    // subject as issuer, and the signature comes last because it covers all the fields. Version 2
    // is the encoded value for X.509 v3, which extensions need.
    const bool ok =
        X509_set_version(self, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(self), ++serial) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(self), aShape.NotBeforeDays * Day) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(self), aShape.NotAfterDays * Day) != nullptr &&
        X509_set_pubkey(self, aKey) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(aShape.CommonName), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(self, X509_get_subject_name(issuer)) == 1 &&
        AddExtension(self, issuer, NID_subject_key_identifier, "hash") &&
        (aIssuer == nullptr || AddExtension(self, issuer, NID_authority_key_identifier, "keyid")) &&
        AddExtension(self, issuer, NID_basic_constraints,
                     aShape.CA ? "critical,CA:TRUE" : "critical,CA:FALSE") &&
        (!aShape.CA || AddExtension(self, issuer, NID_key_usage, "critical,keyCertSign,cRLSign")) &&
        (aShape.AltNames[0] == '\0' || AddExtension(self, issuer, NID_subject_alt_name, aShape.AltNames)) &&
        X509_sign(self, aIssuerKey != nullptr ? aIssuerKey : aKey, EVP_sha256()) > 0;
    return ok ? std::move(cert) : TCert();
}

// Writes the certificate if there is one, otherwise the key, so a caller passes null for the
// other. The key is written without a passphrase, as no cipher is given, and the server can load
// it unattended.
bool WritePem(const QString& aPath, X509* aCert, EVP_PKEY* aKey) {
    BIO* bio = BIO_new_file(QFile::encodeName(aPath).constData(), "w");
    if (bio == nullptr)
        return false;
    const bool written =
        aCert != nullptr ? PEM_write_bio_X509(bio, aCert) == 1
                         : PEM_write_bio_PrivateKey(bio, aKey, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(bio);
    return written;
}

// openssl s_server on a free loopback port, serving one certificate (and its intermediate).
class TTLSServer {
public:
    // Port 0 lets the system choose a free port, which is then read from the ACCEPT line the
    // server prints. If that line does not come, Port() stays 0 and the test reports that the
    // server did not start.
    TTLSServer(const QString& aFolder, const QString& aName, bool aSendIntermediate) {
        QStringList arguments {u"s_server"_s,
                               u"-accept"_s,
                               u"127.0.0.1:0"_s,
                               u"-cert"_s,
                               aFolder + u'/' + aName + u".crt"_s,
                               u"-key"_s,
                               aFolder + u'/' + aName + u".key"_s};
        // The client trusts only the root, so without the intermediate from the server it has no
        // link from the leaf to the root.
        if (aSendIntermediate)
            arguments << u"-cert_chain"_s << aFolder + u"/intermediate.crt"_s;
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        FProcess.start(FindProgram(u"openssl"_s), arguments);
        static const QRegularExpression accept(u"ACCEPT 127\\.0\\.0\\.1:(\\d+)"_s);
        QByteArray output;
        while (FProcess.waitForReadyRead(30000)) {
            output += FProcess.readAll();
            const auto match = accept.match(QString::fromLatin1(output));
            if (match.hasMatch()) {
                FPort = static_cast<uint16_t>(match.captured(1).toUInt());
                break;
            }
        }
    }
    // s_server runs until it is stopped. Waiting after the kill lets the process end before
    // QProcess is destroyed.
    ~TTLSServer() {
        FProcess.kill();
        FProcess.waitForFinished(10000);
    }
    [[nodiscard]] uint16_t Port() const { return FPort; }

private:
    QProcess FProcess;
    uint16_t FPort = 0;
};

// Carries the host name into the verification callback and its result back out. Called tells a
// check that ran from a connection that never got that far, when Check holds only its initial
// value.
struct TVerifyState {
    QString Host;
    TCertificateCheck Check;
    bool Called = false;
};

// Takes the place of OpenSSL's own chain verification, so the handshake depends on this result for
// the certificate: 1 lets it go on, 0 ends it with a certificate error.
int VerifyFromCallback(X509_STORE_CTX* aStoreContext, void* aState) {
    auto& state = *static_cast<TVerifyState*>(aState);
    state.Check = plat::VerifyServerCertificate(aStoreContext, state.Host);
    state.Called = true;
    return state.Check.Passed() ? 1 : 0;
}

// Connects to aPort and verifies the server's certificate for aHost against aCAFile's roots.
TVerifyState Handshake(uint16_t aPort, const QString& aHost, const QString& aCAFile) {
    TVerifyState state;
    state.Host = aHost;
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr)
        return state;
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    (void)SSL_CTX_load_verify_locations(context, QFile::encodeName(aCAFile).constData(), nullptr);
    // OpenSSL keeps the address of state, a local variable, so the context must be freed before
    // this function returns.
    SSL_CTX_set_cert_verify_callback(context, VerifyFromCallback, &state);
    BIO* bio = BIO_new_connect(QByteArray("127.0.0.1:" + QByteArray::number(aPort)).constData());
    SSL* session = SSL_new(context);
    // The result of SSL_connect is not needed: rows with a bad certificate are meant to fail
    // there, and the verdict is in state.
    if (bio != nullptr && session != nullptr && BIO_do_connect(bio) == 1) {
        // The session now owns the BIO, so the pointer is cleared; otherwise BIO_free_all below
        // would free it a second time. When the connection fails it is still owned here and is
        // freed there.
        SSL_set_bio(session, bio, bio);
        bio = nullptr;
        (void)SSL_connect(session);
    }
    BIO_free_all(bio);
    SSL_free(session);
    SSL_CTX_free(context);
    return state;
}

// Certificates are made once for the suite, as files in a temporary folder that is deleted with
// its object. Made records the outcome, which a test has to check before it starts a server.
class ServerCertificateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        Made = MakeCertificates(Folder->path());
    }
    static void TearDownTestSuite() { Folder.reset(); }

    // A trusted root, an intermediate under it, leaves under the intermediate and one self-signed.
    static bool MakeCertificates(const QString& aFolder) {
        const auto key = [] { return TKey(EVP_EC_gen("P-256")); };
        const TKey rootKey = key();
        const TKey intermediateKey = key();
        const TCert root =
            MakeCertificate({"Corvalune Test Root", "", true}, rootKey.get(), nullptr, nullptr);
        const TCert intermediate = MakeCertificate({"Corvalune Test Intermediate", "", true},
                                                   intermediateKey.get(), root.get(), rootKey.get());
        // The private keys of the root and the intermediate are not written to disk: they only
        // sign in memory. The servers need the leaf keys alone.
        if (!root || !intermediate || !WritePem(aFolder + u"/root.crt"_s, root.get(), nullptr) ||
            !WritePem(aFolder + u"/intermediate.crt"_s, intermediate.get(), nullptr))
            return false;
        // A row's File is the name that ServerCases refers to and the base of its .crt and .key
        // files. Common names such as wildcard and partial match no host under test, so only the
        // alternative names can decide; namesbeforecn is the reverse, with a fitting common name
        // and another alternative name.
        const struct {
            const char* File;
            TCertShape Shape;
            bool SelfSigned;
        } leaves[] = {
            {"good", {"www.corvalune.test", "DNS:www.corvalune.test"}, false},
            {"expired", {"www.corvalune.test", "DNS:www.corvalune.test", false, -30, -1}, false},
            {"wildcard", {"wildcard", "DNS:*.corvalune.test"}, false},
            {"partial", {"partial", "DNS:w*.corvalune.test"}, false},
            {"inner", {"inner", "DNS:a.*.corvalune.test"}, false},
            {"address", {"127.0.0.1", "IP:127.0.0.1"}, false},
            {"namesbeforecn", {"www.corvalune.test", "DNS:other.corvalune.test"}, false},
            {"cnonly", {"www.corvalune.test", ""}, false},
            {"selfsigned", {"www.corvalune.test", "DNS:www.corvalune.test"}, true},
        };
        for (const auto& leaf : leaves) {
            const TKey leafKey = key();
            const TCert cert = leaf.SelfSigned ? MakeCertificate(leaf.Shape, leafKey.get(), nullptr, nullptr)
                                               : MakeCertificate(leaf.Shape, leafKey.get(),
                                                                 intermediate.get(), intermediateKey.get());
            const QString base = aFolder + u'/' + QString::fromLatin1(leaf.File);
            if (!cert || !WritePem(base + u".crt"_s, cert.get(), nullptr) ||
                !WritePem(base + u".key"_s, nullptr, leafKey.get()))
                return false;
        }
        return true;
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline bool Made = false;
};

struct TServerCase {
    const char* Name;
    const char* Certificate;
    bool SendIntermediate;
    const char* Host;
    TCertificateStage Stage;
    uint32_t ErrorStatus;
    uint32_t InfoStatus;
    uint32_t CustomError;
};

// A chain error takes precedence in Stage, but the host is still checked: ExpiredAndWrongHost
// expects Chain with IsNotTimeValid and also CustomHostMismatch. A wildcard stands for exactly one
// whole leftmost label: *.corvalune.test covers a.corvalune.test, but neither corvalune.test nor
// x.a.corvalune.test.
const TServerCase ServerCases[] = {
    {"GoodChain", "good", true, "www.corvalune.test", TCertificateStage::Verified, 0, 0, T::CustomNone},
    {"HostLetterCaseIgnored", "good", true, "WWW.Corvalune.TEST", TCertificateStage::Verified, 0, 0,
     T::CustomNone},
    {"WrongHost", "good", true, "mail.corvalune.test", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"EmptyHost", "good", true, "", TCertificateStage::HostMismatch, 0, 0, T::CustomHostMismatch},
    {"MissingIntermediate", "good", false, "www.corvalune.test", TCertificateStage::Chain, T::IsPartialChain,
     0, T::CustomNone},
    {"Expired", "expired", true, "www.corvalune.test", TCertificateStage::Chain, T::IsNotTimeValid, 0,
     T::CustomNone},
    {"ExpiredAndWrongHost", "expired", true, "mail.corvalune.test", TCertificateStage::Chain,
     T::IsNotTimeValid, 0, T::CustomHostMismatch},
    {"SelfSigned", "selfsigned", false, "www.corvalune.test", TCertificateStage::Chain, T::IsUntrustedRoot,
     T::InfoIsSelfSigned, T::CustomNone},
    {"WildcardCoversOneLeftLabel", "wildcard", true, "a.corvalune.test", TCertificateStage::Verified, 0, 0,
     T::CustomNone},
    {"WildcardNotTheBareDomain", "wildcard", true, "corvalune.test", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"WildcardNotTwoLabels", "wildcard", true, "x.a.corvalune.test", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"NoPartialWildcard", "partial", true, "www.corvalune.test", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"NoWildcardInAnInnerLabel", "inner", true, "a.b.corvalune.test", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"AddressMatchesAddressEntry", "address", true, "127.0.0.1", TCertificateStage::Verified, 0, 0,
     T::CustomNone},
    {"OtherAddress", "address", true, "127.0.0.2", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"AddressNotMatchedAsName", "good", true, "127.0.0.1", TCertificateStage::HostMismatch, 0, 0,
     T::CustomHostMismatch},
    {"AltNamesBeforeCommonName", "namesbeforecn", true, "www.corvalune.test", TCertificateStage::HostMismatch,
     0, 0, T::CustomHostMismatch},
    {"CommonNameWithoutAltNames", "cnonly", true, "www.corvalune.test", TCertificateStage::Verified, 0, 0,
     T::CustomNone},
};

class ServerCertificateCases : public ServerCertificateTest,
                               public ::testing::WithParamInterface<TServerCase> {};

TEST_P(ServerCertificateCases, ReportsEveryFailureInItsBits) {
    const TServerCase& c = GetParam();
    ASSERT_TRUE(Made) << "the test certificates could not be made";
    const TTLSServer server(Folder->path(), QString::fromLatin1(c.Certificate), c.SendIntermediate);
    ASSERT_NE(server.Port(), 0) << "openssl s_server did not start";
    const TVerifyState state =
        Handshake(server.Port(), QString::fromLatin1(c.Host), Folder->filePath(u"root.crt"_s));
    // Without this check a failed connection would be judged by the initial values of Check.
    ASSERT_TRUE(state.Called);
    const TCertificateCheck& check = state.Check;
    EXPECT_EQ(check.Stage, c.Stage);
    EXPECT_EQ(check.ErrorStatus, c.ErrorStatus);
    EXPECT_EQ(check.InfoStatus, c.InfoStatus);
    EXPECT_EQ(check.CustomError, c.CustomError);
    // A chain is reported as built even where it is incomplete, as in MissingIntermediate.
    EXPECT_TRUE(check.ChainBuilt);
    EXPECT_EQ(check.Passed(), c.Stage == TCertificateStage::Verified);
    // ErrorCode must be nonzero for a host mismatch as well, although ErrorStatus is 0 there.
    EXPECT_EQ(check.ErrorCode == 0, c.Stage == TCertificateStage::Verified);
    EXPECT_EQ(check.Fingerprint.size(), 32);
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Servers, ServerCertificateCases, ::testing::ValuesIn(ServerCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(CertificateTrust, ErrorBitRows) {
    // A zero bit alone does not mean success: the two name mismatches give 0 as well and are told
    // apart from X509_V_OK by IsNameMismatch. Several errors share a bit, such as expired and not
    // yet valid.
    const struct {
        int Error;
        uint32_t Bit;
        bool NameMismatch;
    } cases[] = {
        {X509_V_OK, 0, false},
        {X509_V_ERR_CERT_HAS_EXPIRED, T::IsNotTimeValid, false},
        {X509_V_ERR_CERT_NOT_YET_VALID, T::IsNotTimeValid, false},
        {X509_V_ERR_CERT_REVOKED, T::IsRevoked, false},
        {X509_V_ERR_CERT_SIGNATURE_FAILURE, T::IsNotSignatureValid, false},
        {X509_V_ERR_INVALID_PURPOSE, T::IsNotValidForUsage, false},
        {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, T::IsUntrustedRoot, false},
        {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, T::IsUntrustedRoot, false},
        {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, T::IsPartialChain, false},
        {X509_V_ERR_INVALID_CA, T::InvalidBasicConstraints, false},
        {X509_V_ERR_PATH_LENGTH_EXCEEDED, T::InvalidBasicConstraints, false},
        {X509_V_ERR_EXCLUDED_VIOLATION, T::HasExcludedNameConstraint, false},
        {X509_V_ERR_PERMITTED_VIOLATION, T::HasNotPermittedNameConstraint, false},
        {X509_V_ERR_CA_MD_TOO_WEAK, T::HasWeakSignature, false},
        {X509_V_ERR_CERT_REJECTED, T::IsExplicitDistrust, false},
        {X509_V_ERR_UNHANDLED_CRITICAL_EXTENSION, T::HasNotSupportedCriticalExt, false},
        {X509_V_ERR_UNSPECIFIED, T::IsNotValidForUsage, false}, // no failure without a bit
        {X509_V_ERR_HOSTNAME_MISMATCH, 0, true},
        {X509_V_ERR_IP_ADDRESS_MISMATCH, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(X509_verify_cert_error_string(c.Error));
        EXPECT_EQ(T::ErrorStatusBit(c.Error), c.Bit);
        EXPECT_EQ(T::IsNameMismatch(c.Error), c.NameMismatch);
    }
}

} // namespace
