#pragma once

#include <vector>

#include "mail/lists/ContactEnumerator.h"

class TContactFolder;
class TVCard;

// A contact as the contact list shows it: its preferred full name, its preferred e-mail address
// (the lowest preference, the first of equals) and its photo.
[[nodiscard]] TContactRow ContactRowOf(const TVCard& aCard);

// The rows of the contacts of one folder of the contacts store, those marked deleted left out,
// taken once so that the list draws from them without touching the folder again.
class TContactFolderRows {
public:
    void Load(const TContactFolder& aFolder);
    // Shows the rows in aList: its count and its row source. The rows must outlive that use.
    void ShowIn(TContactEnumerator& aList) const;
    [[nodiscard]] const std::vector<TContactRow>& Rows() const { return FRows; }

private:
    std::vector<TContactRow> FRows;
};
