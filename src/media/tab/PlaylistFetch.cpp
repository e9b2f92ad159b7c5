#include "media/tab/PlaylistFetch.h"

#include "broker/hub/HubAccess.h"
#include "broker/road/DocumentLoadAccess.h"
#include "media/player/PlaylistReader.h"
#include "resources/ResourceElement.h"
#include "resources/TextResourceElement.h"

TPlaylistFetch::TPlaylistFetch(THubAccess& aHub, const QString& aAddress, std::function<void()> aOnDone)
    : FHub(aHub), FAddressText(aAddress.trimmed()), FOnDone(std::move(aOnDone)) {}

TPlaylistFetch::~TPlaylistFetch() {
    // The element must not report to a fetch that is gone; it lives while it has an owner, and
    // guards its owner list itself.
    if (FElement != nullptr)
        static_cast<void>(FElement->RemoveDocID(FDocID));
}

bool TPlaylistFetch::Start() {
    if (FStarted)
        return !FRefused;
    FStarted = true;
    FAddress.SetURI(FAddressText);
    const QString scheme = FAddress.SchemeStr().toLower();
    // A playlist is only ever fetched from the web; local files are opened as files.
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) {
        FRefused = true;
        FNotWeb = true;
        return false;
    }
    TDocumentLoadAccess& loads = FHub.DocumentLoads();
    FDocID = static_cast<int32_t>(loads.GetNextDocID());
    TResourceElement* element = nullptr;
    const bool queued =
        loads.LoadText(FAddressText, QString(), this, TResourceElement::PriorityNormal, element, false);
    FElement = element;
    FRefused = FElement == nullptr;
    if (!queued && FElement != nullptr && FOnDone)
        FOnDone();
    return !FRefused;
}

TPlaylistFetch::TResult TPlaylistFetch::Result() const {
    TResult result;
    if (FRefused) {
        result.Outcome = TOutcome::Failed;
        result.Error = FailedText();
        return result;
    }
    if (FElement == nullptr)
        return result;
    switch (FElement->Status()) {
    case TResourceElement::IDLE:
    case TResourceElement::LOADING:
    case TResourceElement::PROCESSING:
        return result;
    case TResourceElement::OK: {
        const auto* text = dynamic_cast<const TTextResourceElement*>(FElement);
        if (text == nullptr)
            break;
        // Servers name playlists by many types, plain text among them: the address's extension
        // and the text itself tell the kind too. An error page of the server is no playlist.
        const TPlaylistKind kind =
            TPlaylistReader::KindOfFetched(FElement->ContentType(), FAddressText, text->TextString());
        if (kind != TPlaylistKind::None) {
            result.Outcome = TOutcome::Playlist;
            result.Text = text->TextString();
            result.ContentType = TPlaylistReader::ContentTypeOfKind(kind);
            return result;
        }
        break;
    }
    case TResourceElement::DOWNLOAD_CANCELLED:
        result.Outcome = TOutcome::Media;
        return result;
    default:
        break;
    }
    result.Outcome = TOutcome::Failed;
    result.Error = FailedText();
    return result;
}

QString TPlaylistFetch::FailedText() const {
    if (FNotWeb)
        return QStringLiteral("Only http and https addresses can be opened as playlists: %1")
            .arg(FAddressText);
    return QStringLiteral("The playlist could not be fetched from %1").arg(FAddressText);
}

bool TPlaylistFetch::SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM /*aWParam*/,
                                         plat::LPARAM /*aLParam*/) {
    if (aMsg == TTextResourceElement::TextCompletedMsg && FOnDone)
        FOnDone();
    return true;
}
