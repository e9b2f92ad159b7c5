#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>

#include "platform/base/WinTypes.h"

namespace plat {
class TMessageReceiver;
} // namespace plat

// Who asks for a login: a server or a proxy, by scheme, host and port, and the realm of its
// challenge. A login given for one of them is never handed to another: an https login does not go
// to plain http, a server's login not to a proxy, nor one port's to another.
struct TLoginTarget {
    QString Scheme;
    QString Host;
    int32_t Port {0};
    QString Realm;
    bool Proxy {false};

    // A browser's request while loading aOriginURL: the scheme is the origin's; a port of 0 is the
    // origin's, or the scheme's own.
    [[nodiscard]] static TLoginTarget OfOrigin(const QString& aOriginURL, bool aProxy, const QString& aHost,
                                               int32_t aPort, const QString& aRealm);
    // Scheme, host and realm without regard to case.
    [[nodiscard]] bool Matches(const TLoginTarget& aOther) const;
};

// What the login dialog is shown with.
struct TLoginDialogRequest {
    TLoginTarget Target;
    QString URI;
    QString Caption;
    QString Title;
    // Offer to remember the login in the web store (a browser asks, not a hub worker).
    bool ShowAutoFillCheck {false};
};

// The requests for HTTP logins of the program's browsers, by server or proxy and realm, in the order
// they came. One login dialog at a time asks the user for the newest pending request on the
// user-interface thread; the answer goes to every browser request waiting for it and stays for the
// rest of the run (in memory only), so that further requests of that server and realm are answered
// without asking. A refusal is kept for 30 seconds; a request after that asks again. Any thread,
// apart from the dialog, which runs on the thread that made the manager.
class TLoginManager {
public:
    static constexpr int32_t StatusNone = 0;
    static constexpr int32_t StatusPending = 1;
    static constexpr int32_t StatusAsking = 2;
    static constexpr int32_t StatusAnswered = 3;
    static constexpr int32_t StatusRefused = 4;
    static constexpr int64_t RefusalKeptMs = 30000;
    // Posted to the manager's own window: show the newest pending request (lParam 1: with the
    // remember check box).
    static constexpr plat::UINT ShowPendingMessage = 0x8036;

    // A waiting browser request's answer: a user name and password, or (aGiven false) a refusal.
    using TAnswer = std::function<void(bool aGiven, const QString& aUsername, const QString& aPassword)>;
    // Runs the dialog modally; true when confirmed, with what was typed. False as well when a
    // dialog is open already.
    using TDialog =
        std::function<bool(const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword)>;
    // The user answered the request of aURI and aTarget; the user name and password only when the
    // login was given.
    using TAnswered = std::function<void(const QString& aURI, const TLoginTarget& aTarget, bool aGiven,
                                         const QString& aUsername, const QString& aPassword)>;
    // Milliseconds since the epoch, UTC.
    using TClock = std::function<int64_t()>;

    explicit TLoginManager(TClock aClock = {});
    // Refuses what still waits: no browser request is left waiting for ever.
    ~TLoginManager();
    TLoginManager(const TLoginManager&) = delete;
    TLoginManager& operator=(const TLoginManager&) = delete;

    // Without a dialog no request is shown: it stays pending.
    void SetDialog(TDialog aDialog);
    void SetOnAnswered(TAnswered aOnAnswered);
    [[nodiscard]] plat::HWND WindowHandle() const;

    // A request without a waiting browser (a worker reads the answer later). True when it exists
    // now, new or not.
    [[nodiscard]] bool Add(const QString& aURI, const TLoginTarget& aTarget);
    // Posts the showing of the newest pending request, when there is one.
    void SendLoginPending(bool aShowAutoFillCheck);
    // A browser's request, answered through aAnswer when the user answers (statuses 1 and 2). The
    // status that applies: 1 a new or re-armed request (aSendMsg: the dialog is to be announced),
    // 2 its dialog is open, 3 answered (aUsername and aPassword filled), 4 refused within the last
    // 30 seconds.
    [[nodiscard]] int32_t SearchRealm(const QString& aURI, const TLoginTarget& aTarget, QString& aUsername,
                                      QString& aPassword, bool& aSendMsg, TAnswer aAnswer);
    // The answered login of aTarget; false with empty texts when it is not answered.
    [[nodiscard]] bool SearchRealm(const TLoginTarget& aTarget, QString& aUsername, QString& aPassword);
    // 0 when there is no such request.
    [[nodiscard]] int32_t GetItemStatus(const TLoginTarget& aTarget);
    // False when there is no such request. Status 1 re-arms only an answered request (its login was
    // refused by the server): aAnswer then waits for the new answer. Other statuses are set as
    // given.
    [[nodiscard]] bool SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus, TAnswer aAnswer = {});

private:
    struct TItem {
        int32_t ID {0};
        QString URI;
        TLoginTarget Target;
        QString Username;
        QString Password;
        int32_t Status {StatusPending};
        int64_t TimeStamp {0};
        std::vector<TAnswer> Waiting;
    };

    [[nodiscard]] TItem* Find(const TLoginTarget& aTarget);
    void Append(const QString& aURI, const TLoginTarget& aTarget, TAnswer aAnswer);
    [[nodiscard]] bool AnyPending() const;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ShowPending(bool aShowAutoFillCheck);
    [[nodiscard]] static QString TitleFor(const QString& aURI, const TLoginTarget& aTarget);

    TClock FClock;
    std::mutex FLock;
    std::vector<TItem> FItems;
    int32_t FIDGen {0};
    TDialog FDialog;
    TAnswered FOnAnswered;
    bool FShowing {false};
    std::unique_ptr<plat::TMessageReceiver> FWindow;
};
