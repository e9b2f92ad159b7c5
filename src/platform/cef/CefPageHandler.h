#pragma once

#include <exception>
#include <utility>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include "platform/cef/CefWebPage.h"
#include "platform/cef/ChromiumEvents.h"
#include "platform/cef/RuntimeHelpers.h"

namespace plat {

// The base of the handler objects of one browser: each turns signals and questions of the
// browser's page into operations of the component's events. It holds the events as a plain
// pointer, forgets them when told (RemoveReferences) and then answers its defaults; it cuts its
// connections to the page when it goes, as the page may outlive it. GUI thread only.
class TCefPageHandler {
public:
    TCefPageHandler(IChromiumEvents* aEvents, ICefBrowser aBrowser, TCefWebPage* aPage);
    virtual ~TCefPageHandler();
    TCefPageHandler(const TCefPageHandler&) = delete;
    TCefPageHandler& operator=(const TCefPageHandler&) = delete;

    virtual void RemoveReferences() { FEvents = nullptr; }

protected:
    // A failure inside is logged under aContext and swallowed; Qt's event loop must not see it.
    template <typename TCall> void Forward(const char* aContext, TCall&& aCall) {
        static_cast<void>(Ask(aContext, false, [&](IChromiumEvents& aEvents) {
            aCall(aEvents);
            return false;
        }));
    }
    template <typename TResult, typename TCall>
    TResult Ask(const char* aContext, TResult aDefault, TCall&& aCall) {
        IChromiumEvents* events = FEvents;
        if (events == nullptr)
            return aDefault;
        try {
            return aCall(*events);
        } catch (const std::exception& error) {
            static_cast<void>(
                ReportCallbackException(QString::fromLatin1(aContext), QString::fromLocal8Bit(error.what())));
        } catch (...) {
            static_cast<void>(
                ReportCallbackException(QString::fromLatin1(aContext), QStringLiteral("unknown error")));
        }
        return aDefault;
    }
    void Keep(QMetaObject::Connection aConnection) { FConnections.push_back(std::move(aConnection)); }

    [[nodiscard]] bool HasEvents() const { return FEvents != nullptr; }
    [[nodiscard]] const ICefBrowser& Browser() const { return FBrowser; }
    [[nodiscard]] TCefWebPage* Page() const { return FPage.data(); }

private:
    IChromiumEvents* FEvents;
    ICefBrowser FBrowser;
    QPointer<TCefWebPage> FPage;
    std::vector<QMetaObject::Connection> FConnections;
};

} // namespace plat
