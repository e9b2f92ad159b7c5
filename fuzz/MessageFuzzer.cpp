// libFuzzer target for the message reader of the mail and news stores: a message's bytes read
// with GMime into the message object, every field the stores list and search read, the record a
// composer sees of it and the message composed again from that record, and the message written out
// and compressed as the stores keep it, which must read back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TArticle article;
    if (!article.LoadFromBytes(
            QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize))))
        return 0;
    static_cast<void>(article.Subject());
    static_cast<void>(article.FromName());
    static_cast<void>(article.FromAddress());
    static_cast<void>(article.FromText());
    static_cast<void>(article.Recipients());
    static_cast<void>(article.Date());
    static_cast<void>(article.MessageID());
    static_cast<void>(article.ViewerText());
    static_cast<void>(article.HasBody());
    static_cast<void>(article.HasAttachments());
    static_cast<void>(article.FullText());
    static_cast<void>(article.EditorHTML());
    static_cast<void>(article.SimpleContentType());
    static_cast<void>(article.EnvelopeRecipients());
    static_cast<void>(article.SaveToSendBytes());
    TArticleInfo info;
    if (article.CopyToInfo(info, true)) {
        TArticle composed;
        if (!composed.CopyFromInfo(info, false))
            std::abort();
    }
    const QByteArray stored = article.SaveToCompressedStream();
    if (stored.isEmpty())
        return 0;
    TArticle again;
    if (!again.LoadFromCompressedStream(stored) || again.SaveToBytes() != article.SaveToBytes())
        std::abort();
    static_cast<void>(again.ViewerText());
    return 0;
}
