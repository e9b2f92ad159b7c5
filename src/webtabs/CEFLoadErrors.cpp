/*
 * Turns failures of a page into a title and a text for the user. A network error code is looked up
 * in a table, then by its hundreds, and the resulting number goes through FTextOf to become words;
 * an ended render process picks its text by status. An empty result means that nothing is to be
 * shown. FTextOf is called without a check, so the object needs a callable one.
 */
#include "webtabs/CEFLoadErrors.h"

#include <array>
#include <cstdlib>

#include <QUrl>

#include "core/MailValueHelpers.h"

namespace {

// The two codes LoadError stays silent about. Neither is in CodeTexts, so ErrorTextNumber would
// give them only the text of their range.
constexpr int32_t ErrAborted = -3;
constexpr int32_t ErrUnknownURLScheme = -302;
constexpr int32_t TextConnectionError = 411;
constexpr int32_t TextUnknownError = 1554;
constexpr int32_t TextErrorConnectingTo = 1555;
constexpr int32_t TextErrorCode = 1556;
constexpr int32_t TextRenderingError = 1616;
constexpr int32_t TextTerminatedAbnormally = 1617;
constexpr int32_t TextTerminatedExternally = 1618;
constexpr int32_t TextCrashed = 1619;

struct TCodeText {
    int32_t Code;
    int32_t Text;
};

// Chromium's network error codes that have a text of their own.
constexpr std::array CodeTexts {
    TCodeText {-2, 1502},   TCodeText {-4, 1504},   TCodeText {-5, 1505},   TCodeText {-6, 1506},
    TCodeText {-7, 1507},   TCodeText {-8, 1508},   TCodeText {-9, 1509},   TCodeText {-10, 1510},
    TCodeText {-11, 1511},  TCodeText {-100, 1512}, TCodeText {-101, 1513}, TCodeText {-102, 1514},
    TCodeText {-103, 1515}, TCodeText {-104, 1516}, TCodeText {-105, 1517}, TCodeText {-106, 1518},
    TCodeText {-107, 1519}, TCodeText {-108, 1520}, TCodeText {-109, 1521}, TCodeText {-110, 1522},
    TCodeText {-111, 1523}, TCodeText {-112, 1524}, TCodeText {-113, 1525}, TCodeText {-114, 1526},
    TCodeText {-200, 1527}, TCodeText {-201, 1528}, TCodeText {-202, 1529}, TCodeText {-203, 1530},
    TCodeText {-204, 1531}, TCodeText {-205, 1532}, TCodeText {-206, 1533}, TCodeText {-207, 1534},
    TCodeText {-208, 1535}, TCodeText {-210, 1536}, TCodeText {-211, 1537}, TCodeText {-212, 1538},
    TCodeText {-213, 1539}, TCodeText {-300, 1540}, TCodeText {-301, 1541}, TCodeText {-310, 1543},
    TCodeText {-311, 1544}, TCodeText {-312, 1545}, TCodeText {-320, 1546}, TCodeText {-321, 1547},
    TCodeText {-322, 1548}, TCodeText {-323, 1549}, TCodeText {-324, 1550}, TCodeText {-325, 1551},
    TCodeText {-400, 1552}, TCodeText {-501, 1553},
};

// The text of a range of codes, by the hundreds of the code's magnitude.
int32_t RangeTextNumber(int32_t aCode) {
    // The sign is dropped and the division rounds down: -150 gives 1 and so text 1558, -99 gives 0
    // and 1557, -899 gives 8 and 1565. From a magnitude of 900 on there is no range text and the
    // unknown error's is used.
    const int32_t hundreds = std::abs(aCode) / 100;
    return hundreds >= 9 ? TextUnknownError : 1557 + hundreds;
}

} // namespace

bool TCEFLoadErrors::IsInternalAddress(const QString& aURL) {
    // QUrl gives the scheme in lower case, so the exact comparisons also match "About:blank". An
    // address without a scheme gives an empty string and counts as not internal.
    const QString scheme = QUrl(aURL).scheme();
    return scheme == QLatin1String("about") || scheme == QLatin1String("chrome") ||
           scheme == QLatin1String("devtools");
}

int32_t TCEFLoadErrors::ErrorTextNumber(int32_t aCode) {
    // The exact code wins over its range: -105 gives 1517 from the table, while the unlisted -115
    // ends up at 1558.
    for (const TCodeText& entry : CodeTexts)
        if (entry.Code == aCode)
            return entry.Text;
    return RangeTextNumber(aCode);
}

std::optional<TCEFLoadErrors::TMessage> TCEFLoadErrors::LoadError(int32_t aCode, const QString& aErrorText,
                                                                  const QString& aFailedURL) const {
    if (aCode == ErrAborted || aCode == ErrUnknownURLScheme)
        return std::nullopt;
    QString text = FTextOf(ErrorTextNumber(aCode));
    // A translation that leaves the code's text empty falls back on its range's.
    if (text.isEmpty())
        text = FTextOf(RangeTextNumber(aCode));
    const QString lineBreak = QStringLiteral("\r\n");
    QString message = text + lineBreak;
    // The engine's own wording gets a line only if it is more than blanks, so the message has no
    // stray empty line without it.
    if (!aErrorText.trimmed().isEmpty())
        message += aErrorText.trimmed() + lineBreak;
    // The failed address is broken into lines by ChopTextIntoLines, and the code stands last as a
    // plain signed number, such as -105.
    message += lineBreak + FTextOf(TextErrorConnectingTo) + QStringLiteral(" :") + lineBreak +
               ChopTextIntoLines(aFailedURL) + lineBreak + lineBreak + FTextOf(TextErrorCode) +
               QStringLiteral(" : ") + QString::number(aCode);
    return TMessage {.Title = FTextOf(TextConnectionError), .Text = message};
}

std::optional<TCEFLoadErrors::TMessage>
TCEFLoadErrors::RenderProcessEnded(plat::TCefTerminationStatus aStatus) const {
    using plat::TCefTerminationStatus;
    int32_t text = 0;
    switch (aStatus) {
    case TCefTerminationStatus::TS_ABNORMAL_TERMINATION:
        text = TextTerminatedAbnormally;
        break;
    case TCefTerminationStatus::TS_PROCESS_WAS_KILLED:
        text = TextTerminatedExternally;
        break;
    case TCefTerminationStatus::TS_PROCESS_CRASHED:
        text = TextCrashed;
        break;
    case TCefTerminationStatus::TS_PROCESS_OOM:
        // No message at all, unlike the other endings, which share one title and differ in their
        // text.
        return std::nullopt;
    }
    return TMessage {.Title = FTextOf(TextRenderingError), .Text = FTextOf(text)};
}
