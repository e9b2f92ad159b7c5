/*
 * Turns start switches, addresses and file extensions into page type numbers. PageTypeForParameter
 * decides by scheme and hands files to PageTypeForFileExt, which gathers candidate media type
 * names and tries each with PageTypeForContentType. In that last step 255 means that the name
 * settles nothing, and the caller's default is used once the candidates run out. The one piece of
 * state is the default web type set at construction.
 */
#include "shell/PageTypeRules.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

#include "core/ContentType.h"
#include "core/URI.h"
#include "core/tables/ExtensionContentTypes.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/TextHelpers.h"
#include "platform/base/SwallowedError.h"
#include "shell/PageKinds.h"
#include "shell/ShellLog.h"

// A number without a case of its own, negative ones included, selects Chromium: 0 gives 1, 1 gives
// 22, 7 gives 24.
int32_t TPageTypeRules::WebPageTypeOfEngine(int32_t aEngine) {
    switch (aEngine) {
    case 0:
        return PageType::HTTP;
    case 1:
        return PageType::HTTPIE;
    default:
        return PageType::HTTPCEF;
    }
}

int32_t TPageTypeRules::PageTypeForSwitch(const QString& aParameter, int32_t aDefault) const {
    // The size is tested before the characters are indexed. "-" and "--w" give 255, while "-x" has
    // the right form and gives aDefault, so a caller can tell an unknown switch from something
    // that is no switch.
    if (aParameter.size() != 2 || (aParameter[0] != u'-' && aParameter[0] != u'/'))
        return PageType::None;
    switch (aParameter[1].toLower().unicode()) {
    case u'c':
        return PageType::Chat;
    case u'd':
        return PageType::DNS;
    case u'e':
        return PageType::Email;
    case u'f':
        return PageType::FTP;
    case u'h':
        return PageType::Whois;
    case u'm':
        return PageType::MediaPlayer;
    case u'n':
        return PageType::NNTP;
    case u'p':
        return PageType::HTTPCEFPrivate;
    case u's':
        return PageType::Feed;
    case u't':
        return PageType::Telnet;
    case u'w':
        return FDefaultWebPageType;
    default:
        return aDefault;
    }
}

int32_t TPageTypeRules::PageTypeForParameter(const QString& aParameter, int32_t aDefault) const {
    TURI uri;
    uri.SetURI(aParameter);
    switch (uri.Scheme()) {
    case SchemeNumber::Dns:
        return PageType::DNS;
    case SchemeNumber::File:
        // suffix() is the part after the last dot: "a.tar.gz" is looked up as "gz", and a name
        // without a dot yields an empty extension and so aDefault.
        return PageTypeForFileExt(QFileInfo(uri.FileName()).suffix(), aDefault);
    case SchemeNumber::Ftp:
        return PageType::FTP;
    case SchemeNumber::Http:
    case SchemeNumber::Https:
        return FDefaultWebPageType;
    case SchemeNumber::Irc:
    case SchemeNumber::Ircs:
        return PageType::Chat;
    case SchemeNumber::Mailto:
        return PageType::EmailMsgEditor;
    case SchemeNumber::News:
    case SchemeNumber::Nntp:
        return PageType::NNTP;
    case SchemeNumber::Pop:
        return PageType::Email;
    case SchemeNumber::Telnet:
        return PageType::Telnet;
    case SchemeNumber::Whois:
        return PageType::Whois;
    case SchemeNumber::Unknown:
        // A plain path ends up here. The quotes must go first, or a quoted path ending in .txt
        // would have the suffix txt" with the quote still attached.
        return PageTypeForFileExt(QFileInfo(RemoveQuotes(aParameter)).suffix(), aDefault);
    default:
        return aDefault;
    }
}

int32_t TPageTypeRules::PageTypeForFileExt(const QString& aExt, int32_t aDefault) const {
    if (aExt.isEmpty())
        return aDefault;
    // The desktop's name for the type first, then its other names, then the built-in table's:
    // shared-mime-info may call a type by a name that no kind knows ("application/vnd.apple.mpegurl"
    // for an M3U playlist, which the built-in table calls "application/x-mpegurl").
    const QString ext = QLatin1Char('.') + aExt;
    QStringList names {ExtToContentType(ext, QString())};
    // Only the extension matters, so a made-up name such as "x.png" is enough; MatchExtension
    // keeps Qt from opening a file.
    const QMimeType desktop =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension);
    // For an extension it does not know, Qt answers with its default type, whose aliases would say
    // nothing about this file.
    if (desktop.isValid() && !desktop.isDefault())
        names += desktop.aliases();
    names.append(ExtToContentType(ext, QString(), TSystemFileTypes::Ignore));
    for (const QString& name : names) {
        // The first name with a kind wins, so the order of the list decides when names disagree,
        // and an unhelpful name does not end the search.
        const int32_t type = PageTypeForContentType(name);
        if (type != PageType::None)
            return type;
    }
    return aDefault;
}

int32_t TPageTypeRules::PageTypeForContentType(const QString& aContentType) const {
    TContentType type;
    type.SetAsString(aContentType);
    if (type.NoneMIMEType())
        return PageType::None;
    // PDF goes to Chromium (24) even when the default web type is another engine.
    if (type.PDFMIMEType())
        return PageType::HTTPCEF;
    // A picture, a plain text or an RTF document on disk opens in its viewer; on the web it stays
    // a page.
    if (type.ImageMIMEType() || type.WEBPMIMEType())
        return PageType::ImageViewer;
    if (type.RichTextFormatMIMEType() || type.PlainTextMIMEType())
        return PageType::TextAtt;
    // These follow the setting: the same HTML file opens as 1, 22 or 24, depending on the value
    // given to the constructor.
    if (type.HTMLMIMEType() || type.XHTMLMIMEType() || type.StyleMIMEType() || type.JavascriptMIMEType() ||
        type.XMLMIMEType() || type.FeedMIMEType() || type.JSONMIMEType() || type.URLMIMEType())
        return FDefaultWebPageType;
    if (type.PlaylistMIMEType() || type.AudioMIMEType() || type.VideoMIMEType())
        return PageType::MediaPlayer;
    if (type.RFC822MIMEType())
        return PageType::MessageViewer;
    return PageType::None;
}
