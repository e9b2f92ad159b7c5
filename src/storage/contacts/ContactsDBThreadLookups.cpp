/*
 * Answers the look-ups that link names, e-mail addresses and photos. For autocompletion and
 * recipients, a window first copies its input in, the store's thread queries and fills the same
 * shared fields, and the window copies the result out. SearchEmail and SearchContactPhoto skip
 * that exchange and query directly on the caller's thread. Where a method needs both the database
 * mutex and a critical section, it takes the mutex first.
 */
#include <sqlite3.h>

#include <QImage>

#include "core/CriticalSectionLock.h"
#include "storage/SQLiteStatement.h"
#include "storage/contacts/ContactsDBThread.h"

namespace {

constexpr int SQLiteRow = SQLITE_ROW;

// Blanks and control characters at either end.
QString TrimmedText(const QString& aText) {
    // For a blank, "ab" and a tab, first stops at 1 and last at 3, which leaves the two letters.
    // Text of blanks alone brings first up to last, and the result is empty.
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aText.at(first).unicode() <= u' ')
        ++first;
    while (last > first && aText.at(last - 1).unicode() <= u' ')
        --last;
    return aText.mid(first, last - first);
}

} // namespace

bool TContactsDBThread::CopySearchStr(const QString& aSearchStr) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned())
        return false;
    // The lists of an earlier search belong to its text, not to this one.
    FACData = {aSearchStr, {}, {}};
    // Until a search for the new text has finished, CopyToACData refuses, so a window cannot take
    // the emptied lists for an answer.
    FACDataAnswered = false;
    return true;
}

bool TContactsDBThread::CopyToACData(TContactACData& aACData) {
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned() || !FACDataAnswered || FACData.SearchStr != aACData.SearchStr)
        return false;
    aACData.NameSL = FACData.NameSL;
    aACData.eMailSL = FACData.eMailSL;
    return true;
}

bool TContactsDBThread::CopyFromAddressArray(const TEmailHeaderLbxItemArray& aArray) {
    const TCriticalSectionLock lock(AddressArrayCS);
    if (!lock.Owned() || aArray.empty())
        return false;
    FAddressArray = aArray;
    return true;
}

bool TContactsDBThread::CopyToAddressArray(TEmailHeaderLbxItemArray& aArray) {
    const TCriticalSectionLock lock(AddressArrayCS);
    if (!lock.Owned() || FAddressArray.empty())
        return false;
    aArray = FAddressArray;
    return true;
}

bool TContactsDBThread::SearchACData(bool aSearchEmail) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned())
        return false;
    // Held for the whole search, so CopySearchStr cannot change the text while its rows are being
    // collected. The mutex comes first here as in UpdateAddressArray; taking the two in opposite
    // orders could leave two threads waiting for each other.
    const TCriticalSectionLock lock(ACDataCS);
    if (!lock.Owned())
        return false;
    // A blank text runs no query, since its pattern would match far too much. It still counts as
    // answered, with the lists as CopySearchStr emptied them.
    if (!Refused() && !TrimmedText(FACData.SearchStr).isEmpty()) {
        SetStatus(DBSTATUS_BUSY);
        TSQLiteStatement statement;
        // The outer join lets a name search return contacts without an address. A contact with two
        // addresses gives two rows, so its name appears twice. In an address search the missing
        // address is NULL, which LIKE never matches.
        const QString sql =
            QStringLiteral("SELECT contacts.con_name, emails.cem_email FROM contacts LEFT OUTER JOIN "
                           "emails ON (contacts.id=emails.cem_contactid) WHERE (%1 LIKE ?);")
                .arg(aSearchEmail ? QStringLiteral("emails.cem_email") : QStringLiteral("contacts.con_name"));
        // The user's text is bound, never written into the statement.
        if (!PrepareStatement(sql, statement) ||
            !BindText(statement, 1, QLatin1Char('%') + FACData.SearchStr + QLatin1Char('%')))
            return false;
        // Asking again for the same text would otherwise add its rows a second time.
        FACData.NameSL.clear();
        FACData.eMailSL.clear();
        while (!Terminated() && StepStatement(statement) == SQLiteRow) {
            FACData.NameSL.push_back(statement.ColumnText(0));
            FACData.eMailSL.push_back(statement.ColumnText(1));
        }
        SetStatus(DBSTATUS_READY);
    }
    FACDataAnswered = true;
    return true;
}

bool TContactsDBThread::UpdateAddressArray() {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned())
        return false;
    const TCriticalSectionLock lock(AddressArrayCS);
    if (!lock.Owned() || FAddressArray.empty())
        return false;
    for (auto item = FAddressArray.rbegin(); item != FAddressArray.rend() && !Terminated(); ++item) {
        const bool hasAddress = !item->eMail.trimmed().isEmpty();
        const bool hasName = !item->Name.trimmed().isEmpty();
        // Only half-filled entries are looked up: a name without an address takes the second
        // query, an address without a name the first. Entries with both or neither stay as they
        // are.
        if (hasAddress == hasName || Refused())
            continue;
        SetStatus(DBSTATUS_BUSY);
        TSQLiteStatement statement;
        if (hasAddress) {
            // Trimming serves only the test above; the text is bound as it was entered and must
            // equal the stored one. Without a matching row the entry stays half filled, and the
            // request still succeeds.
            if (PrepareStatement(
                    QStringLiteral("SELECT contacts.con_name FROM contacts LEFT OUTER JOIN emails ON "
                                   "(contacts.id=emails.cem_contactid) WHERE (emails.cem_email=?);"),
                    statement) &&
                BindText(statement, 1, item->eMail) && StepStatement(statement) == SQLiteRow)
                item->Name = statement.ColumnText(0);
        } else if (PrepareStatement(
                       QStringLiteral("SELECT emails.cem_email FROM contacts LEFT OUTER JOIN emails ON "
                                      "(contacts.id=emails.cem_contactid) WHERE (contacts.con_name=?) "
                                      "ORDER BY emails.cem_preferred;"),
                       statement) &&
                   BindText(statement, 1, item->Name) && StepStatement(statement) == SQLiteRow) {
            item->eMail = statement.ColumnText(0);
        }
        SetStatus(DBSTATUS_READY);
    }
    return true;
}

// Takes no lock itself, so the caller must hold the database mutex. If several contacts share the
// address, the first row returned decides.
int32_t TContactsDBThread::ContactOfAddress(const QString& aAddress) {
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT cem_contactid FROM emails WHERE (cem_email=?);"),
                          statement) ||
        !BindText(statement, 1, aAddress) || StepStatement(statement) != SQLiteRow)
        return -1;
    return static_cast<int32_t>(statement.ColumnInt64(0));
}

int32_t TContactsDBThread::SearchEmail(const QString& aAddress) {
    const TDBMutexLock mutex(*this);
    // The result -1 also covers a mutex that was not obtained, not just an unknown address.
    return mutex.Owned() ? ContactOfAddress(aAddress) : -1;
}

bool TContactsDBThread::SearchContactPhoto(const QString& aAddress, QImage& aBitmap) {
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned())
        return false;
    // Calls ContactOfAddress rather than SearchEmail because the mutex is already held here, and
    // it stays held for the photo query too.
    const int32_t id = ContactOfAddress(aAddress);
    if (id <= 0 || Terminated())
        return false;
    TSQLiteStatement statement;
    QByteArray photo;
    QImage image;
    // The stored bytes must decode as BMP and give at least one pixel each way. Any failed step
    // returns before aBitmap is assigned, so the caller's image is kept.
    if (!PrepareStatement(QStringLiteral("SELECT con_photo FROM contacts WHERE (id=?);"), statement) ||
        !BindInt64(statement, 1, id) || StepStatement(statement) != SQLiteRow ||
        !ColumnToStream(statement, 0, photo) || !image.loadFromData(photo, "BMP") || image.width() < 1 ||
        image.height() < 1)
        return false;
    aBitmap = image.convertToFormat(QImage::Format_RGB888);
    return true;
}
