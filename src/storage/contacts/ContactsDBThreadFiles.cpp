#include <sqlite3.h>

#include <utility>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "core/CriticalSectionLock.h"
#include "core/DataURI.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "storage/SQLiteStatement.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/VCardParser.h"

namespace {

constexpr int SQLiteRow = SQLITE_ROW;
constexpr int32_t TextImportedContacts = 381;

// The first photo of aCard given as inline data that decodes to an image becomes its photo, a
// data address before base64 data; addresses of other schemes are left as they are, never fetched.
void ResolveEmbeddedPhotos(TVCard& aCard) {
    std::vector<QByteArray> photos;
    for (const QString& uri : aCard.PhotoURIs()) {
        TDataURI data;
        if (uri.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive) && data.SetURI(uri))
            photos.push_back(data.Data());
    }
    for (QByteArray& photo : aCard.InlinePhotoData())
        photos.push_back(std::move(photo));
    for (const QByteArray& photo : photos) {
        QImage image;
        if (image.loadFromData(photo) && !image.isNull()) {
            aCard.SetPreferredPhotoBitmap(image);
            return;
        }
    }
}

// Writes aText as one ".vcf" file, whatever line ends it came with.
bool WriteCardFile(const QString& aFileName, const QString& aText) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return TVCardParser::SaveLinesToFile(aFileName, aText.split(lineBreak));
}

} // namespace

bool TContactsDBThread::ExportContacts() {
    const QDir folder(WorkDir());
    if (WorkDir().isEmpty() || !folder.exists())
        return false;
    const TDBMutexLock mutex(*this);
    const TCriticalSectionLock lock(ContactsCS);
    if (!mutex.Owned() || !lock.Owned() || Terminated())
        return false;
    SetStatus(DBSTATUS_BUSY);
    TSQLiteStatement statement;
    if (!PrepareStatement(QStringLiteral("SELECT con_vcard FROM contacts;"), statement))
        return false;
    int64_t number = 1;
    while (!Terminated() && StepStatement(statement) == SQLiteRow) {
        QString name = folder.filePath(QStringLiteral("%1.vcf").arg(number));
        while (QFileInfo::exists(name))
            name = folder.filePath(QStringLiteral("%1.vcf").arg(++number));
        ++number;
        // Every character is kept: the files are always UTF-8, whatever code page was asked for.
        if (!WriteCardFile(name, statement.ColumnText(0)))
            return false;
    }
    return !Terminated();
}

bool TContactsDBThread::CreateImportFolder(int64_t aRootID, int32_t& aFolderID) {
    const QString base = GlobalTranslations().GetItem(TextImportedContacts);
    QString name = base;
    for (int32_t i = 1; !Terminated(); ++i) {
        TSQLiteStatement statement;
        if (!PrepareStatement(
                QStringLiteral("SELECT COUNT(*) FROM folders WHERE (cfld_folderid=?) AND(cfld_name=?);"),
                statement) ||
            !BindInt64(statement, 1, aRootID) || !BindText(statement, 2, name) ||
            StepStatement(statement) != SQLiteRow)
            return false;
        if (statement.ColumnInt64(0) == 0)
            break;
        name = QStringLiteral("%1 (%2)").arg(base).arg(i);
    }
    TContactFolder folder;
    folder.FParentFolderID = static_cast<int32_t>(aRootID);
    folder.FName = name;
    folder.FDate = UTCNow();
    if (Terminated() || !InsertFolder(folder))
        return false;
    aFolderID = folder.FID;
    return true;
}

bool TContactsDBThread::ImportContacts() {
    const QString workDir = WorkDir();
    if (workDir.isEmpty() || !QDir(workDir).exists())
        return false;
    const TDBMutexLock mutex(*this);
    if (!mutex.Owned() || Refused())
        return false;
    const TCriticalSectionLock lock(ContactsCS);
    if (!lock.Owned() || !BeginTransaction())
        return false;
    SetStatus(DBSTATUS_BUSY);
    const int64_t root = RootID();
    int32_t target = -1;
    // Without a folder to hold them the cards would hang below nothing: nothing is imported.
    bool done = root >= 0 && CreateImportFolder(root, target);
    if (done) {
        TVCardParser parser;
        QDirIterator files(workDir, {QStringLiteral("*.vcf")}, QDir::Files | QDir::NoDotAndDotDot);
        while (done && !Terminated() && files.hasNext()) {
            if (!parser.LoadFromFile(files.next()))
                continue;
            for (const auto& card : parser.Cards()) {
                if (Terminated())
                    break;
                ResolveEmbeddedPhotos(*card);
                card->FParentFolderID = target;
                // A card refused by the file is skipped; one refused by the database undoes it all.
                done = InsertContact(*card) && InsertEmails(*card);
                if (!done)
                    break;
            }
        }
    }
    if (done && !Terminated() && CommitTransaction())
        return true;
    static_cast<void>(RollbackTransaction());
    return false;
}
