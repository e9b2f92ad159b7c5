/*
 * Plays one media source at a time through a GStreamer playbin, driven by messages posted to this
 * thread and answered by messages to the player's window. A play request opens the source, waits
 * for it to preroll and then runs it, while a 60 ms timer keeps the shared positions current.
 * GStreamer's own threads enter through the bus sync handler and the audio tap, which applies the
 * balance and hands PCM to the player. Positions, error, source information and the pipeline
 * pointer each have their own lock, because other threads read them.
 */
#include "media/player/MultiMediaPlayerThread.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <gst/audio/audio.h>
#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <QFileInfo>
#include <QUrl>

#include "core/EventThread.h"
#include "core/MailValueHelpers.h"
#include "media/player/MediaPlayerLink.h"
#include "media/player/MediaPlayerLog.h"
#include "media/player/MediaPlayerMessages.h"
#include "media/player/MediaVolume.h"
#include "media/player/PlayListItem.h"
#include "media/player/Playlist.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

namespace {

constexpr int TimerIntervalMs = 60;
constexpr int SlowReportTicks = 8; // 480 ms
constexpr GstClockTime StateWaitStep = 100 * GST_MSECOND;
constexpr int StateWaitSteps = 300; // gives up on a source that has not prerolled in 30 s
constexpr GstClockTime LateErrorWait = 2 * GST_SECOND;

// Guarded by a once flag, so that several player threads can start at the same time and GStreamer
// is still initialised a single time.
void InitGStreamer() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// An existing file wins over a URI reading of the same text. The file path is made absolute and
// percent-encoded, so a space becomes %20; a URI is passed on as given. An empty result means
// neither matched.
QString UriOf(const QString& aPath, bool& aRemote) {
    aRemote = false;
    if (QFileInfo::exists(aPath))
        return QUrl::fromLocalFile(QFileInfo(aPath).absoluteFilePath()).toString(QUrl::FullyEncoded);
    if (IsValidURI(aPath)) {
        aRemote = true;
        return aPath;
    }
    return {};
}

GstElement* SinkOf(const QString& aDescription) {
    if (aDescription.isEmpty())
        return nullptr;
    GError* error = nullptr;
    // TRUE gives the bin ghost pads for its unlinked pads, which lets a chain of several elements
    // stand in for a single sink.
    GstElement* sink = gst_parse_bin_from_description(aDescription.toUtf8().constData(), TRUE, &error);
    if (error)
        g_error_free(error);
    return sink;
}

// The speaker mask of GStreamer's channel positions, bit i as in the wave format's mask.
uint32_t ChannelMaskOf(const GstAudioInfo& aInfo) {
    // Front left and front right give bits 0 and 1, so a mask of 3. A position that is not in the
    // table adds no bit.
    uint32_t mask = 0;
    for (int i = 0; i < GST_AUDIO_INFO_CHANNELS(&aInfo) && i < 64; ++i) {
        const GstAudioChannelPosition position = aInfo.position[i];
        // GStreamer numbers the first positions differently from the wave format's bits.
        static const std::pair<GstAudioChannelPosition, int> bits[] = {
            {GST_AUDIO_CHANNEL_POSITION_FRONT_LEFT, 0},
            {GST_AUDIO_CHANNEL_POSITION_FRONT_RIGHT, 1},
            {GST_AUDIO_CHANNEL_POSITION_FRONT_CENTER, 2},
            {GST_AUDIO_CHANNEL_POSITION_LFE1, 3},
            {GST_AUDIO_CHANNEL_POSITION_REAR_LEFT, 4},
            {GST_AUDIO_CHANNEL_POSITION_REAR_RIGHT, 5},
            {GST_AUDIO_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER, 6},
            {GST_AUDIO_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER, 7},
            {GST_AUDIO_CHANNEL_POSITION_REAR_CENTER, 8},
            {GST_AUDIO_CHANNEL_POSITION_SIDE_LEFT, 9},
            {GST_AUDIO_CHANNEL_POSITION_SIDE_RIGHT, 10},
            {GST_AUDIO_CHANNEL_POSITION_TOP_CENTER, 11},
            {GST_AUDIO_CHANNEL_POSITION_TOP_FRONT_LEFT, 12},
            {GST_AUDIO_CHANNEL_POSITION_TOP_FRONT_CENTER, 13},
            {GST_AUDIO_CHANNEL_POSITION_TOP_FRONT_RIGHT, 14},
            {GST_AUDIO_CHANNEL_POSITION_TOP_REAR_LEFT, 15},
            {GST_AUDIO_CHANNEL_POSITION_TOP_REAR_CENTER, 16},
            {GST_AUDIO_CHANNEL_POSITION_TOP_REAR_RIGHT, 17},
        };
        for (const auto& [pos, bit] : bits) {
            if (pos == position)
                mask |= 1u << bit;
        }
    }
    return mask;
}

bool IsLeftSpeaker(GstAudioChannelPosition aPosition) {
    switch (aPosition) {
    case GST_AUDIO_CHANNEL_POSITION_FRONT_LEFT:
    case GST_AUDIO_CHANNEL_POSITION_REAR_LEFT:
    case GST_AUDIO_CHANNEL_POSITION_SIDE_LEFT:
    case GST_AUDIO_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER:
    case GST_AUDIO_CHANNEL_POSITION_TOP_FRONT_LEFT:
    case GST_AUDIO_CHANNEL_POSITION_TOP_REAR_LEFT:
        return true;
    default:
        return false;
    }
}

bool IsRightSpeaker(GstAudioChannelPosition aPosition) {
    switch (aPosition) {
    case GST_AUDIO_CHANNEL_POSITION_FRONT_RIGHT:
    case GST_AUDIO_CHANNEL_POSITION_REAR_RIGHT:
    case GST_AUDIO_CHANNEL_POSITION_SIDE_RIGHT:
    case GST_AUDIO_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER:
    case GST_AUDIO_CHANNEL_POSITION_TOP_FRONT_RIGHT:
    case GST_AUDIO_CHANNEL_POSITION_TOP_REAR_RIGHT:
        return true;
    default:
        return false;
    }
}

GstPadProbeReturn TapProbe(GstPad* aPad, GstPadProbeInfo* aInfo, gpointer aSelf) {
    // GStreamer calls this from C code on a streaming thread, so no exception may leave it. The
    // buffer goes on to the sink even when the tap has failed.
    try {
        static_cast<TMultiMediaPlayerThread*>(aSelf)->OnTapBuffer(aPad, aInfo);
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
    return GST_PAD_PROBE_OK;
}

// Converts any audio to interleaved 16-bit PCM for the tap, at the stream's own rate and channels;
// every buffer leaving it passes OnTapBuffer.
GstElement* TapBin(TMultiMediaPlayerThread* aThread) {
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(
        "audioconvert ! capsfilter caps=audio/x-raw,format=S16LE,layout=interleaved ! identity name=tap",
        TRUE, &error);
    if (error) {
        g_error_free(error);
        return nullptr;
    }
    GstElement* tap = gst_bin_get_by_name(GST_BIN(bin), "tap");
    GstPad* pad = gst_element_get_static_pad(tap, "src");
    // The probe keeps a bare pointer to the thread object, so the pipeline has to be shut down
    // before that object goes away; ReleasePipeline sees to it.
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, TapProbe, aThread, nullptr);
    gst_object_unref(pad);
    gst_object_unref(tap);
    return bin;
}

// Runs on whichever thread posts the message, often a streaming thread, and so must not touch
// state that belongs to the player thread. Dropping a message makes the handler responsible for
// its reference; passing it leaves it on the bus for DrainBus.
GstBusSyncReply BusSync(GstBus* /*aBus*/, GstMessage* aMessage, gpointer aThread) {
    auto* thread = static_cast<TMultiMediaPlayerThread*>(aThread);
    // The sink waits for its window inside this call, so it is answered here and not queued.
    if (gst_is_video_overlay_prepare_window_handle_message(aMessage)) {
        try {
            if (thread->PrepareWindowHandle(aMessage)) {
                gst_message_unref(aMessage);
                return GST_BUS_DROP;
            }
        } catch (...) {
            plat::LogSwallowedError(lcMediaPlayer());
        }
        return GST_BUS_PASS;
    }
    // Wakes the thread; it drains the bus itself.
    static_cast<void>(plat::PostThreadMessage(thread->ThreadID(), mediamsg::GraphEvents, 0, 0));
    return GST_BUS_PASS;
}

} // namespace

TMultiMediaPlayerThread::TMultiMediaPlayerThread(IMediaPlayerLink* aPlayer) : FPlayer(aPlayer) {}

TMultiMediaPlayerThread::~TMultiMediaPlayerThread() {
    // Execute releases the pipeline as it ends; in that case this second call finds none and does
    // nothing.
    ReleasePipeline();
}

void TMultiMediaPlayerThread::SetSinks(const QString& aAudioSink, const QString& aVideoSink) {
    // The descriptions are read when a source is opened, so a change does not affect a pipeline
    // that is already built.
    FAudioSinkDesc = aAudioSink;
    FVideoSinkDesc = aVideoSink;
}

bool TMultiMediaPlayerThread::CopyPosition(int64_t& aCurrPos) const {
    const std::lock_guard lock(FPositionsLock);
    aCurrPos = FCurrentPosition;
    return true;
}

bool TMultiMediaPlayerThread::CopyPositions(int64_t& aCurrPos, int64_t& aStopPos) const {
    // Both values are copied under one lock, so they come from the same update. They count units
    // of 100 ns: 10,000,000 is one second.
    const std::lock_guard lock(FPositionsLock);
    aCurrPos = FCurrentPosition;
    aStopPos = FStopPosition;
    return true;
}

int32_t TMultiMediaPlayerThread::ErrorCode() const {
    const std::lock_guard lock(FErrorLock);
    return FErrorCode;
}

QString TMultiMediaPlayerThread::ErrorText() const {
    const std::lock_guard lock(FErrorLock);
    return FErrorText;
}

QString TMultiMediaPlayerThread::MediaSource() const {
    const std::lock_guard lock(FInfoLock);
    return FMediaSource;
}

TWavInfo TMultiMediaPlayerThread::WavInfo() const {
    const std::lock_guard lock(FInfoLock);
    return FWavInfo;
}

// Returns 2 for playing, 1 for paused and 0 for anything else, including no loaded source. It may
// be called from another thread and can block for up to 100 ms while a state change is under way.
int TMultiMediaPlayerThread::FilterState() const {
    GstElement* pipeline = nullptr;
    {
        // The thread may replace the pipeline meanwhile: this call keeps its own reference.
        const std::lock_guard lock(FPipelineLock);
        if (!FPipeline || !FLoaded)
            return 0;
        pipeline = GST_ELEMENT(gst_object_ref(FPipeline));
    }
    GstState state = GST_STATE_NULL;
    GstState pending = GST_STATE_NULL;
    const GstStateChangeReturn result = gst_element_get_state(pipeline, &state, &pending, 100 * GST_MSECOND);
    gst_object_unref(pipeline);
    if (result == GST_STATE_CHANGE_FAILURE)
        return 0;
    return state == GST_STATE_PLAYING ? 2 : state == GST_STATE_PAUSED ? 1 : 0;
}

void TMultiMediaPlayerThread::RecordError(int32_t aCode, const QString& aText) {
    // Codes of 0 and above are not errors and are ignored. An empty text leaves the earlier one in
    // place, so a general failure recorded later does not wipe out the reason GStreamer gave.
    if (Terminated() || aCode >= 0)
        return;
    const std::lock_guard lock(FErrorLock);
    FErrorCode = aCode;
    if (!aText.isEmpty())
        FErrorText = aText;
}

void TMultiMediaPlayerThread::ClearError() {
    const std::lock_guard lock(FErrorLock);
    FErrorCode = 0;
    FErrorText.clear();
}

void TMultiMediaPlayerThread::Answer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Nothing is posted once termination has begun, so a caller must not wait for an answer from a
    // thread it is ending.
    if (!Terminated())
        static_cast<void>(plat::PostMessage(FPlayer->PlayerHandle(), aMsg, aWParam, aLParam));
}

void TMultiMediaPlayerThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes the message queue exist before ThreadReady is announced; a request posted
        // to a thread without a queue would be lost.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        InitGStreamer();
        FTimer = std::make_unique<TEventThread>(TEventThread::TaskTicking);
        FTimer->SetInterval(TimerIntervalMs);
        FTimer->SetDstThreadID(ThreadID());
        FTimer->Start();
        Answer(mediamsg::ThreadReady, 0, 0);
        Answer(mediamsg::TimerRunning, 0, 0);
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated())
            HandleMessage(msg);
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
    try {
        // The teardown has its own try block, so it also runs when the loop above ended with an
        // exception. The timer thread is told to end, woken by WM_QUIT and waited for before its
        // object is destroyed, as it posts ticks to this thread.
        if (FTimer) {
            FTimer->Terminate();
            FTimer->StopTimer();
            static_cast<void>(plat::PostThreadMessage(FTimer->ThreadID(), plat::WM_QUIT, 0, 0));
            static_cast<void>(FTimer->WaitFor());
            FTimer.reset();
        }
        ReleasePipeline();
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
}

void TMultiMediaPlayerThread::HandleMessage(const plat::MSG& aMsg) {
    // Exceptions are caught per message, so one failed request does not end the message loop.
    try {
        // Anything but a tick may start, stop or move the playback: the clock no longer tells the
        // position until it is read again.
        if (aMsg.message != TEventThread::WM_EVENTTHREAD_TICK)
            FClocked.Valid = false;
        switch (aMsg.message) {
        case mediamsg::Play: {
            // The old error goes first: OpenSource tests for an empty error text to decide whether
            // it still needs to look for a reason.
            ClearError();
            bool played = false;
            const QString path = FPlayer->SelectedItemPath();
            if (!path.isEmpty() && OpenSource(path))
                played = Run();
            Answer(mediamsg::PlayDone, 0, played ? 1 : 0);
            break;
        }
        case mediamsg::Resume: {
            ClearError();
            // Continues the loaded source without opening it again and answers with PlayDone, just
            // as Play does. Without a loaded source the answer is 0.
            Answer(mediamsg::PlayDone, 0, FLoaded && Run() ? 1 : 0);
            break;
        }
        case mediamsg::Pause: {
            bool paused = false;
            if (FLoaded && FPipeline) {
                // A state change may complete asynchronously, so the wait is what lets PauseDone
                // mean that the pipeline has really paused.
                paused = gst_element_set_state(FPipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
                         WaitForState(GST_STATE_PAUSED);
                if (!paused)
                    RecordError(E_FAIL, QString());
            }
            Answer(mediamsg::PauseDone, 0, paused ? 1 : 0);
            break;
        }
        case mediamsg::Stop: {
            bool stopped = false;
            if (FLoaded && FPipeline) {
                // Stopping means pausing and going back to the start. The pipeline stays loaded,
                // so Resume can play it again without another preroll from scratch.
                stopped = gst_element_set_state(FPipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
                          WaitForState(GST_STATE_PAUSED) && SetPosition(0);
                ReadPositions(true);
                if (stopped)
                    FPlayer->SetWControlUsed(FWControlUsed);
            }
            // The request's wParam is handed back unchanged, so the sender can tell which stop was
            // answered.
            Answer(mediamsg::StopDone, aMsg.wParam, stopped ? 1 : 0);
            break;
        }
        case mediamsg::Seek: {
            bool moved = false;
            if (!Terminated() && FLoaded && !FRemoteSource && FCanSeekAbsolute) {
                int64_t stop = 0;
                {
                    // The length is copied out and the lock released before seeking, because
                    // ReadPositions takes the same lock afterwards.
                    const std::lock_guard lock(FPositionsLock);
                    stop = FStopPosition;
                }
                // wParam is a position in thousandths of the length: 250 in a 60 s file
                // (600,000,000 units) gives 150,000,000, which is 15 s.
                const auto target = static_cast<int64_t>(
                    std::llround(static_cast<double>(aMsg.wParam) / 1000.0 * static_cast<double>(stop)));
                moved = SetPosition(target) && ReadPositions(false);
            }
            Answer(mediamsg::SeekDone, 0, moved ? 1 : 0);
            break;
        }
        case mediamsg::SetVolume:
            ApplyVolume(static_cast<int32_t>(aMsg.lParam));
            break;
        case mediamsg::SetBalance:
            // Just stored here; the tap reads it for each buffer, so a change is heard from the
            // next buffer that passes the tap.
            FBalance = std::clamp(static_cast<int32_t>(aMsg.lParam), -10000, 10000);
            break;
        case mediamsg::VideoResized:
        case mediamsg::VideoRepaint:
            ExposeVideo();
            break;
        case mediamsg::MeasureNext:
            Measure();
            break;
        case mediamsg::GraphEvents:
            DrainBus();
            break;
        case TEventThread::WM_EVENTTHREAD_TICK:
            if (FLoaded) {
                // Ticks drain the bus as well, so messages are picked up even if the wake-up
                // posted by BusSync did not get through.
                static_cast<void>(DrainBus());
                ++FTicks;
                // The length with the slow report, and the position read then; between the
                // reports the position follows the clock, as a query walks the whole pipeline.
                const bool slow = FTicks >= SlowReportTicks;
                bool changed = false;
                // On a slow tick the clock is skipped, and the real position read then becomes the
                // new starting point, which corrects any drift. When FollowClock declines, the
                // position is queried at once instead of waiting for the slow tick.
                if (slow || !FollowClock(changed))
                    changed = ReadPositions(false, slow);
                // FWControlUsed is 0 for a source without video, so the frequent tick is sent for
                // sound alone; SlowPosition is sent for both kinds.
                if (changed && FWControlUsed == 0)
                    Answer(mediamsg::AudioTick, 0, 0);
                if (FTicks >= SlowReportTicks) {
                    if (changed)
                        Answer(mediamsg::SlowPosition, 0, 0);
                    FTicks = 0;
                }
            }
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
}

void TMultiMediaPlayerThread::ReleasePipeline() {
    // Cleared first, so that from here on FilterState and the message handlers treat the source as
    // gone.
    FLoaded = false;
    if (FPipeline)
        gst_element_set_state(FPipeline, GST_STATE_NULL); // the streaming threads stop here
    if (FPipeline) {
        if (GstBus* bus = gst_element_get_bus(FPipeline)) {
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
        }
        // The pointer is cleared under the lock before the reference is dropped. FilterState takes
        // its own reference under the same lock, so it either gets a live pipeline or sees null.
        GstElement* pipeline = FPipeline;
        {
            const std::lock_guard lock(FPipelineLock);
            FPipeline = nullptr;
        }
        gst_object_unref(pipeline);
    }
}

// Waits in steps of 100 ms rather than in one long call, so termination and bus errors are noticed
// between steps. Returns false on an error, on termination or when the steps run out.
bool TMultiMediaPlayerThread::WaitForState(int aState) {
    for (int step = 0; step < StateWaitSteps && !Terminated(); ++step) {
        // A demuxer that gives up may leave the state change pending: its error ends the wait.
        if (DrainBus())
            return false;
        GstState state = GST_STATE_NULL;
        GstState pending = GST_STATE_NULL;
        const GstStateChangeReturn result = gst_element_get_state(FPipeline, &state, &pending, StateWaitStep);
        if (result == GST_STATE_CHANGE_FAILURE) {
            DrainBus();
            return false;
        }
        // A live source reports NO_PREROLL when paused, because it delivers no data until it
        // plays; that counts as having reached PAUSED but not PLAYING.
        if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL)
            return state == aState || (result == GST_STATE_CHANGE_NO_PREROLL && aState == GST_STATE_PAUSED);
    }
    RecordError(E_FAIL, QStringLiteral("The media did not start in time."));
    return false;
}

// Replaces the current source and leaves the new one prerolled and paused. On failure the pipeline
// is released and the error recorded, and the caller reports it through PlayDone.
bool TMultiMediaPlayerThread::OpenSource(const QString& aPath) {
    FRemoteSource = false;
    if (FPipeline && FLoaded) {
        gst_element_set_state(FPipeline, GST_STATE_READY);
        Answer(mediamsg::PreviousStopped, 0, 0);
    }
    // This comes before the fields below are reset, since OnTapBuffer uses FTapEnabled and
    // FAnnouncedInfo on a streaming thread that has to be stopped first.
    ReleasePipeline();
    {
        const std::lock_guard lock(FPositionsLock);
        FCurrentPosition = 0;
        FStopPosition = 0;
    }
    {
        const std::lock_guard lock(FInfoLock);
        FWavInfo = TWavInfo {};
        FMediaSource.clear();
    }
    FCanSeekAbsolute = false;
    FHasAudio = false;
    FWControlUsed = 0;
    FTapEnabled = true;
    // Forgetting the announced format makes the first buffer of the new source announce its own,
    // even if it equals the previous one.
    gst_audio_info_init(&FAnnouncedInfo);

    bool remote = false;
    const QString uri = UriOf(aPath, remote);
    if (uri.isEmpty()) {
        RecordError(E_FAIL, QStringLiteral("No such file: %1").arg(aPath));
        return false;
    }
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        RecordError(E_FAIL, QStringLiteral("GStreamer's playbin is not installed."));
        return false;
    }
    // A new element has a floating reference; sinking it makes this object the owner, matched by
    // the unref in ReleasePipeline.
    gst_object_ref_sink(pipeline);
    {
        const std::lock_guard lock(FPipelineLock);
        FPipeline = pipeline;
    }
    g_object_set(FPipeline, "uri", uri.toUtf8().constData(), nullptr);
    if (GstElement* audioSink = SinkOf(FAudioSinkDesc))
        g_object_set(FPipeline, "audio-sink", audioSink, nullptr);
    if (GstElement* videoSink = SinkOf(FVideoSinkDesc))
        g_object_set(FPipeline, "video-sink", videoSink, nullptr);
    if (GstElement* tap = TapBin(this))
        g_object_set(FPipeline, "audio-filter", tap, nullptr);
    // A new playbin starts with its own volume, so the stored one is applied again for each
    // source.
    ApplyVolume(FVolume);
    // The handler must be in place before the state change below, because a video sink may ask for
    // its window while it prerolls.
    if (GstBus* bus = gst_element_get_bus(FPipeline)) {
        gst_bus_set_sync_handler(bus, BusSync, this, nullptr);
        gst_object_unref(bus);
    }

    if (gst_element_set_state(FPipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
        !WaitForState(GST_STATE_PAUSED)) {
        DrainBus();
        // The element that gave up may post its reason just after the state change has failed.
        if (ErrorText().isEmpty())
            static_cast<void>(TakeError(LateErrorWait));
        // A text already recorded is kept by passing an empty one; the general message is used
        // when no element gave a reason.
        RecordError(E_FAIL,
                    ErrorText().isEmpty() ? QStringLiteral("The media could not be opened.") : QString());
        ReleasePipeline();
        return false;
    }

    gint audioStreams = 0;
    gint videoStreams = 0;
    g_object_get(FPipeline, "n-audio", &audioStreams, "n-video", &videoStreams, nullptr);
    FHasAudio = audioStreams > 0;
    if (videoStreams > 0) {
        const TUseRenderer renderer = FPlayer->Renderer();
        // Every setting shows the video; the stored 4 is kept but draws like the others.
        FWControlUsed = renderer == TUseRenderer::UseVMR7Renderer   ? 1
                        : renderer == TUseRenderer::UseVMR9Renderer ? 2
                                                                    : 3;
        // No audio is captured while video plays.
        FTapEnabled = false;
        // During preroll the tap was still enabled and may have announced an audio format, so the
        // player is given an empty one in its place.
        FPlayer->UpdateWavInfo(TWavInfo {}, TWavInfoExt {});
    }
    // If the query fails, FCanSeekAbsolute stays false and Seek requests are answered with 0.
    GstQuery* seeking = gst_query_new_seeking(GST_FORMAT_TIME);
    if (gst_element_query(FPipeline, seeking)) {
        gboolean seekable = FALSE;
        gst_query_parse_seeking(seeking, nullptr, &seekable, nullptr, nullptr);
        FCanSeekAbsolute = seekable;
    }
    gst_query_unref(seeking);
    ReadPositions(true);
    FRemoteSource = remote;
    {
        const std::lock_guard lock(FInfoLock);
        FMediaSource = remote ? aPath : QFileInfo(aPath).fileName();
    }
    // Set last, when the fields that depend on the source are filled in. Until then ticks are
    // ignored, and DrainBus records errors without posting EC_ERRORABORT, so a failed open is
    // reported just once, by PlayDone.
    FLoaded = true;
    return true;
}

bool TMultiMediaPlayerThread::Run() {
    if (!FPipeline)
        return false;
    if (gst_element_set_state(FPipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        !WaitForState(GST_STATE_PLAYING)) {
        DrainBus();
        RecordError(E_FAIL, QString());
        return false;
    }
    // The player learns which video mode is in use only after PLAYING is reached, so a failed
    // start does not change it.
    FPlayer->SetWControlUsed(FWControlUsed);
    return true;
}

bool TMultiMediaPlayerThread::SetPosition(int64_t aTarget) {
    if (!FPipeline || !FLoaded)
        return false;
    // FLUSH discards data already queued, so the jump takes effect at once; ACCURATE asks for the
    // exact position instead of a nearby keyframe. Multiplying by 100 turns the player's units
    // into nanoseconds, and a negative target becomes 0.
    const bool done = gst_element_seek_simple(
        FPipeline, GST_FORMAT_TIME, static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
        std::max<int64_t>(aTarget, 0) * 100);
    if (!done) {
        RecordError(E_FAIL, QStringLiteral("The media cannot seek."));
        return false;
    }
    // A flushing seek prerolls again; the new position is known once it has.
    GstState state = GST_STATE_NULL;
    gst_element_get_state(FPipeline, &state, nullptr, 5 * GST_SECOND);
    return true;
}

// Queries the pipeline and stores position and length; a value that cannot be read keeps its
// stored one. The length is queried if asked for or still unknown. Returns true if something
// changed or aAlwaysStore is set.
bool TMultiMediaPlayerThread::ReadPositions(bool aAlwaysStore, bool aWithLength) {
    if (!FPipeline)
        return false;
    gint64 position = 0;
    gint64 duration = 0;
    const bool havePosition = gst_element_query_position(FPipeline, GST_FORMAT_TIME, &position);
    bool lengthKnown = false;
    {
        const std::lock_guard lock(FPositionsLock);
        lengthKnown = FStopPosition > 0;
    }
    const bool haveDuration =
        (aWithLength || !lengthKnown) && gst_element_query_duration(FPipeline, GST_FORMAT_TIME, &duration);
    FClocked.Valid = false;
    // The clock reading is paired with the position just queried, giving FollowClock its starting
    // point. It is valid only in steady playback, since the clock also runs on while the media is
    // paused.
    if (havePosition && Playing())
        FClocked.Valid = ClockTime(FClocked.Clock);
    FClocked.Position = position / 100;
    const std::lock_guard lock(FPositionsLock);
    const int64_t current = havePosition ? position / 100 : FCurrentPosition;
    // A length of 0 or less counts as unknown and does not replace one found earlier.
    const int64_t stop = haveDuration && duration > 0 ? duration / 100 : FStopPosition;
    const bool changed = current != FCurrentPosition || stop != FStopPosition;
    if (changed || aAlwaysStore) {
        FCurrentPosition = current;
        FStopPosition = stop;
    }
    return changed || aAlwaysStore;
}

bool TMultiMediaPlayerThread::FollowClock(bool& aChanged) {
    // placeholder
    GstClockTime now = 0;
    // A stream from the network may stall while the clock runs on: its position is always read.
    if (!FPipeline || FRemoteSource || !FClocked.Valid || !Playing() || !ClockTime(now) ||
        now < FClocked.Clock)
        return false;
    // From 10 s (100,000,000 units), a clock that has moved on by 60 ms (60,000,000 ns) adds
    // 600,000 units and gives 100,600,000. A known length caps the result, so the position does
    // not run past the end.
    int64_t current = FClocked.Position + static_cast<int64_t>((now - FClocked.Clock) / 100);
    const std::lock_guard lock(FPositionsLock);
    if (FStopPosition > 0)
        current = std::min(current, FStopPosition);
    aChanged = current != FCurrentPosition;
    FCurrentPosition = current;
    return true;
}

bool TMultiMediaPlayerThread::Playing() const {
    // State and pending state are read under the object lock so that they belong together. A
    // pending change means playback is about to stop or has not settled, and that does not count
    // as playing.
    GST_OBJECT_LOCK(FPipeline);
    const bool playing =
        GST_STATE(FPipeline) == GST_STATE_PLAYING && GST_STATE_PENDING(FPipeline) == GST_STATE_VOID_PENDING;
    GST_OBJECT_UNLOCK(FPipeline);
    return playing;
}

bool TMultiMediaPlayerThread::ClockTime(GstClockTime& aTime) const {
    // The element hands out a reference of its own, released below; there may be no clock yet, and
    // then there is no time to return.
    GstClock* clock = gst_element_get_clock(FPipeline);
    if (clock == nullptr)
        return false;
    aTime = gst_clock_get_time(clock);
    gst_object_unref(clock);
    return aTime != GST_CLOCK_TIME_NONE;
}

void TMultiMediaPlayerThread::AnnounceAudioFormat(const GstAudioInfo& aInfo) {
    TWavInfo wav;
    TWavInfoExt ext;
    const int channels = GST_AUDIO_INFO_CHANNELS(&aInfo);
    wav.wFormatTag = channels > 2 ? WAVE_FORMAT_EXTENSIBLE : WAVE_FORMAT_PCM;
    wav.nChannels = static_cast<uint16_t>(channels);
    wav.nSamplesPerSec = static_cast<uint32_t>(GST_AUDIO_INFO_RATE(&aInfo));
    wav.wBitsPerSample = static_cast<uint16_t>(GST_AUDIO_INFO_WIDTH(&aInfo));
    wav.nBlockAlign = static_cast<uint16_t>(GST_AUDIO_INFO_BPF(&aInfo));
    // Stereo at 44,100 Hz with 16 bits has 4 bytes per frame, so 176,400 bytes per second.
    wav.nAvgBytesPerSec = wav.nSamplesPerSec * wav.nBlockAlign;
    if (wav.wFormatTag == WAVE_FORMAT_EXTENSIBLE) {
        // The size of the extra fields that follow the basic format: 2 bytes of valid bits, 4 of
        // channel mask and 16 of subformat.
        wav.cbSize = 22;
        ext.Format = wav;
        ext.wValidBitsPerSample = wav.wBitsPerSample;
        ext.dwChannelMask = ChannelMaskOf(aInfo);
        ext.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    }
    {
        const std::lock_guard lock(FInfoLock);
        FWavInfo = wav;
    }
    FPlayer->UpdateWavInfo(wav, ext);
}

// Runs on a streaming thread for every buffer leaving the tap. The balance is applied even when
// capture is off, as with video; the format and the samples go to the player only when it is on.
void TMultiMediaPlayerThread::OnTapBuffer(GstPad* aPad, GstPadProbeInfo* aInfo) {
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(aInfo);
    if (!buffer)
        return;
    GstCaps* caps = gst_pad_get_current_caps(aPad);
    GstAudioInfo info;
    const bool parsed = caps && gst_audio_info_from_caps(&info, caps);
    if (caps)
        gst_caps_unref(caps);
    if (!parsed || GST_AUDIO_INFO_FORMAT(&info) != GST_AUDIO_FORMAT_S16LE)
        return;
    // The player learns a stream's format before its first buffer, so that no buffer is read
    // with the format of the stream before.
    if (FTapEnabled && !gst_audio_info_is_equal(&info, &FAnnouncedInfo)) {
        FAnnouncedInfo = info;
        AnnounceAudioFormat(info);
    }
    const int32_t balance = FBalance;
    if (balance != 0) {
        // The buffer may be shared with other elements, so it is copied if needed before samples
        // change. The call gives up the old reference, so the probe must be handed the new pointer
        // or the sink would use a buffer that is no longer its own.
        buffer = gst_buffer_make_writable(buffer);
        GST_PAD_PROBE_INFO_DATA(aInfo) = buffer;
        double left = 1.0;
        double right = 1.0;
        mediavolume::BalanceGains(balance, left, right);
        GstMapInfo map;
        if (gst_buffer_map(buffer, &map, GST_MAP_READWRITE)) {
            const int channels = GST_AUDIO_INFO_CHANNELS(&info);
            auto* samples = reinterpret_cast<int16_t*>(map.data);
            const size_t count = map.size / sizeof(int16_t);
            for (size_t i = 0; i < count; ++i) {
                // Samples are interleaved, so the remainder gives the channel: in stereo, sample 5
                // belongs to channel 1, the right one.
                const GstAudioChannelPosition position = info.position[i % static_cast<size_t>(channels)];
                const double gain = IsLeftSpeaker(position) ? left : IsRightSpeaker(position) ? right : 1.0;
                // Gains are at most 1.0, so the product stays within 16 bits.
                if (gain != 1.0)
                    samples[i] = static_cast<int16_t>(samples[i] * gain);
            }
            gst_buffer_unmap(buffer, &map);
        }
    }
    if (!FTapEnabled)
        return;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
        return;
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const double seconds = GST_CLOCK_TIME_IS_VALID(pts) ? static_cast<double>(pts) / GST_SECOND : 0.0;
    // The player sees the samples with the balance already applied. The mapped memory is valid
    // only until the unmap below, so it has to be used or copied within this call.
    FPlayer->BufferCB(seconds, map.data, static_cast<int64_t>(map.size));
    gst_buffer_unmap(buffer, &map);
}

// Empties the bus without blocking and returns true if an error was among the messages, which is
// how WaitForState notices a failed source. Several wake-ups may be queued for one message; the
// later ones simply find the bus empty.
bool TMultiMediaPlayerThread::DrainBus() {
    if (!FPipeline)
        return false;
    GstBus* bus = gst_element_get_bus(FPipeline);
    if (!bus)
        return false;
    bool failed = false;
    while (GstMessage* message = gst_bus_pop(bus)) {
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            Answer(mediamsg::GraphEvent, mediamsg::EC_COMPLETE, 0);
            break;
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            RecordError(E_FAIL, error ? QString::fromUtf8(error->message) : QString());
            if (error)
                g_error_free(error);
            failed = true;
            // Before a source is loaded the failure is returned to the opening code instead, which
            // ends in PlayDone with 0.
            if (FLoaded)
                Answer(mediamsg::GraphEvent, mediamsg::EC_ERRORABORT, E_FAIL);
            break;
        }
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
    return failed;
}

bool TMultiMediaPlayerThread::TakeError(GstClockTime aWait) {
    GstBus* bus = gst_element_get_bus(FPipeline);
    if (!bus)
        return false;
    // Waits up to aWait for an error and throws away other messages on the way, which suits a
    // pipeline that is about to be released.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, aWait, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!message)
        return false;
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    RecordError(E_FAIL, error ? QString::fromUtf8(error->message) : QString());
    if (error)
        g_error_free(error);
    gst_message_unref(message);
    return true;
}

// Finds the length of one playlist item with a second, silent playbin, so the current playback is
// left alone. An empty list gets no answer; otherwise one of two answers is posted, carrying the
// playlist and index packed together so that the player can match it to the item.
void TMultiMediaPlayerThread::Measure() {
    TPlayListItem item;
    int32_t index = 0;
    uint8_t playlistID = 0;
    if (!FPlayer->CopyFirstPlaylistItem(item, index, playlistID))
        return;
    const uintptr_t wParam = TPlaylist::PackLengthAnswer(playlistID, index);
    int64_t seconds = -1;
    if (QFileInfo(item.FilePath).isFile()) {
        GstElement* probe = gst_element_factory_make("playbin", nullptr);
        if (probe) {
            gst_object_ref_sink(probe);
            const QString uri =
                QUrl::fromLocalFile(QFileInfo(item.FilePath).absoluteFilePath()).toString(QUrl::FullyEncoded);
            g_object_set(probe, "uri", uri.toUtf8().constData(), "audio-sink",
                         gst_element_factory_make("fakesink", nullptr), "video-sink",
                         gst_element_factory_make("fakesink", nullptr), nullptr);
            gint64 duration = 0;
            // The preroll may take up to 10 s, and this thread handles no other message meanwhile.
            // A timeout or a live source counts as not measured.
            if (gst_element_set_state(probe, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
                gst_element_get_state(probe, nullptr, nullptr, 10 * GST_SECOND) == GST_STATE_CHANGE_SUCCESS &&
                gst_element_query_duration(probe, GST_FORMAT_TIME, &duration) && duration >= 0)
                seconds = duration / GST_SECOND;
            // An element must be back in the NULL state before its last reference is dropped.
            gst_element_set_state(probe, GST_STATE_NULL);
            gst_object_unref(probe);
        }
    }
    if (seconds >= 0)
        Answer(mediamsg::ItemMeasured, wParam, static_cast<plat::LPARAM>(seconds));
    else
        Answer(mediamsg::ItemNotMeasured, wParam, 0);
}

void TMultiMediaPlayerThread::ApplyVolume(int32_t aVolume) {
    // The value is kept even when no pipeline exists, so a volume set before playback takes effect
    // when a source is opened.
    FVolume = std::clamp(aVolume, mediavolume::Silence, 0);
    if (FPipeline)
        g_object_set(FPipeline, "volume", mediavolume::VolumeToGain(FVolume), nullptr);
}

bool TMultiMediaPlayerThread::PrepareWindowHandle(GstMessage* aMessage) {
    const uintptr_t window = FPlayer->VideoWindowHandle();
    // Called from BusSync while the sink waits. Returning false leaves the message on the bus and
    // the sink without a window from the player.
    if (window == 0 || !GST_IS_VIDEO_OVERLAY(GST_MESSAGE_SRC(aMessage)))
        return false;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(aMessage)), window);
    return true;
}

void TMultiMediaPlayerThread::ExposeVideo() {
    if (!FPipeline || !FLoaded || FWControlUsed == 0)
        return;
    // Asks the sink to draw its current frame again, needed after a resize or repaint while
    // paused, when no new frame arrives. The lookup returns a reference, hence the unref.
    if (GstElement* overlay = gst_bin_get_by_interface(GST_BIN(FPipeline), GST_TYPE_VIDEO_OVERLAY)) {
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay));
        gst_object_unref(overlay);
    }
}
