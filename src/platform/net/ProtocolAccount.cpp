/*
 * Applies an account's time-outs, deadlines and certificate settings to a line client before
 * connecting it, and words the refusal to send a password without TLS.
 */
#include "platform/net/ProtocolAccount.h"

namespace plat {

TNetError ConnectAccount(TLineClient& aLine, const TProtocolAccount& aAccount) {
    TSocketClient& socket = aLine.Socket();
    socket.SetConnectTimeout(aAccount.ConnectTimeoutMs);
    socket.SetReadTimeout(aAccount.ReadTimeoutMs);
    socket.SetDeadline(aAccount.DeadlineMs);
    socket.SetOverallEnd(aAccount.OverallEnd);
    socket.SetCAFile(aAccount.CAFile);
    socket.SetCertificateHook(aAccount.CertificateHook);
    // Required and WhenOffered also start plain here: their upgrade is a command of the mail
    // protocol, so the caller issues it after the greeting, as TSMTPClient::Connect does.
    return aLine.Connect(aAccount.Host, aAccount.Port,
                         aAccount.TLS == TTLSUse::Implicit ? TSocketClient::TTLSStart::Implicit
                                                           : TSocketClient::TTLSStart::Plain);
}

QString UnencryptedPasswordRefusal(bool aServerOffersTLS) {
    return aServerOffersTLS
               ? QStringLiteral("the server offers TLS, but the account is set to use none, and the "
                                "password is not sent unencrypted: choose TLS for the account")
               : QStringLiteral("the password is not sent without TLS");
}

} // namespace plat
