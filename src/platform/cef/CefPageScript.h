#pragma once

#include <functional>

#include <QJsonArray>
#include <QString>
#include <QVariant>

class QObject;
class QWebChannel;
class QWebEnginePage;

namespace plat {

// The layer's own scripts in a page. They run in a world of their own, which shares the page's
// document but none of its scripts' variables, so a page can neither change the functions they
// call nor read what they are given. Values reach a script only as the JSON literals of its call,
// never as text spliced into its code. GUI thread.
class TCefPageScript {
public:
    // The world the layer's scripts and its web channel live in.
    [[nodiscard]] static quint32 WorldId();

    // The text that calls aFunction (a function expression) with aArguments:
    // "(aFunction).apply(null, [..]);". Line and paragraph separators are escaped as well, so the
    // literal is valid script in any engine.
    [[nodiscard]] static QString Call(const QString& aFunction, const QJsonArray& aArguments = {});

    // Runs the call in aPage; aResult gets what the function returned, as Qt converts script
    // values (a promise or a DOM node arrives invalid). Nothing runs for a null page.
    static void Run(QWebEnginePage* aPage, const QString& aFunction, const QJsonArray& aArguments = {},
                    const std::function<void(const QVariant&)>& aResult = {});

    // The source of the web channel's script client, empty when Qt's resource is missing.
    [[nodiscard]] static QString ChannelClientSource();
};

// The one web channel of a page in the layer's world, and the one script client of it there:
// a second client on the same transport would take the first one's messages. The client is put
// into every document before the page's own scripts run; the layer's scripts reach the channel as
// "corvaluneChannel.then(function (channel) { .. })". Objects are reached by their names under
// channel.objects. The channel lives as long as the page.
class TCefPageChannel {
public:
    // The channel of aPage, made (and its client installed) on first use; nullptr for a null page.
    [[nodiscard]] static QWebChannel* Of(QWebEnginePage* aPage);
    // Registers aObject under aName on aPage's channel; false for a null page or object, or a name
    // taken by another object.
    [[nodiscard]] static bool Register(QWebEnginePage* aPage, const QString& aName, QObject* aObject);
    // Takes aObject off aPage's channel. An object must do so before it goes while the page stays:
    // the channel would otherwise describe the freed object to the next document that asks.
    static void Deregister(QWebEnginePage* aPage, QObject* aObject);
    // The name of the promise of the channel in the layer's world.
    static inline const char* const PromiseName = "corvaluneChannel";
};

} // namespace plat
