#pragma once

// Free functions the Chromium layer shares: the debug log and the reporting of caught failures,
// data: addresses, colours, pixels and drag operations.

#include <cstdint>

#include <QByteArray>
#include <QPoint>
#include <QString>

#include "platform/cef/CefTask.h"
#include "platform/cef/CefTypes.h"

namespace plat {

// Queue aTask on a runtime thread; false, and the task untouched, without a task, before the runtime
// is loaded or for a thread the program cannot reach. The task runs once, after aDelayMs.
[[nodiscard]] bool PostRuntimeTask(TCefThreadId aThreadId, const ICefTask& aTask);
[[nodiscard]] bool PostDelayedRuntimeTask(TCefThreadId aThreadId, const ICefTask& aTask, int64_t aDelayMs);
// Whether the caller runs on that thread of the runtime; false before the runtime is loaded.
[[nodiscard]] bool IsOnRuntimeThread(TCefThreadId aThreadId);

// The layer's debug log: a warning, so that start errors and caught failures are seen.
void WriteDebugLog(const QString& aMessage);
// "PID: <pid>, TID: <tid>, PT: <kind> - <message>", only while the runtime is loaded; the kind is
// Browser, Renderer, Zygote, GPU or Other (utility and other processes).
void WriteDebugLogWithProcessInfo(const QString& aMessage);
// Logs aContext + " error : " + aMessage; whether the caller must raise the error again (the
// application object's ReRaiseExceptions).
[[nodiscard]] bool ReportCallbackException(const QString& aContext, const QString& aMessage);

[[nodiscard]] QString RuntimeBase64Encode(const QByteArray& aData);
// Percent-encodes everything but letters, digits and "-._~"; with aUsePlus a blank becomes "+".
[[nodiscard]] QString RuntimeUriEncode(const QString& aText, bool aUsePlus);
// "data:" + type [";charset=" + charset] + ";base64," + the encoded Base64 text of aData.
[[nodiscard]] QString BuildDataURI(const QByteArray& aData, const QString& aMimeType,
                                   const QString& aCharset);
// The UTF-8 form of aText with the charset "utf-8"; empty for an empty text.
[[nodiscard]] QString BuildDataURIFromText(const QString& aText, const QString& aMimeType);

[[nodiscard]] constexpr uint32_t ComposeARGB(uint8_t aAlpha, uint8_t aRed, uint8_t aGreen, uint8_t aBlue) {
    return (static_cast<uint32_t>(aAlpha) << 24) | (static_cast<uint32_t>(aRed) << 16) |
           (static_cast<uint32_t>(aGreen) << 8) | aBlue;
}

// Divided by the scale, rounded toward minus infinity; unchanged for a scale that is not positive.
[[nodiscard]] int DevicePixelsToLogical(int aValue, double aScale);
[[nodiscard]] QPoint DevicePixelsToLogical(const QPoint& aPoint, double aScale);

// Drop effects: copy 1, move 2, link 4. The runtime's drag operations: copy 1, link 2, move 16.
[[nodiscard]] uint32_t DropEffectToDragOperations(uint32_t aEffect);
[[nodiscard]] uint32_t DragOperationsToDropEffect(uint32_t aOperations);

// Device pixels per logical pixel of the primary screen; 1 without a screen.
[[nodiscard]] float ScreenScaleFactor();

} // namespace plat
