#include "core/StatusNames.h"

#include <map>
#include <optional>
#include <string>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "support/Printers.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

struct NameCase {
    const char* name;
    QString (*routine)(int32_t);
    int32_t value;
    QString expected;
};

QString Priority(int32_t v) {
    return PriorityToStr(static_cast<uint8_t>(v));
}
QString ResourceStatus(int32_t v) {
    return ResourceStatusToStr(static_cast<uint8_t>(v));
}
QString HTTPVersion(int32_t v) {
    return HTTPVersionToStr(static_cast<uint8_t>(v));
}
QString WrapMode(int32_t v) {
    return WrapModeToStr(static_cast<uint8_t>(v));
}

const NameCase NameCases[] = {
    {"PriorityLowest", Priority, 0, u"lowest"_s},
    {"PriorityHighest", Priority, 4, u"highest"_s},
    {"PriorityAboveRange", Priority, 5, u"unknown!!!"_s},
    {"PriorityByteMaximum", Priority, 255, u"unknown!!!"_s},
    {"ImageGif", ImageFormatToStr, 1, u"GIF"_s},
    {"ImageJpeg", ImageFormatToStr, 3, u"JPEG"_s},
    {"ImageWebp", ImageFormatToStr, 6, u"WEBP"_s},
    {"ImageZero", ImageFormatToStr, 0, u"UNKNOWN"_s},
    {"ImageSeven", ImageFormatToStr, 7, u"UNKNOWN"_s},
    {"ImageNegative", ImageFormatToStr, -1, u"UNKNOWN"_s},
    {"ResourceIdle", ResourceStatus, 0, u"IDLE"_s},
    {"ResourceCancelled", ResourceStatus, 5, u"DOWNLOAD_CANCELLED"_s},
    {"ResourceAborted", ResourceStatus, 7, u"ABORTED"_s},
    {"ResourceEight", ResourceStatus, 8, u"UNKNOWN"_s},
    {"HttpTen", HTTPVersion, 0, u"HTTP v1.0"_s},
    {"HttpEleven", HTTPVersion, 1, u"HTTP v1.1"_s},
    {"HttpTwo", HTTPVersion, 2, u"Unknown"_s},
    {"ChildInitializing", ChildThreadStatusToStr, 0, u"INITIALIZING"_s},
    {"ChildIdle", ChildThreadStatusToStr, 1, u"IDLE"_s},
    {"ChildTwoHasNoName", ChildThreadStatusToStr, 2, u"UNKNOWN"_s},
    {"ChildProcessing", ChildThreadStatusToStr, 3, u"PROCESSING"_s},
    {"ChildRedirected", ChildThreadStatusToStr, 6, u"REDIRECTED"_s},
    {"ChildAutoExecute", ChildThreadStatusToStr, 8, u"AUTO_EXECUTE"_s},
    {"ChildNine", ChildThreadStatusToStr, 9, u"UNKNOWN"_s},
    {"ChildNegative", ChildThreadStatusToStr, -3, u"UNKNOWN"_s},
    {"EngineIdle", EngineThreadStatusToStr, 0, u"IDLE"_s},
    {"EngineInitializing", EngineThreadStatusToStr, 1, u"INITIALIZING"_s},
    {"EngineTwo", EngineThreadStatusToStr, 2, u"UNKNOWN"_s},
    {"ManagerIdle", ManagerThreadStatusToStr, 0, u"IDLE"_s},
    {"ManagerInitializing", ManagerThreadStatusToStr, 1, u"INITIALIZING"_s},
    {"ManagerNegative", ManagerThreadStatusToStr, -1, u"UNKNOWN"_s},
    {"DocIdle", DocStatusToStr, 0, u"IDLE"_s},
    {"DocParseHtmlWait", DocStatusToStr, 5, u"PREPROCESSING_PARSE_HTML_WAIT"_s},
    {"DocMinWidthRerun", DocStatusToStr, 9, u"PREPROCESSING_ESTIMATED_MINWIDTH_RERUN"_s},
    {"DocBackgroundPosition", DocStatusToStr, 12, u"CALCULATING_BKG_POS"_s},
    {"DocError", DocStatusToStr, 15, u"ERROR"_s},
    {"DocDestroying", DocStatusToStr, 16, u"DESTROYING"_s},
    {"DocSeventeen", DocStatusToStr, 17, u"UNKNOWN"_s},
    {"ThreadIdle", ThreadStatusToStr, 0, u"IDLE"_s},
    {"ThreadBusy", ThreadStatusToStr, 2, u"BUSY"_s},
    {"ThreadError", ThreadStatusToStr, 3, u"ERROR"_s},
    {"ThreadFour", ThreadStatusToStr, 4, u"UNKNOWN"_s},
    {"WrapZero", WrapMode, 0, u"unknown"_s},
    {"WrapOff", WrapMode, 1, u"off"_s},
    {"WrapSoft", WrapMode, 2, u"soft"_s},
    {"WrapHard", WrapMode, 3, u"hard"_s},
    {"WrapFour", WrapMode, 4, u"unknown"_s},
};

class StatusName : public ::testing::TestWithParam<NameCase> {};

TEST_P(StatusName, IsTheListedText) {
    EXPECT_EQ(GetParam().routine(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, StatusName, ::testing::ValuesIn(NameCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StatusNames, DocStatusesHaveSeventeenDistinctNames) {
    QStringList names;
    for (int32_t status = 0; status < 17; ++status) {
        const QString name = DocStatusToStr(status);
        EXPECT_NE(name, u"UNKNOWN"_s) << status;
        EXPECT_FALSE(names.contains(name)) << qPrintable(name);
        names << name;
    }
}

TEST(StatusNames, StrToWrapModeReadsTheAttribute) {
    struct Case {
        const char* name;
        QString value;
        uint8_t mode;
    };
    const Case cases[] = {
        {"Empty", u""_s, 0},
        {"Off", u"off"_s, 1},
        {"OffUpper", u"OFF"_s, 1},
        {"Soft", u"soft"_s, 2},
        {"VirtualCapital", u"Virtual"_s, 2},
        {"Hard", u"hard"_s, 3},
        {"Physical", u"PhYsIcAl"_s, 3},
        {"LeadingBlank", u" hard"_s, 0},
        {"TrailingBlank", u"soft "_s, 0},
        {"Other", u"wrap"_s, 0},
        // Only ASCII letters fold: a dotted capital I or a Kelvin sign must not make a word.
        {"NonAsciiCapital", u"PHYS\u0130CAL"_s, 0},
        {"KelvinSign", u"o\u212Aff"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToWrapMode(c.value), c.mode);
    }
}

// Answers the English texts of the HTTP messages, as the built-in translations do.
class TEnglishTexts : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        const auto found = Texts.find(aIndex);
        return found != Texts.end() ? found->second : QString();
    }

    std::map<int32_t, QString> Texts;
};

struct MessageCase {
    int32_t status;
    const char* english;
};

const MessageCase MessageCases[] = {
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Request Entity Too Large"},
    {414, "Request-URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Requested Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {419, "Authentication Timeout"},
    {420, "Enhance Your Calm"},
    {422, "Unprocessable Entity"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Unordered Collection"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {440, "Login Timeout"},
    {444, "No Response"},
    {449, "Retry With"},
    {450, "Blocked by Windows Parental Controls"},
    {451, "Unavailable For Legal Reasons"},
    {494, "Request Header Too Large"},
    {495, "Cert Error"},
    {496, "No Cert"},
    {497, "HTTP to HTTPS"},
    {499, "Client Closed Request"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {509, "Bandwidth Limit Exceeded"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
    {520, "Origin Error"},
    {521, "Web server is down"},
    {522, "Connection timed out"},
    {523, "Proxy Declined Request"},
    {524, "A timeout occurred"},
    {598, "Network read timeout error"},
    {599, "Network connect timeout error"},
};

class HTTPStatusMessage : public ::testing::Test {
protected:
    TEnglishTexts Source;

    void SetUp() override {
        int32_t text = 701;
        for (const MessageCase& c : MessageCases)
            Source.Texts[text++] = QString::fromUtf8(c.english);
        Source.Texts[759] = u"Unknown"_s;
        UseSource.emplace(&Source);
    }
    void TearDown() override { UseSource.reset(); }

    std::optional<TScopedUITextSource> UseSource;
};

TEST_F(HTTPStatusMessage, EveryKnownStatusHasItsOwnText) {
    for (const MessageCase& c : MessageCases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(HTTPStatusToMessage(c.status), QString::fromUtf8(c.english));
    }
}

TEST_F(HTTPStatusMessage, OtherStatusesAreUnknown) {
    for (const int32_t status : {421, 427, 430, 300, 200, 0, -404, 525, 600, 999}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(HTTPStatusToMessage(status), u"Unknown"_s);
    }
}

TEST_F(HTTPStatusMessage, FollowsTheCurrentLanguage) {
    TEnglishTexts spanish;
    spanish.Texts[705] = u"No encontrado"_s;
    {
        const TScopedUITextSource useSpanish(&spanish);
        EXPECT_EQ(HTTPStatusToMessage(404), u"No encontrado"_s);
    }
    EXPECT_EQ(HTTPStatusToMessage(404), u"Not Found"_s);
}

TEST_F(HTTPStatusMessage, IsEmptyWithoutATextSource) {
    const TScopedUITextSource none(nullptr);
    EXPECT_TRUE(HTTPStatusToMessage(404).isEmpty());
}

} // namespace
