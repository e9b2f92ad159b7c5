/*
 * Resets a message record, appends attachments to it and turns plain text into the page an editor
 * opens when there is no HTML.
 */
#include "storage/messages/ArticleInfo.h"

#include "core/tables/EntitiesList.h"

void TArticleInfo::Initialize() {
    // Saved first because the assignment below overwrites the whole object, this flag included.
    const bool modified = FModifiedAttch;
    *this = TArticleInfo();
    FModifiedAttch = modified;
}

QString TArticleInfo::EditorHTML() const {
    return FHTML.isEmpty() ? PlainTextEditorPage(FText) : FHTML;
}

void TArticleInfo::AddAttachment(const QByteArray& aData, const QString& aName, const QString& aContentType) {
    TAttachmentItem item;
    item.FData = aData;
    item.SetFileName(aName);
    item.FContentType = aContentType;
    FAttachments.append(std::move(item));
}

QString PlainTextEditorPage(const QString& aText) {
    static const TEntitiesList entities;
    // The pre-wrap style shows line feeds and runs of spaces that HTML would otherwise fold into
    // one space.
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">"
                          "<html><head></head><body><span style=\"white-space:pre-wrap\">") +
           entities.EscapeString(aText, false, true) + QStringLiteral("</span></body></html>");
}
