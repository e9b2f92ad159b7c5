/*
 * Builds mail messages as raw bytes with CRLF line ends. The part builders return a header block
 * with its body, MultipartMessage joins such parts between boundary lines under the given headers,
 * and MultipartPart runs that same function and splits the result into a part again, so that
 * containers can nest.
 */
#pragma once

// Small messages for the viewer's tests, written out as they travel.

#include <QByteArray>
#include <QList>

struct TMailPart {
    // Whole header lines with their CRLF; MultipartMessage adds the empty line that ends them.
    QByteArray Headers;
    QByteArray Body;
};

inline const QByteArray MailHeaders = "From: Ann Smith <ann@example.org>\r\n"
                                      "To: Bob <bob@example.org>, carl@example.org\r\n"
                                      "Cc: Dora <dora@example.org>\r\n"
                                      "Subject: Quarterly figures\r\n"
                                      "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
                                      "Message-ID: <m1@example.org>\r\n"
                                      "MIME-Version: 1.0\r\n";

// aHeaders and the parts in a multipart of aSubtype.
inline QByteArray MultipartMessage(const QByteArray& aHeaders, const QList<TMailPart>& aParts,
                                   const QByteArray& aSubtype = "mixed") {
    // The subtype goes into the boundary, so a related inside an alternative is told apart:
    // b-related-7f3a against b-alternative-7f3a.
    const QByteArray boundary = "b-" + aSubtype + "-7f3a";
    QByteArray message =
        aHeaders + "Content-Type: multipart/" + aSubtype + "; boundary=\"" + boundary + "\"\r\n\r\n";
    for (const TMailPart& part : aParts)
        message += "--" + boundary + "\r\n" + part.Headers + "\r\n" + part.Body + "\r\n";
    return message + "--" + boundary + "--\r\n";
}

inline TMailPart TextPart(const QByteArray& aSubtype, const QByteArray& aText) {
    return {"Content-Type: text/" + aSubtype + "; charset=utf-8\r\n", aText};
}

// A part whose content travels base64-encoded.
inline TMailPart FilePart(const QByteArray& aType, const QByteArray& aFileName, const QByteArray& aBytes,
                          const QByteArray& aContentID = {}) {
    QByteArray headers = "Content-Type: " + aType + "\r\nContent-Transfer-Encoding: base64\r\n";
    // A part with only a content ID gets no disposition at all: it is a picture the HTML refers
    // to, not an attachment.
    if (!aFileName.isEmpty())
        headers += "Content-Disposition: attachment; filename=\"" + aFileName + "\"\r\n";
    else if (aContentID.isEmpty())
        headers += "Content-Disposition: attachment\r\n";
    if (!aContentID.isEmpty())
        headers += "Content-ID: <" + aContentID + ">\r\n";
    return {headers, aBytes.toBase64()};
}

// A message attached whole.
inline TMailPart MessagePart(const QByteArray& aMessage) {
    return {"Content-Type: message/rfc822\r\nContent-Disposition: attachment\r\n", aMessage};
}

// A multipart of aSubtype as a part of another.
inline TMailPart MultipartPart(const QList<TMailPart>& aParts, const QByteArray& aSubtype) {
    const QByteArray whole = MultipartMessage({}, aParts, aSubtype);
    // With no headers passed in, the whole starts with its Content-Type line, so the first empty
    // line ends the headers. split + 2 keeps that line's own CRLF, split + 4 steps over the empty
    // line.
    const qsizetype split = whole.indexOf("\r\n\r\n");
    return {whole.left(split + 2), whole.mid(split + 4)};
}
