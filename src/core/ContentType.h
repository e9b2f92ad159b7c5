#pragma once

// A MIME media type kept as numbers of the MIME name tables together with its texts, the same
// value with what is done with downloads of that type, and the extensions that belong to a type.

#include <cstdint>

#include <QString>
#include <QtContainerFwd>

#include "core/tables/ExtensionContentTypes.h"

// Numbers are rows of the global MIME tables, which the setters read; they must exist before a
// text or a number is set (without them every text counts as one the tables do not hold).
// Parameters such as "; charset=" are split off by the caller before a text is handed over.
class TContentType {
public:
    static constexpr int32_t MimeNone = 9998;    // no text given
    static constexpr int32_t MimeUnknown = 9999; // a text the table does not hold, or no table

    TContentType() = default;
    virtual ~TContentType() = default;
    TContentType(const TContentType&) = default;
    TContentType& operator=(const TContentType&) = default;

    // Both texts empty, both numbers MimeNone.
    void Initialize();

    [[nodiscard]] int32_t MimeType() const { return FMimeType; }
    // A new number takes the table's name as type text and looks the subtype text up again in
    // the new type's table; writing the current number changes nothing.
    void SetMimeType(int32_t aValue);
    [[nodiscard]] int32_t MimeSubType() const { return FMimeSubType; }
    // A new number takes the subtype table's name as text; MimeNone empties the text and
    // MimeUnknown, or a type without a subtype table, keeps it.
    void SetMimeSubType(int32_t aValue);
    [[nodiscard]] const QString& MimeTypeStr() const { return FMimeTypeStr; }
    // Lower-cases the text (ASCII letters) and looks it up; the subtype is not looked up again.
    void SetMimeTypeStr(const QString& aValue);
    [[nodiscard]] const QString& MimeSubTypeStr() const { return FMimeSubTypeStr; }
    // Lower-cases the text (ASCII letters) and looks it up in the current type's table.
    void SetMimeSubTypeStr(const QString& aValue);

    // "type/subtype"; the part of a MimeNone number is left out (and its "/" with a subtype).
    [[nodiscard]] QString AsString() const;
    // Splits at the first "/" (none: all of it is the type) and sets the type text, then the
    // subtype text. Nothing is trimmed.
    void SetAsString(const QString& aValue);

    // Takes both numbers as given. A non-empty text, or the text of a MimeNone or MimeUnknown
    // number, is kept as given (not lower-cased); otherwise the table's name of the number.
    void SetAllInfo(const QString& aMimeTypeStr, const QString& aMimeSubTypeStr, int32_t aMimeType,
                    int32_t aMimeSubType);

    // Copies the texts and numbers; false when there is no source.
    [[nodiscard]] virtual bool CopyFromContentType(const TContentType* aSrcContenType);

    // The file-name extension with its dot proposed for saving, or empty.
    [[nodiscard]] QString DefaultExtension() const;

    [[nodiscard]] bool NoneMIMEType() const;
    [[nodiscard]] bool ImageMIMEType() const; // JPEG, PNG, GIF, BMP or ICO; not WebP
    [[nodiscard]] bool JPEGMIMEType() const;
    [[nodiscard]] bool PNGMIMEType() const;
    [[nodiscard]] bool GIFMIMEType() const;
    [[nodiscard]] bool WEBPMIMEType() const;
    [[nodiscard]] bool BMPMIMEType() const;
    [[nodiscard]] bool ICOMIMEType() const;
    [[nodiscard]] bool vCardMIMEType() const;
    [[nodiscard]] bool RFC822MIMEType() const;
    [[nodiscard]] bool OctetStreamMIMEType() const;
    [[nodiscard]] bool RSSFeedMIMEType() const;
    [[nodiscard]] bool RDFFeedMIMEType() const;
    [[nodiscard]] bool AtomFeedMIMEType() const;
    [[nodiscard]] bool FeedMIMEType() const;
    [[nodiscard]] bool JSONMIMEType() const;
    [[nodiscard]] bool PDFMIMEType() const;
    [[nodiscard]] bool URLMIMEType() const;
    [[nodiscard]] bool HTMLMIMEType() const;
    [[nodiscard]] bool XHTMLMIMEType() const; // also true when no type is given
    [[nodiscard]] bool XMLMIMEType() const;   // also true when no type is given
    [[nodiscard]] bool StyleMIMEType() const;
    [[nodiscard]] bool PlainTextMIMEType() const;
    [[nodiscard]] bool M3UPlaylistMIMEType() const;
    [[nodiscard]] bool PLSPlaylistMIMEType() const;
    [[nodiscard]] bool XSPFPlaylistMIMEType() const;
    [[nodiscard]] bool WPLPlaylistMIMEType() const;
    [[nodiscard]] bool PlaylistMIMEType() const;
    [[nodiscard]] bool AudioMIMEType() const;
    [[nodiscard]] bool RichTextFormatMIMEType() const;
    [[nodiscard]] bool DeliveryStatusMIMEType() const;
    [[nodiscard]] bool JavascriptMIMEType() const;
    [[nodiscard]] bool ApplicationMIMEType() const;
    [[nodiscard]] bool ExampleMIMEType() const;
    [[nodiscard]] bool MessageMIMEType() const;
    [[nodiscard]] bool ModelMIMEType() const;
    [[nodiscard]] bool MultipartMIMEType() const;
    [[nodiscard]] bool TextMIMEType() const;
    [[nodiscard]] bool VideoMIMEType() const;

private:
    [[nodiscard]] bool Is(int32_t aType, int32_t aSubType) const;

    QString FMimeSubTypeStr;
    QString FMimeTypeStr;
    int32_t FMimeSubType = MimeNone;
    int32_t FMimeType = MimeNone;
};

// A content type with what is done with its downloads (the settings keep a list of them).
class TContentTypeAction : public TContentType {
public:
    static constexpr int32_t ActionSave = 1;
    static constexpr int32_t ActionOpen = 2;
    static constexpr int32_t ActionMediaPlayer = 3; // any other value: default handling

    [[nodiscard]] int32_t Action() const { return FAction; }
    void SetAction(int32_t aValue) { FAction = aValue; }
    // The user-interface text of the action.
    [[nodiscard]] QString ActionStr() const;

    // The inherited copy, then the action when the source is an action too. False when the
    // source is no action, although the content type has then been copied.
    [[nodiscard]] bool CopyFromContentType(const TContentType* aSrcContenType) override;

private:
    int32_t FAction = 0;
};

// Adds to aExtensions the extensions, each with its dot, of aContentType: "type/subtype", or
// "type/*" for every subtype of the type. The list is sorted first and an extension already in it
// (compared without case) is not added again. Nothing happens without a list.
void ContentTypeToExtensions(const QString& aContentType, QStringList* aExtensions,
                             TSystemFileTypes aSystem = TSystemFileTypes::Consult);
