#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <QString>
#include <QStringList>

class QWebEngineContextMenuRequest;

namespace plat {

// What a page's context menu was opened on, as Qt reports it. Qt gives no title text, frame
// address or frame charset and no spell-check state: those are empty or false, and the frame's
// address is the page's.
class TCefContextMenuParams {
public:
    struct TValues {
        int32_t XCoord {0};
        int32_t YCoord {0};
        uint32_t TypeFlags {0};
        QString LinkUrl;
        QString SourceUrl;
        QString PageUrl;
        uint32_t MediaType {0};
        uint32_t MediaStateFlags {0};
        QString SelectionText;
        QString MisspelledWord;
        QStringList DictionarySuggestions;
        bool Editable {false};
        uint32_t EditStateFlags {0};
    };

    explicit TCefContextMenuParams(TValues aValues) : F(std::move(aValues)) {}
    // The request's values in the runtime's numbers; aPageUrl is the page's address.
    [[nodiscard]] static std::shared_ptr<TCefContextMenuParams>
    FromRequest(const QWebEngineContextMenuRequest& aRequest, const QString& aPageUrl);

    [[nodiscard]] int32_t GetXCoord() const { return F.XCoord; }
    [[nodiscard]] int32_t GetYCoord() const { return F.YCoord; }
    // CM_TYPEFLAG_* bits.
    [[nodiscard]] uint32_t GetTypeFlags() const { return F.TypeFlags; }
    [[nodiscard]] const QString& GetLinkUrl() const { return F.LinkUrl; }
    [[nodiscard]] const QString& GetUnfilteredLinkUrl() const { return F.LinkUrl; }
    [[nodiscard]] const QString& GetSourceUrl() const { return F.SourceUrl; }
    // An image (type 1) with its address.
    [[nodiscard]] bool HasImageContents() const { return F.MediaType == 1 && !F.SourceUrl.isEmpty(); }
    [[nodiscard]] QString GetTitleText() const { return {}; }
    [[nodiscard]] const QString& GetPageUrl() const { return F.PageUrl; }
    [[nodiscard]] const QString& GetFrameUrl() const { return F.PageUrl; }
    [[nodiscard]] QString GetFrameCharset() const { return {}; }
    // None 0, image 1, video 2, audio 3, file 4, plug-in 5.
    [[nodiscard]] uint32_t GetMediaType() const { return F.MediaType; }
    [[nodiscard]] uint32_t GetMediaStateFlags() const { return F.MediaStateFlags; }
    [[nodiscard]] const QString& GetSelectionText() const { return F.SelectionText; }
    [[nodiscard]] const QString& GetMisspelledWord() const { return F.MisspelledWord; }
    // Appends the suggestions; false, and aSuggestions untouched, without a list or without any.
    bool GetDictionarySuggestions(QStringList* aSuggestions) const;
    [[nodiscard]] bool IsEditable() const { return F.Editable; }
    [[nodiscard]] bool IsSpellCheckEnabled() const { return false; }
    // Undo 1, redo 2, cut 4, copy 8, paste 16, delete 32, select all 64, translate 128.
    [[nodiscard]] uint32_t GetEditStateFlags() const { return F.EditStateFlags; }
    [[nodiscard]] bool IsCustomMenu() const { return false; }
    [[nodiscard]] bool IsPepperMenu() const { return false; }

private:
    TValues F;
};

using ICefContextMenuParams = std::shared_ptr<TCefContextMenuParams>;

} // namespace plat
