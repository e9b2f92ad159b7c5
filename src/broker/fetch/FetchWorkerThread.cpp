/*
 * Sorts scheme numbers for placing requests: those a fetch worker can take, and the mail ones
 * among them.
 */
#include "broker/fetch/FetchWorkerThread.h"

#include <algorithm>
#include <array>

#include "core/tables/NameTableNumbers.h"

bool TFetchWorkerThread::HandlesScheme(int32_t aScheme) {
    // The size must match the list: missing entries would be filled with zero, and scheme number 0
    // would count as handled.
    static constexpr std::array<int32_t, 13> Handled {
        SchemeNumber::Cid,  SchemeNumber::Data,  SchemeNumber::Dns,  SchemeNumber::File, SchemeNumber::Ftp,
        SchemeNumber::Http, SchemeNumber::Https, SchemeNumber::Imap, SchemeNumber::Nntp, SchemeNumber::Pop,
        SchemeNumber::Smtp, SchemeNumber::Sntp,  SchemeNumber::Whois};
    return std::ranges::find(Handled, aScheme) != Handled.end();
}

bool TFetchWorkerThread::IsMailScheme(int32_t aScheme) {
    return aScheme == SchemeNumber::Imap || aScheme == SchemeNumber::Pop || aScheme == SchemeNumber::Smtp;
}
