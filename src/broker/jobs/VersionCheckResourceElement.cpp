/*
 * Posts the running version and compares the answer with it. CopyFormDataSetList supplies the form
 * body; ProcessElement later decodes the answer, sets FNewVerAvlbl through NewerVersion and only
 * then ends the processing and notifies the owners, so that the flag is settled when they hear of
 * it.
 */
#include "broker/jobs/VersionCheckResourceElement.h"

#include <QStringList>

#include "core/FormDataSetList.h"
#include "resources/OwnerInfo.h"

namespace {

constexpr int32_t CodePageUTF8 = 65001;

uint32_t NumberOrZero(const QString& aText) {
    bool ok = false;
    const uint32_t value = aText.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

} // namespace

TVersionCheckResourceElement::TVersionCheckResourceElement(uint32_t aID, uint32_t aProgVersion)
    : TTextResourceElement(aID), FProgVersion(aProgVersion) {
    SetHTTPMethod(MethodPOST);
    SetSaveToCache(false);
}

uint32_t TVersionCheckResourceElement::VersionNumber(uint32_t aMajor, uint32_t aMinor, uint32_t aBuild) {
    return aMajor * 1000000U + aMinor * 1000U + aBuild;
}

bool TVersionCheckResourceElement::NewerVersion(const QString& aAnswer, uint32_t aProgVersion) {
    const QString text = aAnswer.trimmed();
    const qsizetype first = text.indexOf(u'.');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'.', first + 1);
    if (second < 0 || second + 1 >= text.size())
        return false;
    const uint32_t published =
        VersionNumber(NumberOrZero(text.left(first)), NumberOrZero(text.mid(first + 1, second - first - 1)),
                      NumberOrZero(text.mid(second + 1)));
    return published > aProgVersion;
}

bool TVersionCheckResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.NoneMIMEType() || type.PlainTextMIMEType() || type.HTMLMIMEType();
}

void TVersionCheckResourceElement::ProcessElement() {
    // An unfit type skips the decoding; either failure leaves the flag unchanged.
    const bool done = ContentTypeFits() && DecodeText();
    if (done)
        FNewVerAvlbl = NewerVersion(TextString(), FProgVersion);
    EndProcessing(done);
    OwnerSetCompleted();
}

void TVersionCheckResourceElement::OwnerSetCompleted() {
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}

bool TVersionCheckResourceElement::CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                                       std::unique_ptr<TContentType>& aEncType,
                                                       int32_t& aCodePage) const {
    // Both are set even when false is returned; the form list is then left alone.
    aEncType.reset();
    aCodePage = CodePageUTF8;
    const std::vector<TOwnerInfo> owners = Owners();
    if (owners.empty() || owners.front().OwnerType() != TOwnerInfo::otThread)
        return false;
    aFormDataSetList = std::make_unique<TFormDataSetList>();
    aFormDataSetList->AddFormDataSet(QStringLiteral("v"), QString::number(FProgVersion), 0);
    return true;
}
