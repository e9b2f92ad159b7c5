/*
 * Turns the end of a safe-browsing request into a verdict and tells the owners. Each
 * ProcessElement keeps the same order: set the verdict, end the processing with whether the answer
 * could be read, then notify. An owner that reacts to the message thus finds ThreatFound already
 * set.
 */
#include "broker/safebrowsing/SafeBrowsingResourceElement.h"

#include <utility>

#include "core/ContentType.h"

namespace {

constexpr int32_t StatusListed = 200;
constexpr int32_t StatusNotListed = 204;

} // namespace

TSafeBrowsingResourceElement::TSafeBrowsingResourceElement(uint32_t aID) : TTextResourceElement(aID) {
    SetSaveToCache(false);
}

void TSafeBrowsingResourceElement::OwnerSetCompleted() {
    // Thread owners get the job message instead, windows this one with the element's number.
    static_cast<void>(NotifyOwners(CompletedMsg, ID(), Status()));
}

TJSONResourceElement::TJSONResourceElement(uint32_t aID, TJSONType aType, QByteArray aBody, TReader aReader)
    : TSafeBrowsingResourceElement(aID), FJSONType(aType), FBody(std::move(aBody)),
      FReader(std::move(aReader)) {
    SetHTTPMethod(MethodPOST);
}

bool TJSONResourceElement::ContentTypeFits() const {
    const QString type = ContentType().toLower();
    return ContentTypeObj().NoneMIMEType() || type == QStringLiteral("application/json") ||
           type.endsWith(QStringLiteral("+json"));
}

void TJSONResourceElement::ProcessElement() {
    QByteArray answer;
    TVerdict verdict;
    // The reader runs only if the content type fits and the body could be copied. Otherwise the
    // verdict keeps its defaults: not read, no threat.
    if (ContentTypeFits() && CopyToBuffer(answer) && FReader)
        verdict = FReader(answer);
    SetThreatFound(verdict.ThreatFound);
    EndProcessing(verdict.Read);
    OwnerSetCompleted();
}

TYandexSBResourceElement::TYandexSBResourceElement(uint32_t aID) : TSafeBrowsingResourceElement(aID) {}

bool TYandexSBResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.PlainTextMIMEType() || type.HTMLMIMEType();
}

void TYandexSBResourceElement::ProcessElement() {
    const auto code = static_cast<int32_t>(ServerInfo.ResponseCode);
    // The content type matters only for 200; a 204 has no body to describe. Any other status
    // counts as not read and never as a threat.
    const bool read = code == StatusNotListed || (code == StatusListed && ContentTypeFits());
    SetThreatFound(read && code == StatusListed);
    EndProcessing(read);
    OwnerSetCompleted();
}
