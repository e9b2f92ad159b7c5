#pragma once
// Self-made certificates and the records a TLS worker's check makes of them, for tests that need
// certificate records without a server.
#include <memory>

#include <QString>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <gtest/gtest.h>

#include "platform/net/CertificateCheck.h"

struct FreeKey {
    void operator()(EVP_PKEY* aKey) const { EVP_PKEY_free(aKey); }
};
struct FreeCertificate {
    void operator()(X509* aCert) const { X509_free(aCert); }
};
struct FreeStore {
    void operator()(X509_STORE* aStore) const { X509_STORE_free(aStore); }
};
struct FreeStoreContext {
    void operator()(X509_STORE_CTX* aContext) const { X509_STORE_CTX_free(aContext); }
};
using TTestKey = std::unique_ptr<EVP_PKEY, FreeKey>;
using TTestCertificate = std::unique_ptr<X509, FreeCertificate>;

// Makes aCert valid from now for aSeconds, certifies aKey in it and signs it with aKey.
inline void SignTestCertificate(X509* aCert, EVP_PKEY* aKey, long aSeconds) {
    X509_gmtime_adj(X509_getm_notBefore(aCert), 0);
    X509_gmtime_adj(X509_getm_notAfter(aCert), aSeconds);
    X509_set_pubkey(aCert, aKey);
    if (X509_sign(aCert, aKey, EVP_sha256()) <= 0)
        ADD_FAILURE() << "signing the test certificate failed";
}

using TCertificateRoutine = plat::TCertificateCheck (*)(X509_STORE_CTX*, const QString&);

// The record aRoutine makes of aCert (nullptr: the server sent none) for aHost. The store trusts
// nothing, so a self-made certificate fails verification, which is the case a user is asked about.
inline plat::TCertificateCheck
CheckTestCertificate(X509* aCert, const QString& aHost,
                     TCertificateRoutine aRoutine = plat::VerifyServerCertificate) {
    const std::unique_ptr<X509_STORE, FreeStore> store(X509_STORE_new());
    const std::unique_ptr<X509_STORE_CTX, FreeStoreContext> context(X509_STORE_CTX_new());
    X509_STORE_CTX_init(context.get(), store.get(), aCert, nullptr);
    return aRoutine(context.get(), aHost);
}
