// Making Corvalune the default browser or mail program: the commands of each registered name, and
// their run through stand-ins of the desktop tools that record their arguments.
#include "shell/DefaultPrograms.h"

#include <gtest/gtest.h>

#include "shell/DesktopToolStandIns.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

struct TNameCase {
    const char* AppName;
    QStringList Ran;
};

// The desktop entry offers every type the media player asks the desktop for: xdg-mime takes a
// default only for a type the entry names.
TEST(DefaultProgramsTest, TheDesktopEntryNamesEveryMediaTypeThePlayerTakes) {
    QFile entry(TestPath(DESKTOP_ENTRY));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList named;
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            named = QString::fromUtf8(line.mid(9)).split(u';', Qt::SkipEmptyParts);
    for (const QString& type : TDefaultPrograms::MediaTypes())
        EXPECT_TRUE(named.contains(type)) << type.toStdString();
}

} // namespace

TEST(DefaultProgramsTest, TheBrowserAndTheMailProgramAreSetByTheirToolsAndOtherNamesAreRefused) {
    const TNameCase cases[] = {
        {"Corvalune", {u"xdg-settings"_s, u"set"_s, u"default-web-browser"_s, u"corvalune.desktop"_s}},
        {"Corvalune (Mail)",
         {u"xdg-mime"_s, u"default"_s, u"corvalune.desktop"_s, u"x-scheme-handler/mailto"_s}},
        {"Corvalune (FTP)", {u"xdg-mime"_s, u"default"_s, u"corvalune.desktop"_s, u"x-scheme-handler/ftp"_s}},
        {"Corvalune (Media)",
         QStringList {u"xdg-mime"_s, u"default"_s, u"corvalune.desktop"_s} + TDefaultPrograms::MediaTypes()},
        {"Corvalune (News)",
         {u"xdg-mime"_s, u"default"_s, u"corvalune.desktop"_s, u"x-scheme-handler/news"_s,
          u"x-scheme-handler/nntp"_s}},
        {"Corvalune (IM)", {}},
        {"corvalune; rm -rf ~", {}},
    };
    for (const TNameCase& c : cases) {
        SCOPED_TRACE(c.AppName);
        const TDesktopTools tools(0);
        EXPECT_EQ(TDefaultPrograms::ShowDefaultProgramsUI(QString::fromUtf8(c.AppName)), !c.Ran.isEmpty());
        EXPECT_EQ(tools.Log(), c.Ran);
    }
}

TEST(DefaultProgramsTest, AToolThatFailsOrIsMissingIsAFailure) {
    {
        const TDesktopTools tools(3);
        EXPECT_FALSE(TDefaultPrograms::ShowDefaultProgramsUI(u"Corvalune"_s));
        EXPECT_EQ(tools.Log().size(), 4) << "it ran";
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    EXPECT_FALSE(TDefaultPrograms::ShowDefaultProgramsUI(u"Corvalune (Mail)"_s));
    qputenv("PATH", path);
}
