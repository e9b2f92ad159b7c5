/*
 * Draws every random value from one std::mt19937, so the order of the draws is part of the result:
 * one pick or chance added, removed or moved changes the headers after it. Each header takes its
 * sender's name and address from a single sender number, and its subject either from the threads
 * begun so far or from new random words, which then join those threads. The standard does not fix
 * the output of its distributions, so another standard library can give other rows for the same
 * seed.
 */
#pragma once

// Message headers as a real mailbox or newsgroup has them, made from a fixed seed so that every run
// stores the same rows: senders who write often, threads whose replies share a subject, list tags,
// some non-ASCII text, dates spread over five years and most messages read.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/text/DateTime.h"

struct TSampleHeader {
    QString Subject;
    QString FromName;
    QString FromAddress;
    QString To;
    // UTC, whole seconds.
    TDateTime Date {0};
    bool Read {false};
};

// aCount must not be negative, since the reserve below casts it to size_t; 0 gives an empty
// vector.
inline std::vector<TSampleHeader> SampleHeaders(int aCount, uint32_t aSeed = 7) {
    static constexpr std::array<const char*, 40> firstNames = {
        "Anna",   "Ben",   "Carla",  "David", "Elena", "Frank", "Greta",  "Hugo",  "Irene", "Jonas",
        "Katrin", "Lukas", "Maria",  "Nils",  "Olga",  "Paul",  "Quinn",  "Rosa",  "Sven",  "Tanja",
        "Uwe",    "Vera",  "Walter", "Xenia", "Yusuf", "Zoe",   "Jürgen", "Agnès", "Björn", "Chloé",
        "Dmitri", "Emma",  "Felix",  "Hanna", "Ivan",  "Julia", "Karl",   "Lena",  "Marco", "Nora"};
    static constexpr std::array<const char*, 40> lastNames = {
        "Miller", "Schmidt",  "Meyer", "Weber",  "Wagner",  "Becker",  "Schulz", "Hoffmann",
        "Koch",   "Richter",  "Klein", "Wolf",   "Neumann", "Schwarz", "Braun",  "Zimmermann",
        "Krüger", "Hartmann", "Lange", "Werner", "Lehmann", "Köhler",  "Walter", "Maier",
        "Mayer",  "König",    "Huber", "Kaiser", "Fuchs",   "Peters",  "Lang",   "Scholz",
        "Dubois", "Rossi",    "Novak", "Smith",  "Jones",   "García",  "Nguyen", "Tanaka"};
    static constexpr std::array<const char*, 12> domains = {
        "example.org",     "example.net",   "mail.example.com", "corp.example",
        "uni-example.edu", "example.de",    "lists.example",    "shop.example",
        "example.fr",      "example.co.uk", "dev.example",      "news.example"};
    static constexpr std::array<const char*, 64> words = {
        "meeting",  "report",   "invoice",     "project", "update",   "review",   "draft",    "budget",
        "release",  "schedule", "agenda",      "minutes", "question", "answer",   "proposal", "contract",
        "travel",   "expenses", "server",      "outage",  "backup",   "patch",    "build",    "test",
        "customer", "order",    "delivery",    "payment", "reminder", "weekly",   "monthly",  "quarterly",
        "plan",     "team",     "lunch",       "holiday", "vacation", "office",   "network",  "security",
        "account",  "password", "access",      "request", "approval", "feedback", "design",   "draft",
        "bug",      "fix",      "Überweisung", "réunion", "Grüße",    "naïve",    "日本語",   "Angebot",
        "Rechnung", "Termin",   "status",      "summary", "notes",    "slides",   "video",    "call"};
    static constexpr std::array<const char*, 5> listTags = {"[dev] ", "[users] ", "[announce] ", "[ops] ",
                                                            "[board] "};

    std::mt19937 random(aSeed);
    // Gives an index from 0 to aSize - 1, both included. aSize must be at least 1: an unsigned 0
    // would wrap to the largest value.
    const auto pick = [&random](auto aSize) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, aSize - 1)(random));
    };
    const auto chance = [&random](int aPercent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < aPercent;
    };
    // Real senders follow a long tail: a few write most of the messages.
    const int senderCount = 900;
    std::geometric_distribution<int> senderRank(0.01);
    std::vector<QString> threads;
    std::vector<TSampleHeader> headers;
    headers.reserve(static_cast<size_t>(aCount));
    // 2020-01-01 and five years on.
    const TDateTime start = 43831.0;
    std::uniform_int_distribution<int64_t> second(0, int64_t {5} * 365 * 86400);
    for (int i = 0; i < aCount; ++i) {
        TSampleHeader h;
        // Low numbers come up most often. Ranks from 900 on fold back to the start, so 905 becomes
        // sender 5.
        const int sender = senderRank(random) % senderCount;
        const QString first = QString::fromUtf8(firstNames[static_cast<size_t>(sender) % firstNames.size()]);
        // Both name tables have 40 entries, so the added sender / 7 keeps a first name from
        // meeting the same last name each time: sender 0 is Anna Miller, while sender 40 takes
        // entry 40 / 7 + 40 = 45, which wraps to 5, and is Anna Becker.
        const QString last =
            QString::fromUtf8(lastNames[static_cast<size_t>(sender / 7 + sender) % lastNames.size()]);
        h.FromName = chance(5) ? QString() : first + u' ' + last;
        h.FromAddress = (first.left(1) + u'.' + last).toLower() + QString::number(sender % 13) + u'@' +
                        QString::fromLatin1(domains[static_cast<size_t>(sender) % domains.size()]);
        // The first header starts a thread, as there is none to reply to yet. Replies reach back
        // over the latest 200 threads at most: with 500 threads the index lies between 300 and
        // 499.
        if (!threads.empty() && chance(40)) {
            h.Subject = (chance(85) ? QStringLiteral("Re: ") : QStringLiteral("Fwd: ")) +
                        threads[threads.size() - 1 - pick(std::min<size_t>(threads.size(), 200))];
        } else {
            QString subject = chance(12) ? QString::fromLatin1(listTags[pick(listTags.size())]) : QString();
            const size_t length = 2 + pick(7);
            for (size_t w = 0; w < length; ++w) {
                QString word = QString::fromUtf8(words[pick(words.size())]);
                if (w == 0)
                    word[0] = word[0].toUpper();
                subject += (w == 0 ? QString() : QStringLiteral(" ")) + word;
            }
            if (chance(20))
                subject += QStringLiteral(" #") + QString::number(1000 + pick(9000));
            // Stored without a prefix, so a reply carries a single Re: or Fwd: however often its
            // thread is picked.
            threads.push_back(subject);
            h.Subject = subject;
        }
        h.To = chance(70) ? QStringLiteral("me@example.org")
                          : QStringLiteral("me@example.org, team@example.org, ") +
                                (QString::fromUtf8(firstNames[pick(firstNames.size())]).toLower() +
                                 QStringLiteral("@example.net"));
        // Seconds become a fraction of a day: 43200 gives 43831.5. The draw does not depend on i,
        // so the headers are not sorted by date and a reply may be older than the message that
        // began its thread.
        h.Date = start + static_cast<double>(second(random)) / 86400.0;
        h.Read = !chance(15);
        headers.push_back(std::move(h));
    }
    return headers;
}
