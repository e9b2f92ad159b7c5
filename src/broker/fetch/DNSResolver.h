#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QString>

#include "platform/net/DNSClient.h"

class TEntitiesList;

// The DNS tab's look-up: asks one server about one domain for each record kind the page lists and
// writes the answers as an XHTML page of rows, every value escaped.
class TDNSResolver {
public:
    TDNSResolver();
    ~TDNSResolver();
    TDNSResolver(const TDNSResolver&) = delete;
    TDNSResolver& operator=(const TDNSResolver&) = delete;

    // Milliseconds each question may take; values below 1 take the client's default.
    void SetTimeout(int aMs) { FClient.SetTimeout(aMs); }
    // Writes the page into aDestStream (replacing what it held); an error page when no kind gave a
    // row. False, with aDestStream untouched, when aDomain or aServer is empty or the look-up was
    // aborted.
    [[nodiscard]] bool QueryDomain(const QString& aDomain, const QString& aServer, uint16_t aPort,
                                   QByteArray& aDestStream);
    // From any thread: ends the question in progress and the look-up.
    void Abort();

    // s seconds as "1 day 2 hour 3 min 4 sec" in the user's language, parts that are 0 left out;
    // empty for 0.
    [[nodiscard]] static QString SecondsToDurationText(uint32_t aSeconds);

private:
    plat::TDNSClient FClient;
    std::unique_ptr<TEntitiesList> FEntitiesList;
    std::atomic<bool> FAborted = false;
};
