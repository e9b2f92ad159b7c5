#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "broker/hub/HubDocument.h"
#include "core/URI.h"

// A document of the engine as the hub sees it: its answers are fields a test sets before the hub
// reads them, and the resources it is told to wait for are kept in Registered. A test that needs
// the element's messages derives from it. Header only, for the programs that link the broker.
class TFakeHubDocument : public THubDocument {
public:
    TFakeHubDocument(int32_t aDocID, const QString& aAddress) : FDocID(aDocID) { FAddress.SetURI(aAddress); }
    ~TFakeHubDocument() override = default;

    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    [[nodiscard]] int32_t PageID() const override { return 1; }
    // The rule on cookies of other sites compares with this host.
    [[nodiscard]] QString BaseURIHost() const override { return FAddress.Host(); }
    [[nodiscard]] bool StopProcessing() const override { return Stopping; }
    [[nodiscard]] bool IsPrinting() const override { return Printing; }
    [[nodiscard]] bool LoadExternalLinks() const override { return ExternalLinks; }
    [[nodiscard]] bool HasFormDataToSubmit() const override { return Posting; }
    [[nodiscard]] std::optional<TURI> DocumentURI() const override { return FAddress; }
    [[nodiscard]] std::optional<TURI> ParentDocumentURI() const override {
        if (Parent.isEmpty())
            return std::nullopt;
        TURI parent;
        parent.SetURI(Parent);
        return parent;
    }
    void AddText(uint32_t aResourceID) override {
        Registered.push_back(aResourceID);
        Texts.push_back(aResourceID);
    }
    void AddImage(uint32_t aResourceID) override {
        Registered.push_back(aResourceID);
        Images.push_back(aResourceID);
    }
    void AddStyle(uint32_t aResourceID) override {
        Registered.push_back(aResourceID);
        Styles.push_back(aResourceID);
    }
    void SetCanChangeCodePage(bool aValue) override { CanChangeCodePage = aValue; }

    bool Stopping = false;
    bool Printing = false;
    bool ExternalLinks = true;
    bool Posting = false;
    // The address of the page that holds this one as a frame; empty for a page of its own.
    QString Parent;
    bool CanChangeCodePage = true;
    // Written by the thread that asks for the resources; read once the requests are made.
    std::vector<uint32_t> Registered;
    // The same by the kind the document waits for them as.
    std::vector<uint32_t> Texts;
    std::vector<uint32_t> Images;
    std::vector<uint32_t> Styles;

private:
    int32_t FDocID = 0;
    TURI FAddress;
};
