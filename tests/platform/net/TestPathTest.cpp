#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/TestPath.h"

namespace {

// Puts the working folder back, so that the tests after this one run where ctest put them.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const QString& aPath) : FPrevious(QDir::currentPath()) {
        QDir::setCurrent(aPath);
    }
    ~TWorkingFolder() { QDir::setCurrent(FPrevious); }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    QString FPrevious;
};

} // namespace

TEST(TestPath, ThePeerScriptIsCompiledInWithoutTheClonesFolder) {
    // An absolute path here would differ in every clone and keep this program's units out of the
    // compiler cache.
    EXPECT_TRUE(QDir::isRelativePath(QString::fromUtf8(HTTP_PEER_SCRIPT))) << HTTP_PEER_SCRIPT;
}

TEST(TestPath, FindsThePeerScriptFromAnyWorkingFolder) {
    const QString fromTestFolder = TestPath(HTTP_PEER_SCRIPT);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    TWorkingFolder moved(elsewhere.path());

    const QString path = TestPath(HTTP_PEER_SCRIPT);
    EXPECT_EQ(path, fromTestFolder);
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_EQ(path, QDir::cleanPath(path)) << path.toStdString();
    const QFileInfo script(path);
    EXPECT_TRUE(script.isFile()) << path.toStdString();
    EXPECT_EQ(script.fileName(), QStringLiteral("http_peer.py"));
    EXPECT_EQ(script.dir().dirName(), QStringLiteral("peers"));
}

TEST(TestPath, LeavesAnAbsolutePathAsItIs) {
    EXPECT_EQ(TestPath("/usr/share/publicsuffix"), QStringLiteral("/usr/share/publicsuffix"));
}

TEST(TestPath, AFolderKeepsItsClosingSlashForTheFileNameAppendedToIt) {
    const QString folder = TestPath(HTTP_PEER_SCRIPT "/../");
    ASSERT_TRUE(folder.endsWith(u'/')) << folder.toStdString();
    EXPECT_EQ(folder + QStringLiteral("http_peer.py"), TestPath(HTTP_PEER_SCRIPT));
}
