/*
 * Holds the groups of a news server and the date of its last listing, both under one lock, and
 * posts to the news owners when the list is done.
 */
#include "resources/NNTPListResourceElement.h"

QDateTime TNNTPListResourceElement::ListDate() const {
    const std::lock_guard lock(FDataLock);
    return FListDate;
}

void TNNTPListResourceElement::SetListDate(const QDateTime& aValue) {
    const std::lock_guard lock(FDataLock);
    FListDate = aValue;
}

bool TNNTPListResourceElement::CopyFromNewsGroupsList(const QList<TNNTPGroupItem>& aGroups) {
    if (Stopping())
        return false;
    const std::lock_guard lock(FDataLock);
    FGroups = aGroups;
    return true;
}

bool TNNTPListResourceElement::CopyToNewsGroupsList(QList<TNNTPGroupItem>& aGroups) const {
    if (Stopping())
        return false;
    const std::lock_guard lock(FDataLock);
    aGroups = FGroups;
    return true;
}

// Ends with OK even when no groups came, since a server may have nothing new since ListDate.
void TNNTPListResourceElement::ProcessElement() {
    SetStatus(OK);
    SetHasContents(true);
    OwnerSetCompleted();
}

void TNNTPListResourceElement::OwnerSetCompleted() {
    PostToNewsOwners(ListedMsg, ID(), 0);
}
