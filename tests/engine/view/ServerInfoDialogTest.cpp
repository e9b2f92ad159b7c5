/*
 * Builds the server information dialog from a table of server records and compares the texts its
 * accessors return. The dialog is not shown or run; the texts are there as soon as it is
 * constructed.
 */
#include <gtest/gtest.h>

#include "core/tables/NameTableNumbers.h"
#include "engine/view/ServerInfoDialog.h"

using namespace Qt::StringLiterals;

TEST(ServerInfoDialog, ShowsTheServersFactsAndTheConnectionsSecurity) {
    // A blank software name counts as none. Protocol version 1 reads as v1.1 and 0 as v1.0, while
    // 7 leaves the bare scheme name. For an unverified HTTPS server each of the two certificate
    // error values adds its own line with its number, so 4 and 20 give two lines below the
    // heading.
    const struct {
        const char* name;
        TServerInfo server;
        QString software;
        QString protocol;
        QString security;
    } cases[] = {
        {"NoSoftwareName",
         {.SoftwareName = u"  "_s, .ProtocolVersion = 1, .Protocol = SchemeNumber::Http},
         u"Unknown"_s,
         u"HTTP v1.1"_s,
         u"Unencrypted connection."_s},
        // Certificate values count only for HTTPS.
        {"HttpWithCertificateValues",
         {.SoftwareName = u"nginx"_s,
          .ProtocolVersion = 0,
          .Protocol = SchemeNumber::Http,
          .CertErrorStatus = 20,
          .VerifiedCert = true},
         u"nginx"_s,
         u"HTTP v1.0"_s,
         u"Unencrypted connection."_s},
        {"VerifiedHttps",
         {.SoftwareName = u"a"_s,
          .ProtocolVersion = 1,
          .Protocol = SchemeNumber::Https,
          .VerifiedCert = true},
         u"a"_s,
         u"HTTPS v1.1"_s,
         u"Verified certificate."_s},
        {"UnverifiedHttps",
         {.ProtocolVersion = 7, .Protocol = SchemeNumber::Https, .CertCustomError = 4, .CertErrorStatus = 20},
         u"Unknown"_s,
         u"HTTPS"_s,
         u"Unverified certificate.\nThere is a problem with the certificate. (4)\n"
         "There is a problem with the certificate. (20)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPageServerInfo info;
        info.Server = c.server;
        // The status line is the same in every case and is expected back unchanged.
        info.Server.ResponseText = u"HTTP/1.1 200 OK"_s;
        const TServerInfoDialog dialog(info, nullptr);
        EXPECT_EQ(dialog.windowTitle(), u"Server information"_s);
        EXPECT_EQ(dialog.SoftwareName(), c.software);
        EXPECT_EQ(dialog.Response(), u"HTTP/1.1 200 OK"_s);
        EXPECT_EQ(dialog.Protocol(), c.protocol);
        EXPECT_EQ(dialog.Security(), c.security);
    }
}
