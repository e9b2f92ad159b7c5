#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include <QString>

#include <gst/audio/audio-info.h>

#include "core/BaseThread.h"
#include "media/player/WaveFormat.h"
#include "platform/base/WinTypes.h"

class IMediaPlayerLink;
class TEventThread;

// The playback thread: owns the GStreamer pipeline of the media being played, takes the player's
// requests as thread messages and answers with window messages (MediaPlayerMessages.h). Audio on
// its way to the sink passes a tap that converts it to 16-bit PCM, applies the balance and hands
// every buffer to the player. Positions are media times in 100 ns units, polled every 60 ms.
class TMultiMediaPlayerThread : public TBaseThread {
public:
    static constexpr int32_t E_FAIL = static_cast<int32_t>(0x80004005);

    explicit TMultiMediaPlayerThread(IMediaPlayerLink* aPlayer);
    ~TMultiMediaPlayerThread() override;

    // Sinks as gst-launch descriptions, e.g. "fakesink sync=true"; empty: the desktop's own. Set
    // before Start.
    void SetSinks(const QString& aAudioSink, const QString& aVideoSink);

    [[nodiscard]] bool CopyPosition(int64_t& aCurrPos) const;
    [[nodiscard]] bool CopyPositions(int64_t& aCurrPos, int64_t& aStopPos) const;
    int32_t ErrorCode() const;
    // What went wrong last, as GStreamer said it; empty when nothing did.
    QString ErrorText() const;
    int32_t AudioVolumen() const { return FVolume; }
    int32_t AudioBalance() const { return FBalance; }
    bool Loaded() const { return FLoaded; }
    bool HasAudio() const { return FHasAudio; }
    bool RemoteSource() const { return FRemoteSource; }
    bool CanSeekAbsolute() const { return FCanSeekAbsolute; }
    int32_t WControlUsed() const { return FWControlUsed; }
    QString MediaSource() const;
    TWavInfo WavInfo() const;
    // 0 stopped, 1 paused, 2 running.
    int FilterState() const;

    // The tap's probe, on a streaming thread: balances the buffer and hands it to the player.
    void OnTapBuffer(GstPad* aPad, GstPadProbeInfo* aInfo);
    // On a streaming thread: the video sink asks where to draw; false when the player has no window.
    bool PrepareWindowHandle(GstMessage* aMessage);

protected:
    void Execute() override;

private:
    void HandleMessage(const plat::MSG& aMsg);
    void Answer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void RecordError(int32_t aCode, const QString& aText);
    void ClearError();

    [[nodiscard]] bool OpenSource(const QString& aPath);
    void ReleasePipeline();
    [[nodiscard]] bool WaitForState(int aState);
    [[nodiscard]] bool Run();
    [[nodiscard]] bool SetPosition(int64_t aTarget);
    // True when either value changed (or always when aAlwaysStore).
    // aWithLength false keeps the length known, which a stream seldom changes.
    bool ReadPositions(bool aAlwaysStore, bool aWithLength = true);
    // The position the pipeline's clock gives from the last one read while playing; true when it
    // changed. False, with nothing changed, when the pipeline does not play or no position was read
    // while it did: the caller then reads it.
    [[nodiscard]] bool FollowClock(bool& aChanged);
    // True while the pipeline is playing with no state change pending.
    [[nodiscard]] bool Playing() const;
    // The pipeline clock's time in nanoseconds; false without a clock.
    [[nodiscard]] bool ClockTime(GstClockTime& aTime) const;
    // On the streaming thread, before the first buffer of a format.
    void AnnounceAudioFormat(const GstAudioInfo& aInfo);
    // Forwards what the pipeline reported; true when it reported an error.
    bool DrainBus();
    // Records the first error on the bus, waiting at most aWait for one; false when there is none.
    bool TakeError(GstClockTime aWait = 0);
    void Measure();
    void ApplyVolume(int32_t aVolume);
    // Redraws the last video frame into the player's window, at its current size.
    void ExposeVideo();

    IMediaPlayerLink* FPlayer;
    QString FAudioSinkDesc;
    QString FVideoSinkDesc;
    std::unique_ptr<TEventThread> FTimer;
    uint8_t FTicks = 0;

    // Written only by the thread, under the lock; other threads read it under the lock.
    mutable std::mutex FPipelineLock;
    GstElement* FPipeline = nullptr;
    // Touched only by the streaming thread while a pipeline exists.
    GstAudioInfo FAnnouncedInfo;

    mutable std::mutex FPositionsLock;
    int64_t FCurrentPosition = 0;
    int64_t FStopPosition = 0;
    // The position read last while playing and the clock's time then; touched only by the thread.
    struct TClockedPosition {
        int64_t Position = 0;
        GstClockTime Clock = 0;
        bool Valid = false;
    } FClocked;
    mutable std::mutex FErrorLock;
    int32_t FErrorCode = 0;
    QString FErrorText;
    mutable std::mutex FInfoLock;
    TWavInfo FWavInfo;
    QString FMediaSource;

    std::atomic<int32_t> FVolume {0};
    std::atomic<int32_t> FBalance {0};
    std::atomic<bool> FTapEnabled {true};
    std::atomic<bool> FLoaded {false};
    std::atomic<bool> FHasAudio {false};
    std::atomic<bool> FRemoteSource {false};
    std::atomic<bool> FCanSeekAbsolute {false};
    std::atomic<int32_t> FWControlUsed {0};
};
