#pragma once

#include <cstdint>
#include <mutex>

// The order of one column of the message list.
enum class THeaderOrder : uint8_t { None = 0, Up = 1, Down = 2 };

// The sort order of the message list, as clicks on its two header sections change it: the first
// section runs through subject ascending, subject descending, sender (or recipients) ascending,
// sender descending and back to the subject; the date section toggles the date between ascending
// and descending. At most one column is ordered after a click. The stores read the order packed
// (Param). Any thread reads and writes.
class TMessageSortOrder {
public:
    enum class TSection : uint8_t { SubjectAndSender, Date };

    void Click(TSection aSection);

    [[nodiscard]] THeaderOrder Subject() const;
    // Of the sender or the recipients, whichever the list shows.
    [[nodiscard]] THeaderOrder Sender() const;
    [[nodiscard]] THeaderOrder Date() const;
    void SetDate(THeaderOrder aValue);
    [[nodiscard]] bool ShowFrom() const;
    // The second line shows the sender, else the recipients; the packed order follows at once.
    void SetShowFrom(bool aValue);

    // Two bits a column, 1 ascending and 2 descending: subject in bits 7-6, sender in 5-4 (only
    // while the sender shows), recipients in 3-2 (only while they show), date in 1-0.
    [[nodiscard]] uint8_t Param() const;

private:
    mutable std::mutex FLock;
    THeaderOrder FSubject = THeaderOrder::None;
    THeaderOrder FSender = THeaderOrder::None;
    THeaderOrder FDate = THeaderOrder::None;
    bool FShowFrom = true;
};
