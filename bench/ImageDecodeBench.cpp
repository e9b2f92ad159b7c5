/*
 * Builds its test pictures in memory and times four benchmarks over them. The two JPEG benchmarks
 * decode the same cached bytes, so main can divide one time by the other. The two animation
 * benchmarks run for a fixed wall time instead and report through counters: the CPU time used per
 * second and the number of threads seen halfway through. Anything costly, such as encoding the
 * JPEG or loading the images, happens before the timed loops begin.
 */
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "BenchSupport.h"
#include "engine/document/DocumentAnimations.h"
#include "core/images/ImageDecoder.h"
#include "resources/ImageResourceElement.h"

// Two measurements of the engine's images. Decoding a 20-megapixel JPEG through the engine's
// decoder (detection, caps, frame classification) against Qt's own reader on the same bytes, with
// the time ratio printed. And 100 animated GIFs on one page: the CPU time and thread count of the
// document's one animation timer stepping them, against one timer thread per image as a reference
// that moves a frame index the way a thread per image would.

namespace {

// The picture is drawn and encoded on the first call and kept for the life of the process. Both
// JPEG benchmarks call this before their loops, so the encoding is never timed and both decode
// identical bytes.
const QByteArray& Jpeg20MP() {
    static const QByteArray bytes = [] {
        // 5472 by 3648 is 19,961,856 pixels, the 20 megapixels of the reports.
        QImage picture(5472, 3648, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, picture.width(), picture.height());
        gradient.setColorAt(0, Qt::darkBlue);
        gradient.setColorAt(0.5, Qt::yellow);
        gradient.setColorAt(1, Qt::darkRed);
        painter.fillRect(picture.rect(), gradient);
        // Multiplying by large primes and taking the remainder scatters the ellipses without a
        // random source, so each run encodes the same picture. For i = 1 the centre is (7919 %
        // 5472, 104729 % 3648) = (2447, 2585).
        for (int i = 0; i < 400; ++i)
            painter.drawEllipse(QPoint((i * 7919) % picture.width(), (i * 104729) % picture.height()), 90,
                                60);
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        writer.write(picture);
        return jpeg;
    }();
    return bytes;
}

void BM_EngineDecodeJpeg(benchmark::State& aState) {
    const QByteArray& bytes = Jpeg20MP();
    for (auto _ : aState) {
        // Made anew in each iteration, so allocating and freeing the decoded frames is part of the
        // time, as it is for the QImage on Qt's side.
        TDecodedImage image;
        if (!DecodeImage(bytes, TImageFileType::JPEG, {}, image))
            aState.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.Frames.data());
    }
    aState.counters["megapixels"] = 5472.0 * 3648.0 / 1e6;
}
BENCHMARK(BM_EngineDecodeJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QtReaderJpeg(benchmark::State& aState) {
    const QByteArray& bytes = Jpeg20MP();
    for (auto _ : aState) {
        QBuffer buffer;
        // QByteArray shares its data, so this adds no copy of the JPEG to the timed work.
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        // Zero lifts Qt's allocation limit; the decoded picture takes about 80 MB at four bytes a
        // pixel.
        reader.setAllocationLimit(0);
        QImage image;
        if (!reader.read(&image))
            aState.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QtReaderJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

// A minimal animation: three 2 by 2 frames of 50 ms each (Qt writes no GIF, so the bytes are
// written out here).
QByteArray AnimatedGif() {
    static const QByteArray bytes = [] {
        // The lengths are passed explicitly because the data holds zero bytes; taken as a plain C
        // string it would end at the first of them.
        QByteArray gif("GIF89a\x02\0\x02\0\x80\0\0\xff\0\0\0\0\xff", 19);
        for (int frame = 0; frame < 3; ++frame) {
            gif += QByteArray("\x21\xf9\x04\x04\x05\0\0\0", 8);
            gif += QByteArray("\x2c\0\0\0\0\x02\0\x02\0\0\x02\x02\x84\x51\0", 15);
        }
        gif += ';';
        return gif;
    }();
    return bytes;
}

// Reads the count the Linux kernel reports for this process. "Threads:" is eight characters long,
// hence substr(8), and std::stoi skips the blank space before the number. The result is -1 if the
// file has no such line.
int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

// This clock adds up the CPU time of all the process's threads, so work done on timer threads
// counts while sleeping costs nothing. 1 s and 500,000,000 ns give 1500.0.
double ProcessCpuMs() {
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr int ImageCount = 100;
constexpr auto RunFor = std::chrono::seconds(2);

void BM_OneAnimationTimerPerDocument(benchmark::State& aState) {
    std::vector<std::unique_ptr<TImageResourceElement>> images;
    // Declared after the images, so it is destroyed before the elements whose raw pointers it was
    // given.
    TDocumentAnimations animations;
    for (int i = 0; i < ImageCount; ++i) {
        auto image = std::make_unique<TImageResourceElement>(static_cast<uint32_t>(i + 1), false);
        static_cast<void>(image->LoadFromStream(AnimatedGif()));
        image->ProcessElementNoInc();
        image->StartAnimating();
        animations.Watch(image.get(), TImageResourceElement::NowMs());
        images.push_back(std::move(image));
    }
    int threads = 0;
    int64_t changes = 0;
    for (auto _ : aState) {
        const double cpu = ProcessCpuMs();
        const auto end = std::chrono::steady_clock::now() + RunFor;
        // The document's timer thread: one wake-up per tick for all images.
        std::thread timer([&] {
            while (std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(TDocumentAnimations::TickMs));
                // Adds up how many entries each tick returns. Only the timer thread writes the sum
                // while it runs, and it is read after the join, so it needs no atomic.
                changes += static_cast<int64_t>(animations.Tick(TImageResourceElement::NowMs()).size());
            }
        });
        // The threads are counted at half time, while the timer is surely still running.
        std::this_thread::sleep_for(RunFor / 2);
        threads = ThreadCount();
        timer.join();
        // Taken after the join, so the timer's whole work is included. The divisor is RunFor in
        // seconds and must change with it: 30 ms over the 2 s gives 15 ms per second.
        aState.counters["cpu_ms_per_s"] = (ProcessCpuMs() - cpu) / 2.0;
    }
    aState.counters["threads"] = threads;
    aState.counters["frame_changes"] = static_cast<double>(changes);
}
// One iteration already lasts the full two seconds. Real time is used because the benchmark's own
// thread mostly sleeps.
BENCHMARK(BM_OneAnimationTimerPerDocument)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ThreadPerImage(benchmark::State& aState) {
    // Sized once here, since atomics cannot be moved as a growing vector would require.
    std::vector<std::atomic<int32_t>> indexes(ImageCount);
    int threads = 0;
    for (auto _ : aState) {
        const double cpu = ProcessCpuMs();
        const auto end = std::chrono::steady_clock::now() + RunFor;
        std::vector<std::thread> timers;
        for (int i = 0; i < ImageCount; ++i)
            timers.emplace_back([&, i] {
                while (std::chrono::steady_clock::now() < end) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    // The load and the store are separate steps, which loses nothing because each
                    // index has a single writing thread. The values run 0, 1, 2, 0.
                    indexes[static_cast<std::size_t>(i)] = (indexes[static_cast<std::size_t>(i)] + 1) % 3;
                }
            });
        std::this_thread::sleep_for(RunFor / 2);
        threads = ThreadCount();
        for (std::thread& timer : timers)
            timer.join();
        aState.counters["cpu_ms_per_s"] = (ProcessCpuMs() - cpu) / 2.0;
    }
    aState.counters["threads"] = threads;
}
BENCHMARK(BM_ThreadPerImage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Compares wall times and prints only when both benchmarks gave one, so a run filtered to one
    // of them prints no ratio. 90 ms against 60 ms prints 1.50; above 1 the engine is the slower.
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_EngineDecodeJpeg", "BM_QtReaderJpeg"))
            std::printf("20-megapixel JPEG: the engine's decoder takes %.2f times Qt's reader\n",
                        times->first / times->second);
    });
}
