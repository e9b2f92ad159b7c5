#include "broker/logins/LoginManager.h"

#include <algorithm>
#include <utility>

#include <QDateTime>
#include <QUrl>

#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"

namespace {

constexpr int32_t CaptionText = 955;
constexpr int32_t TitleText = 956;

} // namespace

TLoginTarget TLoginTarget::OfOrigin(const QString& aOriginURL, bool aProxy, const QString& aHost,
                                    int32_t aPort, const QString& aRealm) {
    const QUrl origin(aOriginURL);
    const QString scheme = origin.scheme().toLower();
    int32_t port = aPort;
    if (port == 0) {
        const int32_t standard = scheme == QLatin1String("ftp")     ? 21
                                 : scheme == QLatin1String("http")  ? 80
                                 : scheme == QLatin1String("https") ? 443
                                                                    : 0;
        port = origin.port(standard);
    }
    return {.Scheme = scheme, .Host = aHost, .Port = port, .Realm = aRealm, .Proxy = aProxy};
}

bool TLoginTarget::Matches(const TLoginTarget& aOther) const {
    return Port == aOther.Port && Proxy == aOther.Proxy &&
           Scheme.compare(aOther.Scheme, Qt::CaseInsensitive) == 0 &&
           Host.compare(aOther.Host, Qt::CaseInsensitive) == 0 &&
           Realm.compare(aOther.Realm, Qt::CaseInsensitive) == 0;
}

TLoginManager::TLoginManager(TClock aClock)
    : FClock(aClock ? std::move(aClock) : TClock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      FWindow(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })) {}

TLoginManager::~TLoginManager() {
    FWindow.reset();
    std::vector<TAnswer> waiting;
    {
        const std::lock_guard lock(FLock);
        for (TItem& item : FItems) {
            for (TAnswer& answer : item.Waiting)
                waiting.push_back(std::move(answer));
        }
        FItems.clear();
    }
    for (const TAnswer& answer : waiting)
        answer(false, QString(), QString());
}

void TLoginManager::SetDialog(TDialog aDialog) {
    FDialog = std::move(aDialog);
}

void TLoginManager::SetOnAnswered(TAnswered aOnAnswered) {
    FOnAnswered = std::move(aOnAnswered);
}

plat::HWND TLoginManager::WindowHandle() const {
    return FWindow->Handle();
}

TLoginManager::TItem* TLoginManager::Find(const TLoginTarget& aTarget) {
    // The newest first.
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item) {
        if (item->Target.Matches(aTarget))
            return &*item;
    }
    return nullptr;
}

void TLoginManager::Append(const QString& aURI, const TLoginTarget& aTarget, TAnswer aAnswer) {
    TItem item;
    item.ID = ++FIDGen;
    item.URI = aURI;
    item.Target = aTarget;
    item.TimeStamp = FClock();
    if (aAnswer)
        item.Waiting.push_back(std::move(aAnswer));
    FItems.push_back(std::move(item));
}

bool TLoginManager::AnyPending() const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TItem& aItem) { return aItem.Status == StatusPending; });
}

bool TLoginManager::Add(const QString& aURI, const TLoginTarget& aTarget) {
    const std::lock_guard lock(FLock);
    if (Find(aTarget) == nullptr)
        Append(aURI, aTarget, {});
    return true;
}

void TLoginManager::SendLoginPending(bool aShowAutoFillCheck) {
    const std::lock_guard lock(FLock);
    if (AnyPending())
        static_cast<void>(
            plat::PostMessage(FWindow->Handle(), ShowPendingMessage, 0, aShowAutoFillCheck ? 1 : 0));
}

int32_t TLoginManager::SearchRealm(const QString& aURI, const TLoginTarget& aTarget, QString& aUsername,
                                   QString& aPassword, bool& aSendMsg, TAnswer aAnswer) {
    aSendMsg = false;
    aUsername.clear();
    aPassword.clear();
    const std::lock_guard lock(FLock);
    TItem* item = Find(aTarget);
    if (item == nullptr) {
        Append(aURI, aTarget, std::move(aAnswer));
        aSendMsg = true;
        return StatusPending;
    }
    switch (item->Status) {
    case StatusAnswered:
        aUsername = item->Username;
        aPassword = item->Password;
        break;
    case StatusRefused:
        if (FClock() - item->TimeStamp <= RefusalKeptMs)
            break;
        item->Status = StatusPending;
        item->URI = aURI;
        item->TimeStamp = FClock();
        item->Waiting.clear();
        if (aAnswer)
            item->Waiting.push_back(std::move(aAnswer));
        aSendMsg = true;
        break;
    default:
        // Every browser request that comes while the user is asked gets the same answer.
        if (aAnswer)
            item->Waiting.push_back(std::move(aAnswer));
        break;
    }
    return item->Status;
}

bool TLoginManager::SearchRealm(const TLoginTarget& aTarget, QString& aUsername, QString& aPassword) {
    aUsername.clear();
    aPassword.clear();
    const std::lock_guard lock(FLock);
    const TItem* item = Find(aTarget);
    if (item == nullptr || item->Status != StatusAnswered)
        return false;
    aUsername = item->Username;
    aPassword = item->Password;
    return true;
}

int32_t TLoginManager::GetItemStatus(const TLoginTarget& aTarget) {
    const std::lock_guard lock(FLock);
    const TItem* item = Find(aTarget);
    return item != nullptr ? item->Status : StatusNone;
}

bool TLoginManager::SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus, TAnswer aAnswer) {
    const std::lock_guard lock(FLock);
    TItem* item = Find(aTarget);
    if (item == nullptr)
        return false;
    if (aStatus != StatusPending) {
        item->Status = aStatus;
        return true;
    }
    if (item->Status == StatusAnswered) {
        // The server refused the login: it is asked for again and not kept meanwhile.
        item->Status = StatusPending;
        item->TimeStamp = FClock();
        item->Username.clear();
        item->Password.clear();
    }
    // The browser request that found the login refused waits for the next answer as well.
    if (aAnswer && (item->Status == StatusPending || item->Status == StatusAsking))
        item->Waiting.push_back(std::move(aAnswer));
    return true;
}

plat::LRESULT TLoginManager::WindowProc(plat::UINT aMsg, plat::WPARAM, plat::LPARAM aLParam) {
    if (aMsg == ShowPendingMessage)
        ShowPending(aLParam != 0);
    return 0;
}

QString TLoginManager::TitleFor(const QString& aURI, const TLoginTarget& aTarget) {
    QString realm = aTarget.Realm;
    realm.replace(QLatin1Char('\''), QStringLiteral("''"));
    return GlobalTranslations().GetItem(TitleText) + QStringLiteral(" \r\n'") + realm +
           QStringLiteral("' (") + aURI + QLatin1Char(')');
}

void TLoginManager::ShowPending(bool aShowAutoFillCheck) {
    // One dialog at a time: a request that comes while one is open is shown when it closes.
    if (!FDialog || FShowing)
        return;
    TLoginDialogRequest request;
    int32_t id = 0;
    {
        const std::lock_guard lock(FLock);
        const auto newest = std::find_if(FItems.rbegin(), FItems.rend(),
                                         [](const TItem& aItem) { return aItem.Status == StatusPending; });
        if (newest == FItems.rend())
            return;
        newest->Status = StatusAsking;
        id = newest->ID;
        request.Target = newest->Target;
        request.URI = newest->URI;
    }
    request.Caption = GlobalTranslations().GetItem(CaptionText);
    request.Title = TitleFor(request.URI, request.Target);
    request.ShowAutoFillCheck = aShowAutoFillCheck;
    QString username;
    QString password;
    FShowing = true;
    const bool given = FDialog(request, username, password);
    FShowing = false;
    if (!given) {
        username.clear();
        password.clear();
    }
    std::vector<TAnswer> waiting;
    bool more = false;
    {
        const std::lock_guard lock(FLock);
        for (TItem& item : FItems) {
            if (item.ID != id)
                continue;
            item.Status = given ? StatusAnswered : StatusRefused;
            item.Username = username;
            item.Password = password;
            // A refusal counts from when it was made.
            item.TimeStamp = FClock();
            waiting = std::exchange(item.Waiting, {});
            break;
        }
        more = AnyPending();
    }
    for (const TAnswer& answer : waiting)
        answer(given, username, password);
    if (FOnAnswered)
        FOnAnswered(request.URI, request.Target, given, username, password);
    if (more)
        static_cast<void>(
            plat::PostMessage(FWindow->Handle(), ShowPendingMessage, 0, aShowAutoFillCheck ? 1 : 0));
}
