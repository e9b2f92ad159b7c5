// The desktop's registrations as the web tabs see them: a registration with a program file, one
// whose program is missing (still a registration, so the address is not taken for one of ours),
// and none at all; the command keeps the address one argument.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shell/DesktopSchemeHandlerLookup.h"
#include "support/Printers.h"

namespace {

// Each test gets its own temporary folder holding a program file, an apps folder and two entries.
// Only irc and gopher are registered, so the other schemes show what the lookup answers without a
// default.
class DesktopSchemeHandlerLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(QStringLiteral("apps")));
        Write(QStringLiteral("chat"), "#!/bin/sh\n");
        Register(QStringLiteral("irc"), QStringLiteral("chat.desktop"),
                 QStringLiteral("Exec=%1 --url %u").arg(FRoot.filePath(QStringLiteral("chat"))));
        Register(QStringLiteral("gopher"), QStringLiteral("gone.desktop"),
                 QStringLiteral("Exec=/nonexistent/gone %u"));
        TURLHandlerLookup lookup;
        // A scheme missing from FDefaults gives a null string here, which is how mailto counts as
        // not registered. The lambda reads the map through this, so FLookup must not outlive the
        // fixture.
        lookup.DefaultDesktopId = [this](const QString& aMimeType) { return FDefaults.value(aMimeType); };
        lookup.ApplicationFolders = {FRoot.filePath(QStringLiteral("apps"))};
        // The search finds nothing for any name, so both expected paths have to come from the
        // absolute paths in the Exec lines.
        lookup.FindExecutable = [](const QString&) { return QString(); };
        FLookup = std::make_unique<TDesktopSchemeHandlerLookup>(lookup);
    }

    // A failed ASSERT leaves only this helper, and SetUp goes on after it. The target folder must
    // already exist, which is why apps is made first.
    void Write(const QString& aName, const QByteArray& aBytes) {
        QFile file(FRoot.filePath(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }
    void Register(const QString& aScheme, const QString& aEntry, const QString& aExec) {
        FDefaults.insert(QStringLiteral("x-scheme-handler/") + aScheme, aEntry);
        Write(QStringLiteral("apps/") + aEntry,
              "[Desktop Entry]\nType=Application\nName=X\n" + aExec.toUtf8() + "\n");
    }

    QTemporaryDir FRoot;
    QMap<QString, QString> FDefaults;
    std::unique_ptr<TDesktopSchemeHandlerLookup> FLookup;
};

TEST_F(DesktopSchemeHandlerLookupTest, RegistrationsAndTheirPrograms) {
    const struct {
        const char* Name;
        QString Scheme;
        std::optional<QString> Path;
    } rows[] = {
        {.Name = "ProgramExists",
         .Scheme = QStringLiteral("irc"),
         .Path = FRoot.filePath(QStringLiteral("chat"))},
        {.Name = "ProgramMissing",
         .Scheme = QStringLiteral("gopher"),
         .Path = QStringLiteral("/nonexistent/gone")},
        {.Name = "NotRegistered", .Scheme = QStringLiteral("mailto"), .Path = std::nullopt},
        {.Name = "NoScheme", .Scheme = QString(), .Path = std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(FLookup->HandlerPath(row.Scheme), row.Path);
    }
}

TEST_F(DesktopSchemeHandlerLookupTest, TheAddressStaysOneArgument) {
    // The blank, semicolon and dollar sign would split or change the address if the command were
    // put together as shell text. Here %u becomes the whole address, giving three entries: the
    // program, --url and the address.
    const QString uri = QStringLiteral("irc://irc.example/c h;$(x)");
    EXPECT_EQ(
        FLookup->HandlerCommand(uri),
        std::optional<QStringList>({FRoot.filePath(QStringLiteral("chat")), QStringLiteral("--url"), uri}));
    EXPECT_EQ(FLookup->HandlerCommand(QStringLiteral("mailto:a@b.example")), std::nullopt);
}

} // namespace
