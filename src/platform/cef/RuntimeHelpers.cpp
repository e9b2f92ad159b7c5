/*
 * Gives the Chromium layer its shared services: tasks queued on the application's thread, the
 * debug log, data addresses, and conversions of pixels and drag flags. Posting and the thread
 * check share RuntimeLoaded as their gate, so both refuse until the library is loaded and a Qt
 * application object exists. The log functions all end in WriteDebugLog, and the encoders and
 * converters keep no state.
 */
#include "platform/cef/RuntimeHelpers.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefLog.h"

namespace plat {
namespace {

QString ProcessKind(TCefProcessType aType) {
    switch (aType) {
    case TCefProcessType::ptBrowser:
        return QStringLiteral(", PT: Browser");
    case TCefProcessType::ptRenderer:
        return QStringLiteral(", PT: Renderer");
    case TCefProcessType::ptZygote:
        return QStringLiteral(", PT: Zygote");
    case TCefProcessType::ptGPU:
        return QStringLiteral(", PT: GPU");
    case TCefProcessType::ptUtility:
    case TCefProcessType::ptOther:
        break;
    }
    return QStringLiteral(", PT: Other");
}

// IsOnRuntimeThread dereferences the Qt application object once this holds, so the null test on it
// belongs to the gate.
bool RuntimeLoaded() {
    const TCefApplicationCore* app = GlobalCEFApp();
    return app != nullptr && app->LibLoaded() && QCoreApplication::instance() != nullptr;
}

} // namespace

// Even without a delay the task runs later from the event loop, not inside this call.
bool PostRuntimeTask(TCefThreadId aThreadId, const ICefTask& aTask) {
    return PostDelayedRuntimeTask(aThreadId, aTask, 0);
}

bool PostDelayedRuntimeTask(TCefThreadId aThreadId, const ICefTask& aTask, int64_t aDelayMs) {
    if (!aTask || aThreadId != TCefThreadId::TID_UI || !RuntimeLoaded())
        return false;
    // The timer takes an int: a negative delay becomes 0 and one above 2147483647 becomes that
    // maximum, where a plain cast could wrap.
    const auto delay = static_cast<int>(std::clamp<int64_t>(aDelayMs, 0, std::numeric_limits<int>::max()));
    // The timer starts on the application's thread, whichever thread posts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [aTask, delay] {
            // Both lambdas capture aTask by value, so the caller's own handle may go before the
            // timer fires.
            QTimer::singleShot(delay, QCoreApplication::instance(), [aTask] { aTask->Execute(); });
        },
        Qt::QueuedConnection);
    return true;
}

bool IsOnRuntimeThread(TCefThreadId aThreadId) {
    return aThreadId == TCefThreadId::TID_UI && RuntimeLoaded() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

void WriteDebugLog(const QString& aMessage) {
    qCWarning(lcPlatformCef).noquote() << aMessage;
}

void WriteDebugLogWithProcessInfo(const QString& aMessage) {
    const TCefApplicationCore* app = GlobalCEFApp();
    if (app == nullptr || !app->LibLoaded())
        return;
    // The kind brings its own leading comma, hence no separator between %2 and %3. Kind and
    // message are filled in by one arg call, so a "%1" inside the message is not taken for a
    // placeholder.
    WriteDebugLog(QStringLiteral("PID: %1, TID: %2%3 - %4")
                      .arg(getpid())
                      .arg(static_cast<long>(syscall(SYS_gettid)))
                      .arg(ProcessKind(app->ProcessType()), aMessage));
}

bool ReportCallbackException(const QString& aContext, const QString& aMessage) {
    // Logged before the application object is looked at, so the message is kept even when there is
    // none; the answer is then false.
    WriteDebugLog(aContext + QStringLiteral(" error : ") + aMessage);
    const TCefApplicationCore* app = GlobalCEFApp();
    return app != nullptr && app->Settings().ReRaiseExceptions;
}

QString RuntimeBase64Encode(const QByteArray& aData) {
    return QString::fromLatin1(aData.toBase64());
}

QString RuntimeUriEncode(const QString& aText, bool aUsePlus) {
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(aText));
    // Replaced after encoding, when a literal plus is already %2B: "a b+c" becomes "a+b%2Bc".
    if (aUsePlus)
        encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
    return encoded;
}

QString BuildDataURI(const QByteArray& aData, const QString& aMimeType, const QString& aCharset) {
    QString uri = QStringLiteral("data:") + aMimeType;
    if (!aCharset.isEmpty())
        uri += QStringLiteral(";charset=") + aCharset;
    // Base64 text can hold "+", "/" and "=", which become %2B, %2F and %3D.
    return uri + QStringLiteral(";base64,") + RuntimeUriEncode(RuntimeBase64Encode(aData), false);
}

QString BuildDataURIFromText(const QString& aText, const QString& aMimeType) {
    const QByteArray bytes = aText.toUtf8();
    if (bytes.isEmpty())
        return {};
    return BuildDataURI(bytes, aMimeType, QStringLiteral("utf-8"));
}

int DevicePixelsToLogical(int aValue, double aScale) {
    // Written as a negation so that NaN is caught too.
    if (!(aScale > 0.0))
        return aValue;
    // At scale 2, 3 gives 1 and -3 gives -2; a cast alone would turn -3 into -1.
    return static_cast<int>(std::floor(aValue / aScale));
}

QPoint DevicePixelsToLogical(const QPoint& aPoint, double aScale) {
    return {DevicePixelsToLogical(aPoint.x(), aScale), DevicePixelsToLogical(aPoint.y(), aScale)};
}

// Move and link change places and other bits are dropped: copy with move, 3, becomes 17, and
// DragOperationsToDropEffect turns 17 back into 3.
uint32_t DropEffectToDragOperations(uint32_t aEffect) {
    uint32_t operations = 0;
    if ((aEffect & 1) != 0)
        operations |= 1;
    if ((aEffect & 2) != 0)
        operations |= 16;
    if ((aEffect & 4) != 0)
        operations |= 2;
    return operations;
}

uint32_t DragOperationsToDropEffect(uint32_t aOperations) {
    uint32_t effect = 0;
    if ((aOperations & 1) != 0)
        effect |= 1;
    if ((aOperations & 2) != 0)
        effect |= 4;
    if ((aOperations & 16) != 0)
        effect |= 2;
    return effect;
}

float ScreenScaleFactor() {
    // Screens exist only under a QGuiApplication, so a plain QCoreApplication gives the factor 1.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen != nullptr ? static_cast<float>(screen->devicePixelRatio()) : 1.0F;
}

} // namespace plat
