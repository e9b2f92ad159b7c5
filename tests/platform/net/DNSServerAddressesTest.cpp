/*
 * Writes small resolver files into a temporary folder, lets plat::GetDNSServerAddresses read each
 * one and compares the list it leaves with the expected one. The list is input and output at once,
 * so a row gives its state before and after the call. A separate test covers a file that cannot be
 * opened.
 */
#include "platform/net/DNSServerAddresses.h"

#include <string>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TResolvCase {
    const char* Name;
    const char* File;
    QStringList Before;
    QStringList After;
};

const TResolvCase ResolvCases[] = {
    {"ServersInFileOrder",
     "nameserver 192.0.2.1\nnameserver 198.51.100.7\n",
     {},
     {u"192.0.2.1"_s, u"198.51.100.7"_s}},
    {"OtherLinesAndCommentsIgnored",
     "# Generated\n; old style\nsearch example.test\noptions edns0\n  nameserver\t203.0.113.5  # primary\n"
     "#nameserver 192.0.2.9\ndomain example.test\n",
     {},
     {u"203.0.113.5"_s}},
    {"SameServerOnce", "nameserver 192.0.2.1\nnameserver 192.0.2.1\n", {}, {u"192.0.2.1"_s}},
    {"ListEntriesStayAndAreNotRepeated",
     "nameserver 192.0.2.1\nnameserver 192.0.2.2\n",
     {u"192.0.2.2"_s},
     {u"192.0.2.2"_s, u"192.0.2.1"_s}},
    {"OnlyIPv4Addresses",
     "nameserver ::1\nnameserver fe80::1%eth0\nnameserver dns.example.test\nnameserver 1.2.3\n"
     "nameserver 192.0.2.300\nnameserver 192.0.2.4\n",
     {},
     {u"192.0.2.4"_s}},
    {"KeywordInLowerCaseOnly", "NAMESERVER 192.0.2.1\nnameservers 192.0.2.2\n", {}, {}},
    {"EmptyFile", "", {u"kept"_s}, {u"kept"_s}},
};

TEST(DNSServerAddresses, ResolverFileRows) {
    const QTemporaryDir folder;
    for (const TResolvCase& c : ResolvCases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.File);
        file.close();
        QStringList list = c.Before;
        // True means that the file was read, not that it named a server: EmptyFile expects it with
        // an unchanged list.
        EXPECT_TRUE(plat::GetDNSServerAddresses(list, path));
        EXPECT_EQ(list, c.After);
    }
}

TEST(DNSServerAddresses, UnreadableFileIsAFailureThatKeepsTheList) {
    QStringList list {u"192.0.2.1"_s};
    EXPECT_FALSE(plat::GetDNSServerAddresses(list, u"/nonexistent/resolv.conf"_s));
    EXPECT_EQ(list, QStringList {u"192.0.2.1"_s});
}

} // namespace
