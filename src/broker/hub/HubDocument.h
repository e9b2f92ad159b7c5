#pragma once

#include <cstdint>
#include <optional>

#include "core/URI.h"
#include "resources/ResourceOwner.h"

// What the hub's loading methods need of a document of the own engine besides what every owner
// gives. The engine's document implements it (answering true for the Document owner class), so the
// hub never includes the engine. Called from the thread that asks for a resource, with the list's
// lock held.
class THubDocument : public TResourceOwner {
public:
    // The document is being closed or stopped: it asks for nothing more.
    [[nodiscard]] virtual bool StopProcessing() const = 0;
    // While printing, a finished resource is used as it is, never fetched again.
    [[nodiscard]] virtual bool IsPrinting() const = 0;
    // The user's choice to load images and style sheets.
    [[nodiscard]] virtual bool LoadExternalLinks() const = 0;
    // A form is being submitted: the document's text is asked for with POST.
    [[nodiscard]] virtual bool HasFormDataToSubmit() const = 0;
    // The document's own address; nothing before it has one.
    [[nodiscard]] virtual std::optional<TURI> DocumentURI() const = 0;
    // The page that holds this document as a frame or an object; nothing for a page of its own.
    [[nodiscard]] virtual std::optional<TURI> ParentDocumentURI() const = 0;
    // The document keeps the numbers of the resources it waits for.
    virtual void AddText(uint32_t aResourceID) = 0;
    virtual void AddImage(uint32_t aResourceID) = 0;
    virtual void AddStyle(uint32_t aResourceID) = 0;
    // Cleared once the document has asked for its images or style sheets.
    virtual void SetCanChangeCodePage(bool aValue) = 0;
    // The document reads playlists itself (the media player's fetch): a playlist answer reaches it
    // whatever the content-type settings would do with a page of that type. Pages answer false.
    [[nodiscard]] virtual bool ReadsPlaylists() const { return false; }

protected:
    THubDocument() = default;
    ~THubDocument() override = default;
};
