#include "platform/cef/CefPageScript.h"

#include <QFile>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace plat {

namespace {

const char* const ChannelScriptName = "corvalune-channel";

} // namespace

quint32 TCefPageScript::WorldId() {
    return QWebEngineScript::ApplicationWorld;
}

QString TCefPageScript::Call(const QString& aFunction, const QJsonArray& aArguments) {
    QString arguments = QString::fromUtf8(QJsonDocument(aArguments).toJson(QJsonDocument::Compact));
    arguments.replace(QChar(0x2028), QLatin1String("\\u2028"))
        .replace(QChar(0x2029), QLatin1String("\\u2029"));
    return QLatin1Char('(') + aFunction + QLatin1String(").apply(null, ") + arguments + QLatin1String(");");
}

void TCefPageScript::Run(QWebEnginePage* aPage, const QString& aFunction, const QJsonArray& aArguments,
                         const std::function<void(const QVariant&)>& aResult) {
    if (aPage == nullptr)
        return;
    if (aResult)
        aPage->runJavaScript(Call(aFunction, aArguments), WorldId(), aResult);
    else
        aPage->runJavaScript(Call(aFunction, aArguments), WorldId());
}

QString TCefPageScript::ChannelClientSource() {
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    return client.open(QIODevice::ReadOnly) ? QString::fromUtf8(client.readAll()) : QString();
}

QWebChannel* TCefPageChannel::Of(QWebEnginePage* aPage) {
    if (aPage == nullptr)
        return nullptr;
    if (QWebChannel* channel = aPage->webChannel(); channel != nullptr)
        return channel;
    auto* channel = new QWebChannel(aPage);
    aPage->setWebChannel(channel, TCefPageScript::WorldId());
    QWebEngineScript client;
    client.setName(QString::fromLatin1(ChannelScriptName));
    client.setWorldId(TCefPageScript::WorldId());
    client.setInjectionPoint(QWebEngineScript::DocumentCreation);
    client.setRunsOnSubFrames(false);
    client.setSourceCode(TCefPageScript::ChannelClientSource() + QStringLiteral("\nvar ") +
                         QString::fromLatin1(PromiseName) +
                         QStringLiteral(" = new Promise(function (resolve) {\n"
                                        "  new QWebChannel(qt.webChannelTransport, resolve);\n"
                                        "});\n"));
    aPage->scripts().insert(client);
    return channel;
}

bool TCefPageChannel::Register(QWebEnginePage* aPage, const QString& aName, QObject* aObject) {
    QWebChannel* channel = Of(aPage);
    if (channel == nullptr || aObject == nullptr)
        return false;
    const QObject* holder = channel->registeredObjects().value(aName);
    if (holder != nullptr && holder != aObject)
        return false;
    channel->registerObject(aName, aObject);
    return true;
}

void TCefPageChannel::Deregister(QWebEnginePage* aPage, QObject* aObject) {
    if (aPage == nullptr || aObject == nullptr)
        return;
    if (QWebChannel* channel = aPage->webChannel(); channel != nullptr)
        channel->deregisterObject(aObject);
}

} // namespace plat
