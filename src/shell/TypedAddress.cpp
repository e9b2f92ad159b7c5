#include "shell/TypedAddress.h"

#include <QFileInfo>

#include "core/URI.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

namespace {

const QString FilePrefix = QStringLiteral("file://");

bool IsExistingAbsoluteFile(const QString& aText) {
    const QFileInfo info(aText);
    return info.isAbsolute() && info.isFile();
}

} // namespace

QString TTypedAddress::FixURI(const QString& aURI, int32_t aDefaultScheme, bool aAddCom) {
    try {
        TURI uri;
        if (aURI.startsWith(FilePrefix, Qt::CaseInsensitive)) {
            uri.SetFilePath(aURI.mid(FilePrefix.size()));
        } else if (IsExistingAbsoluteFile(aURI)) {
            uri.SetFilePath(aURI);
        } else {
            uri.SetURI(aURI);
            uri.Fix(aDefaultScheme, aAddCom);
        }
        return uri.DecodedURI();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return {};
    }
}
