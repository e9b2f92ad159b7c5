#include "broker/FetchWorkerThread.h"

#include <algorithm>
#include <array>

bool TFetchWorkerThread::HandlesScheme(int32_t aScheme) {
    // cid, data, dns, file, ftp, http, https, imap, nntp, pop, smtp, sntp, whois.
    static constexpr std::array<int32_t, 13> Handled {14, 19, 22, 28, 31, 39, 40, 46, 75, 79, 95, 98, 120};
    return std::ranges::find(Handled, aScheme) != Handled.end();
}

bool TFetchWorkerThread::IsMailScheme(int32_t aScheme) {
    return aScheme == SchemeIMAP || aScheme == SchemePOP || aScheme == SchemeSMTP;
}
