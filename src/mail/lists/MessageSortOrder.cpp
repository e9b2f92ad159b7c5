/*
 * Holds the list's sort order behind one lock, so a click is seen whole by other threads and Param
 * packs fields that belong together.
 */
#include "mail/lists/MessageSortOrder.h"

void TMessageSortOrder::Click(TSection aSection) {
    const std::lock_guard lock(FLock);
    // The new state starts from nothing and one field is filled, which is how a click clears the
    // other columns.
    THeaderOrder subject = THeaderOrder::None;
    THeaderOrder sender = THeaderOrder::None;
    THeaderOrder date = THeaderOrder::None;
    if (aSection == TSection::Date) {
        date = FDate == THeaderOrder::Up ? THeaderOrder::Down : THeaderOrder::Up;
    } else if (FSubject == THeaderOrder::Up) {
        subject = THeaderOrder::Down;
    } else if (FSubject == THeaderOrder::Down) {
        sender = THeaderOrder::Up;
    } else if (FSender == THeaderOrder::Up) {
        sender = THeaderOrder::Down;
    } else {
        subject = THeaderOrder::Up;
    }
    FSubject = subject;
    FSender = sender;
    FDate = date;
}

THeaderOrder TMessageSortOrder::Subject() const {
    const std::lock_guard lock(FLock);
    return FSubject;
}

THeaderOrder TMessageSortOrder::Sender() const {
    const std::lock_guard lock(FLock);
    return FSender;
}

THeaderOrder TMessageSortOrder::Date() const {
    const std::lock_guard lock(FLock);
    return FDate;
}

void TMessageSortOrder::SetDate(THeaderOrder aValue) {
    const std::lock_guard lock(FLock);
    FDate = aValue;
}

bool TMessageSortOrder::ShowFrom() const {
    const std::lock_guard lock(FLock);
    return FShowFrom;
}

void TMessageSortOrder::SetShowFrom(bool aValue) {
    const std::lock_guard lock(FLock);
    FShowFrom = aValue;
}

uint8_t TMessageSortOrder::Param() const {
    const std::lock_guard lock(FLock);
    const auto code = [](THeaderOrder aOrder) { return static_cast<uint8_t>(aOrder); };
    // Subject ascending packs to 64 and date descending to 2. Sender ascending gives 16 while the
    // sender shows and 4 while the recipients do, because FShowFrom moves the same field to
    // another pair of bits.
    return static_cast<uint8_t>(code(FSubject) << 6 | (FShowFrom ? code(FSender) << 4 : 0) |
                                (FShowFrom ? 0 : code(FSender) << 2) | code(FDate));
}
