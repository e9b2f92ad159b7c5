/*
 * Runs the player and sampler threads against a fake player and generated media files. A test
 * selects a playlist entry, posts a command to the player thread and waits until the matching
 * answer reaches the fake player. Tapped audio takes another road: BufferCB stores it in the tap
 * and wakes the sampler thread, which converts it and puts frames back for the test to read. Both
 * threads are given a pointer to the one fake player, so they are stopped before its tap and
 * answers are reset.
 */
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "media/player/AudioTap.h"
#include "media/player/MediaPlayerLink.h"
#include "media/player/MediaPlayerMessages.h"
#include "media/player/MediaVolume.h"
#include "media/player/MultiMediaPlayerThread.h"
#include "media/player/MultiMediaSamplerThread.h"
#include "media/player/Playlist.h"
#include "media/player/PlaylistReader.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

struct TAnswer {
    plat::UINT Msg;
    plat::WPARAM WParam;
    plat::LPARAM LParam;
};

// The player's side as the threads see it: a playlist, the audio tap, and every answer posted.
class TFakePlayer : public IMediaPlayerLink {
public:
    TFakePlayer()
        : FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              Answers.push_back({aMsg, aWParam, aLParam});
              return plat::LRESULT(0);
          }) {}

    plat::HWND PlayerHandle() const override { return FReceiver.Handle(); }
    QString SelectedItemPath() override { return Playlist.SelectedItemPath(); }
    bool CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex, uint8_t& aPlaylistID) override {
        return Playlist.CopyFirstPlaylistItem(aDstItem, aIndex, aPlaylistID);
    }
    TUseRenderer Renderer() override { return RendererSetting; }
    void SetWControlUsed(int32_t aValue) override { WControlUsed = aValue; }
    void UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) override {
        Tap.UpdateWavInfo(aWavInfo, aWavInfoExt);
    }
    void BufferCB(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen) override {
        // The sampler is woken just for a buffer that the tap accepted, and not at all while no
        // sampler is set. A failed post is ignored; the buffer is then in the tap all the same.
        if (Tap.AddAudioBuffer(aBuffer, aBufferLen, aSampleTime) && Sampler)
            static_cast<void>(plat::PostThreadMessage(Sampler->ThreadID(), mediamsg::BufferQueued, 0, 0));
    }
    bool CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo, double& aSampleTime,
                           TWavInfoExt& aWavInfoExt) override {
        return Tap.CopySamplerBuffer(aBuffer, aWavInfo, aSampleTime, aWavInfoExt);
    }
    bool CopyFromSamples(std::vector<TAudioSample>& aSamples) override {
        return Tap.CopyFromSamples(aSamples);
    }

    // Gives the oldest answer of this kind, as a pointer into Answers that the next change of the
    // vector can make invalid.
    const TAnswer* Find(plat::UINT aMsg) const {
        const auto it =
            std::find_if(Answers.begin(), Answers.end(), [aMsg](const TAnswer& a) { return a.Msg == aMsg; });
        return it == Answers.end() ? nullptr : &*it;
    }
    // Waits for the answer and takes it out, so that the next one can be waited for.
    std::optional<TAnswer> Take(plat::UINT aMsg, int aLimitMs = 30000) {
        if (!SpinUntil([&] { return Find(aMsg) != nullptr; }, aLimitMs))
            return std::nullopt;
        const auto it =
            std::find_if(Answers.begin(), Answers.end(), [aMsg](const TAnswer& a) { return a.Msg == aMsg; });
        const TAnswer answer = *it;
        Answers.erase(it);
        return answer;
    }

    TPlaylist Playlist;
    TAudioTap Tap;
    TUseRenderer RendererSetting = TUseRenderer::UseAvailableRenderer;
    std::atomic<int32_t> WControlUsed {-1};
    std::vector<TAnswer> Answers;
    // Not owned: the fixture sets it before the sampler starts and clears it before the sampler is
    // destroyed.
    TMultiMediaSamplerThread* Sampler = nullptr;

private:
    // Declared last, so it is built after Answers and destroyed before it; its callback writes
    // there.
    plat::TMessageReceiver FReceiver;
};

// Generated media: 3 s of a 440 Hz sine at 44.1 kHz in every container the player must read.
class MediaFiles {
public:
    static MediaFiles& Get() {
        // The files are made once, on the first call, and shared by the tests of this process.
        static MediaFiles files;
        return files;
    }
    QString Path(const char* aName) const { return FDir.filePath(QString::fromLatin1(aName)); }
    QString Folder() const { return FDir.path(); }
    QString Error;

private:
    MediaFiles() {
        // Set before the first launch, since child processes inherit the environment; the plugin
        // registry then lives in the temporary folder.
        qputenv("GST_REGISTRY", FDir.filePath(QStringLiteral("registry.bin")).toUtf8());
        // 30 buffers of 4410 samples are 132300 samples, 3 s at 44100 a second.
        const QString sine =
            QStringLiteral("audiotestsrc wave=sine freq=440 num-buffers=30 samplesperbuffer=4410");
        const QString s16 = QStringLiteral("audio/x-raw,format=S16LE,rate=44100,channels=2");
        // The other sources last 3 s as well: 90 video frames at 30 a second, and 30 * 4800
        // samples at 48000 for the surround file.
        const QStringList pipelines = {
            sine + QStringLiteral(" ! ") + s16 + QStringLiteral(" ! wavenc ! filesink location=") +
                Path("stereo.wav"),
            sine + QStringLiteral(" ! ") + s16 + QStringLiteral(" ! flacenc ! filesink location=") +
                Path("stereo.flac"),
            sine + QStringLiteral(" ! ") + s16 +
                QStringLiteral(" ! audioconvert ! vorbisenc quality=0.3 ! oggmux ! filesink location=") +
                Path("stereo.ogg"),
            QStringLiteral("webmmux name=m ! filesink location=") + Path("clip.webm") +
                QStringLiteral(" videotestsrc num-buffers=90 pattern=ball ! video/x-raw,width=320,height=240,"
                               "framerate=30/1 ! vp8enc deadline=1 ! queue ! m. ") +
                sine + QStringLiteral(" ! ") + s16 +
                QStringLiteral(" ! audioconvert ! vorbisenc ! queue ! m."),
            QStringLiteral(
                "audiotestsrc num-buffers=30 samplesperbuffer=4800 ! "
                "audio/x-raw,format=S16LE,rate=48000,channels=6,channel-mask=(bitmask)0x3f ! wavenc ! "
                "filesink location=") +
                Path("surround51.wav"),
        };
        for (const QString& pipeline : pipelines) {
            QProcess launch;
            launch.start(QStringLiteral("gst-launch-1.0"),
                         QStringList {QStringLiteral("-q")} + QProcess::splitCommand(pipeline));
            if (!launch.waitForFinished(120000) || launch.exitCode() != 0) {
                // The first failure ends the work and keeps the command and its error output, so
                // SetUp can show the cause in each test.
                Error = QStringLiteral("gst-launch-1.0 failed: ") + pipeline + QStringLiteral("\n") +
                        QString::fromUtf8(launch.readAllStandardError());
                return;
            }
        }
        // The first megabyte of the WebM file: a container cut in the middle.
        QFile clip(Path("clip.webm"));
        QFile cut(Path("cut.webm"));
        if (clip.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly))
            cut.write(clip.read(1000));
        QFile text(Path("notmedia.ogg"));
        if (text.open(QIODevice::WriteOnly))
            text.write("This is no media file at all, only text.\n");
    }
    QTemporaryDir FDir;
};

class MultiMediaPlayerThreadTest : public testing::Test {
protected:
    // The first test pays for generating the files. A failure here skips the test body, but
    // TearDown still runs, so StopThreads must cope with threads that were never made.
    void SetUp() override {
        ASSERT_TRUE(MediaFiles::Get().Error.isEmpty()) << MediaFiles::Get().Error.toStdString();
    }
    void TearDown() override { StopThreads(); }

    // Clocked sinks play in real time, as the desktop's do; unclocked ones race through the media
    // (and may then end before the pipeline reports that it runs, so that no end is ever reported).
    void StartThreads(bool aClocked) {
        const QString sink =
            aClocked ? QStringLiteral("fakesink sync=true") : QStringLiteral("fakesink sync=false");
        // The sampler comes first because BufferCB posts to it once the player thread delivers
        // audio. Each thread is given work after it has reported ready.
        Sampler = std::make_unique<TMultiMediaSamplerThread>(&Player);
        Player.Sampler = Sampler.get();
        Sampler->Start();
        ASSERT_TRUE(Player.Take(mediamsg::SamplerReady));
        Thread = std::make_unique<TMultiMediaPlayerThread>(&Player);
        // The sinks are chosen before the thread starts; fake ones need neither a sound device nor
        // a display.
        Thread->SetSinks(sink, sink);
        Thread->Start();
        ASSERT_TRUE(Player.Take(mediamsg::ThreadReady));
    }
    void StopThreads() {
        // The player thread is ended and waited for first, as it feeds the sampler.
        for (plat::TThread* thread :
             {static_cast<plat::TThread*>(Thread.get()), static_cast<plat::TThread*>(Sampler.get())}) {
            if (!thread)
                continue;
            thread->Terminate();
            // Terminate alone may not wake a thread that waits for messages, so a quit message
            // follows it.
            static_cast<void>(plat::PostThreadMessage(thread->ThreadID(), plat::WM_QUIT, 0, 0));
            static_cast<void>(thread->WaitFor());
        }
        // Cleared before the sampler is destroyed, so that the pointer does not dangle.
        Player.Sampler = nullptr;
        Thread.reset();
        Sampler.reset();
    }
    // Clocked threads with an empty tap, so that no sample of an earlier playback is left.
    void Restart() {
        // Stopping comes first: a running thread could still add frames or answers after the
        // clearing.
        StopThreads();
        Player.Tap.ClearAudioData();
        Player.Answers.clear();
        StartThreads(true);
    }
    void Post(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0) {
        ASSERT_TRUE(plat::PostThreadMessage(Thread->ThreadID(), aMsg, aWParam, aLParam));
    }
    void Select(const QString& aPath) {
        Player.Playlist.ClearPlaylist();
        ASSERT_TRUE(Player.Playlist.AddPlaylistItem(aPath, aPath, 0));
        ASSERT_TRUE(Player.Playlist.SelectNext());
    }
    // Plays the selected entry and answers the play result.
    int64_t Play() {
        Post(mediamsg::Play);
        // 1 means playing, 0 that the file could not be opened, and -1 that no answer came within
        // 60 s.
        const auto done = Player.Take(mediamsg::PlayDone, 60000);
        return done ? done->LParam : -1;
    }

    TFakePlayer Player;
    std::unique_ptr<TMultiMediaSamplerThread> Sampler;
    std::unique_ptr<TMultiMediaPlayerThread> Thread;
};

constexpr int64_t ThreeSeconds = 30000000; // in 100 ns units

TEST_F(MultiMediaPlayerThreadTest, EveryContainerPlaysToItsEnd) {
    StartThreads(true);
    for (const char* name : {"stereo.wav", "stereo.flac", "stereo.ogg", "clip.webm"}) {
        SCOPED_TRACE(name);
        Select(MediaFiles::Get().Path(name));
        ASSERT_EQ(Play(), 1) << Thread->ErrorText().toStdString();
        EXPECT_EQ(Thread->MediaSource(), QString::fromLatin1(name));
        EXPECT_FALSE(Thread->RemoteSource());
        int64_t current = 0;
        int64_t stop = 0;
        ASSERT_TRUE(Thread->CopyPositions(current, stop));
        // The stop position is the length in 100 ns units and may be off by 1 percent, which is
        // 300000 units or 30 ms.
        EXPECT_NEAR(static_cast<double>(stop), static_cast<double>(ThreeSeconds), 0.01 * ThreeSeconds);
        std::optional<TAnswer> event;
        // Other graph events may come first and are taken out and skipped. If none arrives within
        // 60 s, event is empty and the loop ends, which the ASSERT then reports.
        do
            event = Player.Take(mediamsg::GraphEvent, 60000);
        while (event && event->WParam != mediamsg::EC_COMPLETE);
        ASSERT_TRUE(event);
        EXPECT_EQ(Thread->ErrorCode(), 0);
        // Video uses a renderer and takes no audio; audio-only media do neither.
        EXPECT_EQ(Player.WControlUsed, QByteArray(name).endsWith(".webm") ? 3 : 0);
    }
}

TEST_F(MultiMediaPlayerThreadTest, BrokenFilesFailToOpenWithAReason) {
    StartThreads(false);
    // The first is 1000 bytes of a WebM file, the second plain text under an Ogg name, and the
    // third does not exist. Each has to give a Play answer of 0 with a code and a text, and leave
    // nothing loaded.
    for (const char* name : {"cut.webm", "notmedia.ogg", "missing.wav"}) {
        SCOPED_TRACE(name);
        Select(MediaFiles::Get().Path(name));
        EXPECT_EQ(Play(), 0);
        EXPECT_NE(Thread->ErrorCode(), 0);
        EXPECT_FALSE(Thread->ErrorText().isEmpty());
        EXPECT_FALSE(Thread->Loaded());
    }
    // A good file afterwards clears the error.
    Select(MediaFiles::Get().Path("stereo.wav"));
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(Thread->ErrorCode(), 0);
}

TEST_F(MultiMediaPlayerThreadTest, SeekToTheMiddleLandsWithinOneFrame) {
    StartThreads(true);
    Select(MediaFiles::Get().Path("stereo.wav"));
    ASSERT_EQ(Play(), 1);
    ASSERT_TRUE(Thread->CanSeekAbsolute());
    // Paused, the position stays where a seek puts it, so it can be compared with the target.
    Post(mediamsg::Pause);
    ASSERT_EQ(Player.Take(mediamsg::PauseDone)->LParam, 1);
    EXPECT_EQ(Thread->FilterState(), 1);
    // The seek position is given in thousandths of the length: 250 of 30000000 units is 7500000.
    // The tolerance, 10000000 / 44100, is one audio frame or about 227 units.
    for (plat::WPARAM thousandths : {500u, 250u, 999u}) {
        SCOPED_TRACE(thousandths);
        Post(mediamsg::Seek, thousandths);
        ASSERT_EQ(Player.Take(mediamsg::SeekDone)->LParam, 1);
        int64_t current = 0;
        int64_t stop = 0;
        ASSERT_TRUE(Thread->CopyPositions(current, stop));
        const double target = static_cast<double>(thousandths) / 1000.0 * static_cast<double>(stop);
        EXPECT_NEAR(static_cast<double>(current), target, 10000000.0 / 44100.0);
    }
    // Seeking to where it already is moves nothing.
    Post(mediamsg::Seek, 999);
    EXPECT_EQ(Player.Take(mediamsg::SeekDone)->LParam, 0);
    // The number sent with Stop comes back in the answer, so a sender can tell its own stop from
    // another.
    Post(mediamsg::Stop, 0x55);
    const auto stopped = Player.Take(mediamsg::StopDone);
    EXPECT_EQ(stopped->WParam, 0x55u);
    EXPECT_EQ(stopped->LParam, 1);
    int64_t current = -1;
    ASSERT_TRUE(Thread->CopyPosition(current));
    EXPECT_EQ(current, 0);
}

// Between the slow reports the position follows the pipeline's clock: through a pause and a resume
// it goes on from where it was, never back by more than a few milliseconds, never past the end.
TEST_F(MultiMediaPlayerThreadTest, ThePositionOfEachTickFollowsThePlaybackToItsEnd) {
    StartThreads(true);
    Select(MediaFiles::Get().Path("stereo.wav"));
    ASSERT_EQ(Play(), 1);
    int64_t stop = 0;
    int64_t last = 0;
    int ticks = 0;
    const auto checkTick = [&] {
        int64_t current = 0;
        ASSERT_TRUE(Thread->CopyPositions(current, stop));
        // 200000 units are 20 ms. last holds the farthest position so far, so small steps back
        // cannot add up unnoticed.
        EXPECT_GE(current, last - 200000) << ticks;
        EXPECT_LE(current, stop) << ticks;
        last = std::max(last, current);
        ++ticks;
    };
    // The count is tested first, so no ninth tick is taken out. A tick that fails to come within
    // 30 s ends the loop, and the ASSERT reports it.
    while (ticks < 8 && Player.Take(mediamsg::AudioTick))
        checkTick();
    ASSERT_EQ(ticks, 8);
    Post(mediamsg::Pause);
    ASSERT_EQ(Player.Take(mediamsg::PauseDone)->LParam, 1);
    int64_t paused = 0;
    ASSERT_TRUE(Thread->CopyPosition(paused));
    EXPECT_GE(paused, last - 200000);
    EXPECT_LT(paused, stop);
    // Ticks from before the pause must not count as ticks of the resumed playback. The clearing
    // comes before Resume is posted, or it could remove the answer.
    Player.Answers.clear();
    Post(mediamsg::Resume);
    ASSERT_EQ(Player.Take(mediamsg::PlayDone)->LParam, 1);
    last = paused;
    // Runs until any graph event is there, or until no tick comes for 30 s. More than 16 in all
    // means at least 9 ticks after the resume.
    while (!Player.Find(mediamsg::GraphEvent) && Player.Take(mediamsg::AudioTick))
        checkTick();
    EXPECT_GT(ticks, 16);
    EXPECT_GT(last, stop / 2);
}

TEST_F(MultiMediaPlayerThreadTest, StopAndSeekWithNothingLoadedAnswerFailure) {
    StartThreads(false);
    Post(mediamsg::Stop, 7);
    const auto stopped = Player.Take(mediamsg::StopDone);
    EXPECT_EQ(stopped->WParam, 7u);
    EXPECT_EQ(stopped->LParam, 0);
    Post(mediamsg::Seek, 500);
    EXPECT_EQ(Player.Take(mediamsg::SeekDone)->LParam, 0);
    Post(mediamsg::Pause);
    EXPECT_EQ(Player.Take(mediamsg::PauseDone)->LParam, 0);
}

TEST(MediaVolumeTest, SliderPositionsAndDecibels) {
    // The volumes are hundredths of a decibel and fit 10 * log10(percent / 100) in whole decibels:
    // 50 percent is -3.01 dB, so -300, and 99 percent is -0.04 dB, so 0. Percentages of 0 or less
    // give the floor of -10000, those over 100 give 0.
    const std::pair<int32_t, int32_t> toVolume[] = {{-5, -10000}, {0, -10000}, {1, -2000}, {10, -1000},
                                                    {50, -300},   {99, 0},     {100, 0},   {150, 0}};
    for (const auto& [percent, volume] : toVolume)
        EXPECT_EQ(mediavolume::PercentToVolume(percent), volume) << percent;
    const std::pair<int32_t, int32_t> toPercent[] = {
        {0, 100}, {-300, 50}, {-1000, 10}, {-2000, 1}, {-10000, 0}};
    for (const auto& [volume, percent] : toPercent)
        EXPECT_EQ(mediavolume::VolumeToPercent(volume), percent) << volume;
    // The floor is exact silence, not the 0.00001 that the decibel formula would give; -600 is -6
    // dB, and 10 to the power of -6 / 20 is 0.501.
    EXPECT_EQ(mediavolume::VolumeToGain(-10000), 0.0);
    EXPECT_DOUBLE_EQ(mediavolume::VolumeToGain(0), 1.0);
    EXPECT_NEAR(mediavolume::VolumeToGain(-600), 0.501, 0.001);
}

TEST_F(MultiMediaPlayerThreadTest, VolumeAndBalanceFollowTheTable) {
    struct TCase {
        int32_t Volume;
        int32_t Balance;
        int32_t ReadVolume;
        double LeftGain; // of the tapped audio, against the unbalanced sine
        double RightGain;
    };
    // Volume is limited to the range from -10000 to 0, so -20000 reads back as -10000 and 500 as
    // 0. A positive balance lowers the left channel and a negative one the right, in hundredths of
    // a decibel: 600 leaves 10 to the power of -6 / 20 = 0.501 on the left.
    const TCase cases[] = {
        {0, 0, 0, 1.0, 1.0},       {-2000, 10000, -2000, 0.0, 1.0}, {-20000, -10000, -10000, 1.0, 0.0},
        {500, 600, 0, 0.501, 1.0}, {-300, -600, -300, 1.0, 0.501},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Volume << " " << c.Balance);
        Restart();
        Select(MediaFiles::Get().Path("stereo.wav"));
        // Both settings are posted before this thread has opened anything, so they have to last
        // until the stream starts.
        Post(mediamsg::SetVolume, 0, c.Volume);
        Post(mediamsg::SetBalance, 0, c.Balance);
        ASSERT_EQ(Play(), 1);
        // 4410 frames are 0.1 s, 44 full waves of the sine, so the peak of each channel is among
        // them.
        ASSERT_TRUE(SpinUntil([&] { return Player.Tap.Samples().size() > 4410; }));
        EXPECT_EQ(Thread->AudioVolumen(), c.ReadVolume);
        // The sine's peak per channel, as a share of full scale around the middle.
        double left = 0;
        double right = 0;
        for (const TAudioSample& s : Player.Tap.Samples()) {
            left = std::max(left, std::abs(s.Channel(TAudioSample::FrontLeft) - 0.5));
            right = std::max(right, std::abs(s.Channel(TAudioSample::FrontRight) - 0.5));
        }
        const double peak = std::max(left, right);
        // This holds at a volume of -10000 too: the volume does not reach the tapped audio, while
        // the balance does.
        ASSERT_GT(peak, 0.1);
        EXPECT_NEAR(left / peak, c.LeftGain, 0.01);
        EXPECT_NEAR(right / peak, c.RightGain, 0.01);
    }
}

TEST_F(MultiMediaPlayerThreadTest, TheTapReportsTheFormatAndFeedsTheSampler) {
    struct TCase {
        const char* Name;
        uint16_t Tag;
        uint16_t Channels;
        uint32_t Rate;
        uint32_t Mask;
        int LastSpeaker;
    };
    // Plain stereo is described with the PCM tag and no mask; the six channels come with the
    // extensible tag and a mask that names the speakers.
    const TCase cases[] = {
        {"stereo.wav", 0x0001, 2, 44100, 0, TAudioSample::FrontRight},
        {"surround51.wav", 0xFFFE, 6, 48000, 0x3F, TAudioSample::BackRight},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Select(MediaFiles::Get().Path(c.Name));
        ASSERT_EQ(Play(), 1) << Thread->ErrorText().toStdString();
        const TWavInfo info = Player.Tap.WavInfo();
        EXPECT_EQ(info.wFormatTag, c.Tag);
        EXPECT_EQ(info.nChannels, c.Channels);
        EXPECT_EQ(info.wBitsPerSample, 16);
        EXPECT_EQ(info.nSamplesPerSec, c.Rate);
        EXPECT_EQ(info.nBlockAlign, c.Channels * 2);
        EXPECT_EQ(Player.Tap.WavInfoExt().dwChannelMask, c.Mask);
        ASSERT_TRUE(SpinUntil([&] { return Player.Tap.Samples().size() > 1000; }));
        // One copy is taken because the sampler thread may go on adding frames; the iterators
        // below must come from the same vector.
        const auto samples = Player.Tap.Samples();
        // The sine swings through the stream's last channel too.
        const auto [low, high] =
            std::minmax_element(samples.begin(), samples.end(), [&](const auto& a, const auto& b) {
                return a.Channel(c.LastSpeaker) < b.Channel(c.LastSpeaker);
            });
        // Silence lies near 0.5 and an unfilled speaker reads 0, so passing both bounds needs a
        // real wave on this speaker.
        EXPECT_LT(low->Channel(c.LastSpeaker), 0.4f);
        EXPECT_GT(high->Channel(c.LastSpeaker), 0.6f);
        const auto unsorted =
            std::is_sorted_until(samples.begin(), samples.end(), [](const auto& a, const auto& b) {
                return a.SampleTime() < b.SampleTime();
            });
        // unsorted is the first frame earlier than the one before it, or the end. The message
        // tests for the end before reading a time, and unsorted - 1 exists because the first frame
        // cannot break the order.
        EXPECT_EQ(unsorted, samples.end())
            << "frame " << unsorted - samples.begin() << " of " << samples.size() << " at "
            << (unsorted == samples.end() ? 0.0 : unsorted->SampleTime()) << " after "
            << (unsorted == samples.end() ? 0.0 : (unsorted - 1)->SampleTime());
        // Audio-only media tick the views while the position moves.
        EXPECT_TRUE(Player.Take(mediamsg::AudioTick));
    }
}

TEST_F(MultiMediaPlayerThreadTest, MeasuresEntriesOneAtATime) {
    StartThreads(false);
    Player.Playlist.ClearPlaylist();
    ASSERT_TRUE(
        Player.Playlist.AddPlaylistItem(MediaFiles::Get().Path("stereo.flac"), QStringLiteral("a"), 0));
    ASSERT_TRUE(
        Player.Playlist.AddPlaylistItem(MediaFiles::Get().Path("notmedia.ogg"), QStringLiteral("b"), 0));
    ASSERT_TRUE(
        Player.Playlist.AddPlaylistItem(QStringLiteral("http://127.0.0.1:9/x.ogg"), QStringLiteral("c"), 0));
    const uint8_t id = Player.Playlist.PlaylistID();
    // The sound file is measured, the text cannot be, and the web address is not measured either;
    // the answer for that last one is not applied to the playlist.
    const plat::UINT expected[] = {mediamsg::ItemMeasured, mediamsg::ItemNotMeasured,
                                   mediamsg::ItemNotMeasured};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Post(mediamsg::MeasureNext);
        ASSERT_TRUE(SpinUntil(
            [&] { return Player.Find(mediamsg::ItemMeasured) || Player.Find(mediamsg::ItemNotMeasured); }));
        const TAnswer answer =
            *(Player.Find(mediamsg::ItemMeasured) ? Player.Find(mediamsg::ItemMeasured)
                                                  : Player.Find(mediamsg::ItemNotMeasured));
        Player.Answers.clear();
        EXPECT_EQ(answer.Msg, expected[i]);
        EXPECT_EQ(answer.WParam, TPlaylist::PackLengthAnswer(id, i));
        EXPECT_EQ(Player.Playlist.ApplyLengthAnswer(answer.WParam, static_cast<int32_t>(answer.LParam)),
                  i < 2);
    }
    TPlayListItem item;
    ASSERT_TRUE(Player.Playlist.CopyPlaylistItem(0, item));
    EXPECT_EQ(item.FileLength, 3);
}

TEST_F(MultiMediaPlayerThreadTest, PlaylistFetchedOverLoopbackHTTPPlaysItsWebEntries) {
    QFile list(MediaFiles::Get().Path("radio.m3u"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    TPeerProcess peer;
    ASSERT_EQ(peer.Start(TestPath(MEDIA_FILE_PEER_SCRIPT), {MediaFiles::Get().Folder()}), QString());
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(peer.Port(QStringLiteral("http")));
    // The list is written after the peer has started, because its web entry contains the port the
    // peer was given.
    list.write((QStringLiteral("#EXTM3U\n") + MediaFiles::Get().Path("stereo.flac") +
                QStringLiteral("\nfile:///etc/hostname\n") + base + QStringLiteral("stereo.ogg\n"))
                   .toUtf8());
    list.close();

    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        network.get(QNetworkRequest(QUrl(base + QStringLiteral("radio.m3u")))));
    ASSERT_TRUE(SpinUntil([&] { return reply->isFinished(); }));
    ASSERT_EQ(reply->error(), QNetworkReply::NoError);
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    TPlaylist& playlist = Player.Playlist;
    ASSERT_TRUE(TPlaylistReader::LoadPlaylistFromText(
        playlist, TPlaylistReader::DecodePlaylistText(reply->readAll()), type, TPlaylistOrigin::Network));
    // Three entries were listed, but a list loaded with the network origin keeps no local files:
    // the plain path and the file address are dropped, and the web entry is left.
    ASSERT_EQ(playlist.PlaylistCount(), 1);
    ASSERT_TRUE(playlist.SelectNext());
    EXPECT_EQ(playlist.SelectedItemPath(), base + QStringLiteral("stereo.ogg"));

    StartThreads(true);
    ASSERT_EQ(Play(), 1) << Thread->ErrorText().toStdString();
    EXPECT_TRUE(Thread->RemoteSource());
    // A remote source is named by its full address, where a local one gives the bare file name.
    EXPECT_EQ(Thread->MediaSource(), base + QStringLiteral("stereo.ogg"));
    Post(mediamsg::Seek, 500);
    EXPECT_EQ(Player.Take(mediamsg::SeekDone)->LParam, 0); // network sources do not seek
    std::optional<TAnswer> event;
    do
        event = Player.Take(mediamsg::GraphEvent, 60000);
    while (event && event->WParam != mediamsg::EC_COMPLETE);
    EXPECT_TRUE(event);
}

} // namespace
