#pragma once

#include <memory>
#include <vector>

#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardDissector.h"

// A ".vcf" file of any number of cards, each from a BEGIN to an END line, read into new cards
// in file order; lines outside a card are left out and a card without its END is dropped.
class TVCardParser final : public TVCardDissector {
public:
    [[nodiscard]] const std::vector<std::unique_ptr<TVCard>>& Cards() const { return FCards; }
    [[nodiscard]] std::vector<std::unique_ptr<TVCard>> TakeCards() { return std::move(FCards); }
    // Every card into one UTF-8 file without a byte-order mark, lines ended by CR LF and folded to at
    // most 75 octets; false for no cards or a file that could not be written.
    [[nodiscard]] static bool SaveToFile(const QString& aFileName, const std::vector<const TVCard*>& aCards);
    // The lines as such a file; false for a file that could not be written.
    [[nodiscard]] static bool SaveLinesToFile(const QString& aFileName, const QStringList& aLines);

protected:
    void Clear() override { FCards.clear(); }
    // True when at least one complete card was read.
    [[nodiscard]] bool ProcessLines(const QStringList& aLines) override;

private:
    std::vector<std::unique_ptr<TVCard>> FCards;
};
