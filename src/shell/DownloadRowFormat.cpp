/*
 * Turns a snapshot of one download's counters, status and start time into the texts of a row.
 * Nothing is cached: each method computes from the copied entry and the fixed time, so the texts
 * of one object agree with each other. Speed and remaining time both rest on the elapsed time, and
 * State shows the remaining time for a running download.
 */
#include "shell/DownloadRowFormat.h"

#include <algorithm>
#include <cmath>

#include "core/LocaleFormat.h"
#include "core/UITextSource.h"

namespace {

// A TDateTime counts in days, so a difference of 0.5 is 43200 seconds.
constexpr double SecondsPerDay = 86400.0;
// Far beyond any real download; keeps the whole seconds within 64 bits.
constexpr double MaxSeconds = 1e15;
constexpr int32_t TextWaiting = 132;
constexpr int32_t TextError = 133;
constexpr int32_t TextFinished = 134;
constexpr int32_t TextCanceled = 135;
constexpr int32_t TextPaused = 1468;

QString SizeOrUnknown(int64_t aSize) {
    return aSize < 0 ? QStringLiteral("?") : SizeToStr(false, aSize);
}

} // namespace

TDownloadRowFormat::TDownloadRowFormat(const TDownloaderThreadInfo& aInfo, TDateTime aNowUTC)
    : FInfo(aInfo), FNowUTC(aNowUTC) {}

int32_t TDownloadRowFormat::PercentValue() const {
    if (FInfo.WorkCountMax <= 0 || FInfo.WorkCount <= 0)
        return 0;
    // 1 of 3 bytes gives 33.3, cut to 33. More bytes than announced, such as 150 of 100, would
    // give 150 and are held at 100.
    const float share = static_cast<float>(FInfo.WorkCount) / static_cast<float>(FInfo.WorkCountMax) * 100.0F;
    return static_cast<int32_t>(std::min(share, 100.0F));
}

QString TDownloadRowFormat::Percent() const {
    // Only a negative total is unknown; a total of 0 goes on and reads "0%".
    if (FInfo.WorkCountMax < 0)
        return QStringLiteral("?");
    return QString::number(PercentValue()) + u'%';
}

QString TDownloadRowFormat::Received() const {
    return SizeOrUnknown(FInfo.WorkCount);
}

QString TDownloadRowFormat::Total() const {
    return SizeOrUnknown(FInfo.WorkCountMax);
}

double TDownloadRowFormat::ElapsedSeconds() const {
    return (FNowUTC - FInfo.StartTime) * SecondsPerDay;
}

QString TDownloadRowFormat::Speed() const {
    int64_t perSecond = 0;
    // This branch does not look at Status: such an entry shows its CEFSpeed in any state.
    if (FInfo.ItemType == TFileDownloaderThreadListItem::BACKGROUND_BROWSER) {
        perSecond = FInfo.CEFSpeed;
    } else {
        if (FInfo.Status != TFileDownloaderThreadListItem::DOWNLOADING)
            return QString();
        const double elapsed = ElapsedSeconds();
        // 3072 bytes in 2 seconds give 1536 a second. A clock at or before the start time leaves
        // the speed at 0 and avoids the division.
        if (FInfo.WorkCount > 0 && elapsed > 0)
            perSecond = static_cast<int64_t>(static_cast<double>(FInfo.WorkCount) / elapsed);
    }
    return SizeToStr(false, std::max<int64_t>(perSecond, 0)) + QStringLiteral("/s");
}

QString TDownloadRowFormat::RemainingTime() const {
    if (FInfo.WorkCount < 0 || FInfo.WorkCountMax < 0)
        return QStringLiteral("?");
    double seconds = 0;
    // Assumes the average rate so far goes on: 25 of 100 bytes after 10 seconds leave 10 * 75 / 25
    // = 30 seconds. An overrun would turn negative and becomes 0, as does a download with nothing
    // received yet.
    if (FInfo.WorkCount > 0 && FInfo.WorkCountMax > 0)
        seconds = std::max(0.0, ElapsedSeconds() * static_cast<double>(FInfo.WorkCountMax - FInfo.WorkCount) /
                                    static_cast<double>(FInfo.WorkCount));
    // The limit comes before the cast, as converting a double too large for 64 bits is undefined.
    // The field width of 2 is a minimum, so 360000 seconds read "100:00:00".
    const auto whole = static_cast<int64_t>(std::floor(std::min(seconds, MaxSeconds)));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QChar(u'0'))
        .arg(whole / 60 % 60, 2, 10, QChar(u'0'))
        .arg(whole % 60, 2, 10, QChar(u'0'));
}

QString TDownloadRowFormat::State() const {
    switch (FInfo.Status) {
    case TFileDownloaderThreadListItem::DOWNLOADING:
        // An entry can have the status DOWNLOADING while its Downloading flag is off; that is
        // shown as paused.
        return FInfo.Downloading ? RemainingTime() : UIText(TextPaused);
    case TFileDownloaderThreadListItem::WAITING:
        return UIText(TextWaiting);
    case TFileDownloaderThreadListItem::FINISHED:
        return UIText(TextFinished);
    case TFileDownloaderThreadListItem::FAILED:
        return UIText(TextError);
    case TFileDownloaderThreadListItem::CANCELLED:
        return UIText(TextCanceled);
    default:
        return QString();
    }
}
