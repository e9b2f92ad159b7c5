#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace plat {

struct THTTPResponse;

enum class THTTPMethod { Get, Post, Head };

// Compressed asks for "gzip, deflate, identity" and inflates the body while it is read; Identity asks
// for "identity" and hands the bytes over as they come (the retry after a body that failed to inflate).
enum class TContentEncoding { Compressed, Identity };

using THTTPHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request of THTTPClient. Redirects are never followed and cookies are the caller's: a Cookie
// header goes in Headers, and Set-Cookie comes back among the response headers.
struct THTTPRequest {
    THTTPMethod Method {THTTPMethod::Get};
    // An encoded http or https address; any other scheme is refused.
    QString URL;
    // Sent as given (Accept, Referer, If-Modified-Since, If-None-Match, Cookie, User-Agent, ...). A
    // POST's Content-Type belongs here too.
    THTTPHeaders Headers;
    // The POST body; ignored for GET and HEAD.
    QByteArray Body;
    TContentEncoding Encoding {TContentEncoding::Compressed};
    // Credentials for a server that asks for Basic or Digest authentication; empty sends none.
    QString Username;
    QString Password;
    // Called on the requesting thread once the final response's headers are in, before the body;
    // false leaves the body unread and ends the request with StoppedByHeaderHook.
    std::function<bool(const THTTPResponse& aResponse)> OnHeaders;
    // Called on the requesting thread while the request runs, with the body bytes received so far:
    // once as it starts, then as the transfer goes on whenever body bytes came or 100 ms passed
    // since the last call; false ends the request with Aborted.
    std::function<bool(int64_t aReceived)> OnWork;
};

} // namespace plat
