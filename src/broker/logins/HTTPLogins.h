#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

#include <QString>

#include "broker/logins/UserQuestions.h"

// The logins the user gave for a server's realm in this run, and the asking for them: a login
// given once serves the next requests of that host, port and realm; one the server refused is
// dropped and the user is asked again, so refused credentials are never sent in a loop. Any thread.
class THTTPLogins {
public:
    explicit THTTPLogins(TUserQuestions& aQuestions) : FQuestions(aQuestions) {}
    THTTPLogins(const THTTPLogins&) = delete;
    THTTPLogins& operator=(const THTTPLogins&) = delete;

    // A login for aQuestion's host, port and realm: the kept one, unless aQuestion says the server
    // refused it, else the user's answer (blocking the caller). Not accepted when the user refused
    // or aStopped ended the wait.
    [[nodiscard]] TUserAnswer Ask(const TUserQuestion& aQuestion, const std::function<bool()>& aStopped);

private:
    using TKey = std::tuple<QString, int32_t, QString>;

    TUserQuestions& FQuestions;
    std::mutex FLock;
    std::map<TKey, TUserAnswer> FKept;
};
