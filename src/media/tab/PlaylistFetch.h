#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

#include "broker/hub/HubDocument.h"
#include "core/URI.h"

class THubAccess;
class TResourceElement;

// One playlist address fetched as text through the hub for the media player. Only http and https
// addresses are asked for. The hub reports on one of its task threads: the fetch only passes the
// news on through aOnDone, which must therefore be safe from any thread; Result is read on the
// thread that started the fetch. The fetch leaves the hub's lists when it goes.
class TPlaylistFetch final : public THubDocument {
public:
    enum class TOutcome : uint8_t {
        Waiting,
        // Text of a playlist type: read it as a playlist.
        Playlist,
        // The hub stopped the text request because the answer is media: play the address itself.
        Media,
        Failed
    };
    struct TResult {
        TOutcome Outcome = TOutcome::Waiting;
        QString Text;
        QString ContentType;
        // The user's text for Failed.
        QString Error;
    };

    TPlaylistFetch(THubAccess& aHub, const QString& aAddress, std::function<void()> aOnDone);
    ~TPlaylistFetch() override;
    TPlaylistFetch(const TPlaylistFetch&) = delete;
    TPlaylistFetch& operator=(const TPlaylistFetch&) = delete;

    // Asks the hub for the address; false when it was refused, and Result then says why. An answer
    // the hub had complete already is reported through aOnDone at once.
    [[nodiscard]] bool Start();
    [[nodiscard]] TResult Result() const;
    [[nodiscard]] const QString& Address() const { return FAddressText; }

    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    [[nodiscard]] QString BaseURIHost() const override { return FAddress.Host(); }
    [[nodiscard]] bool StopProcessing() const override { return false; }
    [[nodiscard]] bool IsPrinting() const override { return false; }
    [[nodiscard]] bool LoadExternalLinks() const override { return false; }
    [[nodiscard]] bool HasFormDataToSubmit() const override { return false; }
    [[nodiscard]] std::optional<TURI> DocumentURI() const override { return FAddress; }
    [[nodiscard]] std::optional<TURI> ParentDocumentURI() const override { return std::nullopt; }
    void AddText(uint32_t) override {}
    void AddImage(uint32_t) override {}
    void AddStyle(uint32_t) override {}
    void SetCanChangeCodePage(bool) override {}
    [[nodiscard]] bool ReadsPlaylists() const override { return true; }
    [[nodiscard]] bool SendEWThreadMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                           plat::LPARAM aLParam) override;

private:
    [[nodiscard]] QString FailedText() const;

    THubAccess& FHub;
    QString FAddressText;
    TURI FAddress;
    std::function<void()> FOnDone;
    int32_t FDocID = 0;
    bool FRefused = false;
    bool FNotWeb = false;
    bool FStarted = false;
    // Owned by the hub, which keeps it while the hub lives.
    TResourceElement* FElement = nullptr;
};
