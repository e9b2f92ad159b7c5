#pragma once

#include <memory>

class TURLRequestClient;
class TURLRequestEvents;

// Where a tab gets the URL request client of its page resources: the program registers one source
// at start-up (TProfileURLRequestClientSource), tests their own or none. GUI thread.
class TURLRequestClientSource {
public:
    TURLRequestClientSource(const TURLRequestClientSource&) = delete;
    TURLRequestClientSource& operator=(const TURLRequestClientSource&) = delete;

    // A client that reports to aEvents, which must outlive it; a private tab's keeps no cookies.
    // Null when none can be made.
    [[nodiscard]] virtual std::unique_ptr<TURLRequestClient> CreateClient(TURLRequestEvents& aEvents,
                                                                          bool aPrivate) = 0;

    // The program's source, null for none; the owner clears it before the source goes.
    static void SetProgramSource(TURLRequestClientSource* aSource);
    [[nodiscard]] static TURLRequestClientSource* ProgramSource();
    // The program source's client; null without a source.
    [[nodiscard]] static std::unique_ptr<TURLRequestClient> CreateProgramClient(TURLRequestEvents& aEvents,
                                                                                bool aPrivate);

protected:
    TURLRequestClientSource() = default;
    // Callers only borrow the program's source.
    virtual ~TURLRequestClientSource() = default;
};
