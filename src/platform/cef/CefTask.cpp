#include "platform/cef/CefTask.h"

#include <exception>

#include "platform/cef/RuntimeHelpers.h"

namespace plat {

void TCefTask::Execute() {
    if (FExecuted)
        return;
    FExecuted = true;
    try {
        DoExecute();
    } catch (const std::exception& error) {
        if (ReportCallbackException(Context() + QStringLiteral(".Execute"),
                                    QString::fromLocal8Bit(error.what())))
            throw;
    } catch (...) {
        if (ReportCallbackException(Context() + QStringLiteral(".Execute"), QStringLiteral("unknown error")))
            throw;
    }
}

} // namespace plat
