/*
 * Turns a finished download into a file on disk or, for the phishing list, into addresses for a
 * callback. ProcessElement picks the route by compression type, records the outcome with
 * EndProcessing and then notifies the owners, on failure as well as on success.
 */
#include "broker/jobs/FileResourceElement.h"

#include <QBuffer>
#include <QDir>

#include "broker/jobs/PhishingListReader.h"
#include "core/text/Compression.h"
#include "core/text/SystemHelpers.h"

using namespace Qt::StringLiterals;

TFileResourceElement::TFileResourceElement(uint32_t aID) : TResourceElement(aID) {
    // These answers go to their own folder or to the import call, so they are kept out of the
    // cache.
    SetSaveToCache(false);
}

QString TFileResourceElement::DefaultExtension() const {
    // The dot is kept: "en_US.zip" gives ".zip", and a name without a dot gives an empty text.
    const qsizetype dot = FFileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : FFileName.mid(dot);
}

bool TFileResourceElement::SafeFileName() const {
    return !FFileName.isEmpty() && !FFileName.contains(u'/') && !FFileName.contains(u'\\') &&
           FFileName != u"."_s && FFileName != u".."_s;
}

void TFileResourceElement::ProcessElement() {
    bool done = false;
    // The phishing list is the one type that needs no folder, as nothing is written for it. An
    // empty answer counts as failed for every type.
    if (StreamSize() > 0 && (!FFilePath.isEmpty() || FCompressionType == CompressionPhishingList)) {
        switch (FCompressionType) {
        case CompressionZIP:
            done = DecompressZIPStream(FFilePath);
            break;
        case CompressionZLIB:
            done = SafeFileName() && DecompressZLIBStream(FFilePath, FFileName);
            break;
        case CompressionPhishingList:
            done = ImportPhishingList();
            break;
        default:
            done = SaveFile();
            break;
        }
    }
    EndProcessing(done);
    OwnerSetCompleted();
}

void TFileResourceElement::OwnerSetCompleted() {
    // Thread owners get the job's completion; a dictionary owner at its thread and its window.
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}

bool TFileResourceElement::SaveFile() const {
    if (!SafeFileName())
        return false;
    QByteArray bytes;
    if (!CopyToBuffer(bytes) || bytes.isEmpty())
        return false;
    // Told by content, not by file name, so an address may switch to a packed answer without any
    // change to the job.
    if (bytes.startsWith("BZh")) {
        QBuffer source(&bytes);
        QByteArray unpacked;
        QBuffer target(&unpacked);
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
            !DecompressStream(&source, &target, DecompressBzip2, MaxUnpackedSize) || unpacked.isEmpty())
            return false;
        bytes = std::move(unpacked);
    }
    return WriteFileWhole(QDir(FFilePath).filePath(FFileName), bytes);
}

bool TFileResourceElement::ImportPhishingList() const {
    // Checked first, so nothing is unpacked when nobody would take the result.
    if (!FImportCall)
        return false;
    QByteArray packed;
    if (!CopyToBuffer(packed) || packed.isEmpty())
        return false;
    QBuffer source(&packed);
    QByteArray text;
    QBuffer target(&text);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) ||
        !DecompressStream(&source, &target, DecompressBzip2, MaxUnpackedSize))
        return false;
    QStringList addresses;
    // The callback runs only after the text was read successfully, and its own false makes the
    // whole job fail.
    return TPhishingListReader::ReadAddresses(text, addresses) && FImportCall(addresses);
}
