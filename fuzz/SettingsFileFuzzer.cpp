// libFuzzer target for the program's two settings files, which a user may edit by hand: the first
// byte picks the registry file ("registry.ini": keys, sub-keys and typed values) or the portable
// "settings.cfg" (name=value lines); the rest is the file. Every key of the registry is opened and
// every value read as its kind, and a value written under a key of its own must leave the others
// as they read (bit 1 of the first byte); every pair of the settings file is read as each type,
// and the file written back must read back with the same names, bar the empty ones
// and those of characters nobody types.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/ConfigFile.h"
#include "platform/base/Registry.h"

namespace {

// Keys opened per input: each open reads the file afresh.
constexpr int MaxKeys = 200;

// Every value below aPath as "key|name|kind|value" lines, keys in the order they are listed.
void ReadKey(plat::TRegistry& aRegistry, const QString& aPath, int& aOpened, QStringList& aFound) {
    if (++aOpened > MaxKeys || !aRegistry.OpenKeyReadOnly(aPath.isEmpty() ? QStringLiteral("\\") : aPath))
        return;
    for (const QString& name : aRegistry.GetValueNames()) {
        QString value;
        switch (aRegistry.GetDataType(name)) {
        case plat::TRegDataType::rdInteger: {
            const std::optional<int32_t> number = aRegistry.ReadInteger(name);
            if (!number || !aRegistry.ReadBool(name))
                std::abort();
            value = QStringLiteral("i ") + QString::number(*number);
            break;
        }
        case plat::TRegDataType::rdString: {
            const std::optional<QString> text = aRegistry.ReadString(name);
            if (!text)
                std::abort();
            value = QStringLiteral("s ") + *text;
            break;
        }
        case plat::TRegDataType::rdBinary: {
            const std::optional<QByteArray> bytes = aRegistry.ReadBinaryData(name);
            if (!bytes)
                std::abort();
            static_cast<void>(aRegistry.ReadDateTime(name));
            value = QStringLiteral("b ") + QString::fromLatin1(bytes->toHex());
            break;
        }
        case plat::TRegDataType::rdUnknown:
            value = QStringLiteral("?");
            break;
        }
        aFound.push_back(aPath + QLatin1Char('|') + name + QLatin1Char('|') + value);
    }
    for (const QString& key : aRegistry.GetKeyNames())
        ReadKey(aRegistry, aPath + QLatin1Char('\\') + key, aOpened, aFound);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static const auto folder = std::make_unique<QTemporaryDir>();
    if (aSize == 0 || !folder->isValid())
        return 0;
    const QString path = folder->filePath(QStringLiteral("settings"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(aData) + 1, static_cast<qint64>(aSize - 1));
    }
    if ((aData[0] & 1) == 0) {
        QStringList before;
        {
            plat::TRegistry registry(path);
            int opened = 0;
            ReadKey(registry, QString(), opened, before);
            // A value written under a key of its own must leave every other value as it was.
            if ((aData[0] & 2) == 0 || opened > MaxKeys ||
                !before
                     .filter(QRegularExpression(QStringLiteral("^\\\\fuzz[|\\\\]"),
                                                QRegularExpression::CaseInsensitiveOption))
                     .isEmpty() ||
                !registry.OpenKey(QStringLiteral("\\Fuzz"), true) ||
                !registry.WriteInteger(QStringLiteral("Written"), 1) || !registry.Flush())
                return 0;
        }
        plat::TRegistry registry(path);
        QStringList after;
        int opened = 0;
        ReadKey(registry, QString(), opened, after);
        after.removeAll(QStringLiteral("\\Fuzz|Written|i 1"));
        if (opened <= MaxKeys && after != before)
            std::abort();
        return 0;
    }
    TConfigFile config;
    if (!config.LoadFromFile(path))
        return 0;
    for (const QString& name : config.Names()) {
        static_cast<void>(config.ReadString(name, QString()));
        static_cast<void>(config.ReadBool(name, false));
        static_cast<void>(config.ReadInteger(name, 0));
        static_cast<void>(config.ReadDateTime(name, 0));
    }
    // A pair without a name cannot be read by one and is not written back. Names with characters
    // nobody types (broken UTF-16, format characters such as a byte-order mark) may change on the
    // way through UTF-8; the others must come back as they were.
    QStringList named = config.Names();
    named.removeAll(QString());
    for (const QString& name : named)
        if (!std::all_of(name.begin(), name.end(), [](QChar aChar) { return aChar.isPrint(); }))
            return 0;
    const QString copy = folder->filePath(QStringLiteral("copy"));
    TConfigFile again;
    if (config.SaveToFile(copy) && (!again.LoadFromFile(copy) || again.Names() != named))
        std::abort();
    return 0;
}
