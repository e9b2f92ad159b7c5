#include "broker/road/AQResourceElement.h"

#include <utility>

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

TAQResourceElement::TAQResourceElement(uint32_t aID, const QString& aQuery, plat::HWND aPanelHandle)
    : TTextResourceElement(aID), FQuery(aQuery), FPanelHandle(aPanelHandle) {
    SetHTTPMethod(MethodGET);
    SetSaveToCache(false);
}

void TAQResourceElement::SetHubCalls(TStoreSuggestions aStore, TRemoveRequest aRemove) {
    FStore = std::move(aStore);
    FRemove = std::move(aRemove);
}

bool TAQResourceElement::ParseSuggestions(const QString& aText, QStringList& aSuggestions) {
    aSuggestions.clear();
    if (aText.size() > MaxAnswerLength)
        return false;
    QXmlStreamReader reader(aText);
    QStringList found;
    int depth = 0;
    // Inside a CompleteSuggestion whose first child has not been met yet.
    bool awaitingFirstChild = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // A suggestion answer has no use for declarations; refusing them keeps entity tricks out.
            return false;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1 && reader.name().compare(u"toplevel"_s, Qt::CaseInsensitive) != 0)
                return false;
            if (depth == 2) {
                awaitingFirstChild = reader.name() == u"CompleteSuggestion"_s;
            } else if (depth == 3 && awaitingFirstChild) {
                awaitingFirstChild = false;
                const QString value = reader.attributes().value(u"data"_s).toString();
                if (!value.isEmpty() && found.size() < MaxSuggestions)
                    found.append(value);
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 2)
                awaitingFirstChild = false;
            --depth;
            break;
        default:
            break;
        }
    }
    // A truncated or malformed answer gives nothing, not the part read before the fault.
    if (reader.hasError() || found.isEmpty())
        return false;
    aSuggestions = found;
    return true;
}

bool TAQResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.NoneMIMEType() || type.XMLMIMEType();
}

void TAQResourceElement::ProcessElement() {
    QStringList found;
    const bool done = ContentTypeFits() && DecodeText() && ParseSuggestions(TextString(), found) && FStore &&
                      FStore(FQuery, found);
    if (done)
        FSuggestions = found;
    EndProcessing(done);
    OwnerSetCompleted();
}

void TAQResourceElement::OwnerSetCompleted() {
    if (!Stopping() && FPanelHandle != 0)
        static_cast<void>(plat::PostMessage(FPanelHandle, SuggestionsReadyMsg, ID(), 0));
    // Also after a failed fetch, which never reaches processing: nothing else would free the element.
    if (FRemove)
        FRemove(ID());
}
