#include <gtest/gtest.h>

#include "compose/composer/MailToAddress.h"

using namespace Qt::StringLiterals;

namespace {

struct TMailToCase {
    const char* Address;
    // Recipients as "kind:address" joined by "|".
    const char* Recipients;
    const char* Subject;
    const char* Body;
};

QString RecipientsText(const QList<TRecipientItem>& aRecipients) {
    QStringList parts;
    for (const TRecipientItem& recipient : aRecipients)
        parts.append(u"%1:%2"_s.arg(recipient.FKind).arg(recipient.FAddress));
    return parts.join(u'|');
}

class MailToAddressTest : public testing::TestWithParam<TMailToCase> {};

TEST_P(MailToAddressTest, ReadsRecipientsSubjectAndBody) {
    const TMailToCase& c = GetParam();
    const TMailToFields fields = ReadMailToAddress(QString::fromUtf8(c.Address));
    EXPECT_EQ(RecipientsText(fields.Recipients), QString::fromUtf8(c.Recipients));
    EXPECT_EQ(fields.Subject, QString::fromUtf8(c.Subject));
    EXPECT_EQ(fields.Body, QString::fromUtf8(c.Body));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, MailToAddressTest,
    testing::Values(
        TMailToCase {"mailto:ann@example.test", "1:ann@example.test", "", ""},
        // Path and "to" both count, path first; blanks around commas and empty items go.
        TMailToCase {"mailto:ann@example.test, ,bob@example.test?to=cy@example.test,%20dee@example.test",
                     "1:ann@example.test|1:bob@example.test|1:cy@example.test|1:dee@example.test", "", ""},
        // Copies follow the To addresses, blind copies last, whatever the order of the fields.
        TMailToCase {"mailto:ann@example.test?bcc=hid@example.test&cc=cc1@example.test,cc2@example.test",
                     "1:ann@example.test|2:cc1@example.test|2:cc2@example.test|3:hid@example.test", "", ""},
        // Field names in any case.
        TMailToCase {"MAILTO:ann@example.test?SUBJECT=Hi&Body=There&CC=c@example.test",
                     "1:ann@example.test|2:c@example.test", "Hi", "There"},
        // Escapes decode as UTF-8; "+" stays; "&" and "=" escaped inside values; line breaks kept.
        TMailToCase {"mailto:a@example.test?subject=Caf%C3%A9%20%26%20more%3D1+2&body=line%201%0D%0Aline%202",
                     "1:a@example.test", "Café & more=1+2", "line 1\r\nline 2"},
        // An escaped "@" and an escaped comma in the path.
        TMailToCase {"mailto:a%40example.test%2Cb@example.test", "1:a@example.test|1:b@example.test", "", ""},
        // Unknown fields and fields without a value are ignored.
        TMailToCase {"mailto:?in-reply-to=%3Cx%40y%3E&subject&to=z@example.test", "1:z@example.test", "", ""},
        TMailToCase {"http://example.test/?to=a@example.test", "", "", ""}));

} // namespace
