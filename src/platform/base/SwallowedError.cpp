/*
 * Turns the exception being handled into one warning in the caller's logging category. The text is
 * found by rethrowing that exception inside a local try, and nothing gets out of the logging call,
 * so a catch-all handler can rely on it as its last step.
 */
#include "platform/base/SwallowedError.h"

#include <exception>

#include <QByteArray>
#include <QLoggingCategory>

namespace plat {

namespace {

QByteArray CurrentErrorText() {
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        return QByteArrayLiteral("no error in flight");
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        // Copied, since what() points into memory of the exception object.
        return QByteArray(error.what());
    } catch (...) {
        return QByteArrayLiteral("unknown error");
    }
}

} // namespace

void LogSwallowedError(const QLoggingCategory& aCategory, std::source_location aWhere) noexcept {
    try {
        // Tested first, so a disabled category costs neither a rethrow nor any formatting.
        if (!aCategory.isWarningEnabled()) {
            return;
        }
        QMessageLogger(aWhere.file_name(), static_cast<int>(aWhere.line()), aWhere.function_name(),
                       aCategory.categoryName())
            .warning("%s (line %u) swallowed an error: %s", aWhere.function_name(),
                     static_cast<unsigned>(aWhere.line()), CurrentErrorText().constData());
    } catch (...) {
        // Logging that fails (out of memory) must not add a second error to the first.
    }
}

} // namespace plat
