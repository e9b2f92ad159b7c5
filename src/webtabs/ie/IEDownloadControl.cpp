/*
 * Turns one set of switches into two independent forms: the download-control word, which covers
 * all ten, and the engine settings, which use five of them.
 */
#include "webtabs/ie/IEDownloadControl.h"

uint32_t TIEDownloadControl::Value() const {
    // Images, videos and sounds have bits that allow, so they are set when the switch is on.
    // ActiveX, scripts, Java and frames have bits that forbid, hence the negated tests.
    uint32_t value = 0;
    if (DownloadImages)
        value |= DLCTL_DLIMAGES;
    if (DownloadVideos)
        value |= DLCTL_VIDEOS;
    if (DownloadBgSounds)
        value |= DLCTL_BGSOUNDS;
    if (!DownloadActiveX)
        value |= DLCTL_NO_DLACTIVEXCTLS;
    if (!ExecuteActiveX)
        value |= DLCTL_NO_RUNACTIVEXCTLS;
    if (!ExecuteScripts)
        value |= DLCTL_NO_SCRIPTS;
    if (!ExecuteJava)
        value |= DLCTL_NO_JAVA;
    // Refusing frames takes two bits, 0x1000 and 0x80000.
    if (!DownloadFrames)
        value |= DLCTL_NO_FRAMEDOWNLOAD | DLCTL_NOFRAMES;
    if (DownloadOnly)
        value |= DLCTL_DOWNLOADONLY;
    if (ForceOffline)
        value |= DLCTL_FORCEOFFLINE;
    return value;
}

// Value() of this set is 0x10081F80: no allowing bit, every forbidding one, plus download only and
// offline.
TIEDownloadControl TIEDownloadControl::Shutdown() {
    return {.DownloadImages = false,
            .DownloadVideos = false,
            .DownloadBgSounds = false,
            .DownloadActiveX = false,
            .ExecuteActiveX = false,
            .ExecuteScripts = false,
            .ExecuteJava = false,
            .DownloadFrames = false,
            .DownloadOnly = true,
            .ForceOffline = true};
}

TIEEngineSettings TIEEngineSettings::From(const TIEDownloadControl& aControl) {
    return {.AutoLoadImages = aControl.DownloadImages,
            .JavascriptEnabled = aControl.ExecuteScripts,
            .BlockMedia = !aControl.DownloadVideos,
            .BlockFrames = !aControl.DownloadFrames,
            .BlockNetwork = aControl.ForceOffline};
}
