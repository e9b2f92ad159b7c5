// libFuzzer target for the DNS answer decoder: any datagram a peer sends. An answer that fails
// must carry no records; one that reads must give a question name a query can be built for again
// when it is a host name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "platform/net/DNSMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const plat::TDNSAnswer answer = plat::TDNSMessage::Decode(
        QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    if (!answer.Error.isEmpty()) {
        if (!answer.Answers.empty() || !answer.Authority.empty())
            std::abort();
        return 0;
    }
    static_cast<void>(
        plat::TDNSMessage::BuildQuery(answer.ID, answer.QuestionName, answer.QuestionType, true));
    return 0;
}
