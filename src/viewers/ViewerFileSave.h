#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

class QWidget;

// What a viewer's Save did: the error text of the file system when the file could not be written.
struct TViewerSaveResult {
    bool Saved = false;
    QString Error;
};

// Writes aBytes to aFileName whole or not at all (a temporary file beside it takes the name), then
// marks the file with aOrigin, the address the bytes came from, as downloaded files are marked. A
// mark the file system cannot keep does not undo the save.
[[nodiscard]] TViewerSaveResult SaveViewerBytes(const QString& aFileName, const QByteArray& aBytes,
                                                const QString& aOrigin);

// The Save button of a viewer: the save dialog in the downloads folder, the question before an
// existing file is replaced, and a message when the file could not be written. The question and
// the message can be replaced (tests answer them).
class TViewerSaveAction {
public:
    using TQuestion = std::function<bool(const QString& aFileName)>;
    using TReport = std::function<void(const QString& aFileName, const QString& aError)>;

    void SetReplaceQuestion(TQuestion aQuestion) { FReplaceQuestion = std::move(aQuestion); }
    void SetFailureReport(TReport aReport) { FFailureReport = std::move(aReport); }

    // The dialog proposes aFileName in aFolder; then as SaveTo.
    void AskAndSave(QWidget* aParent, const QString& aFolder, const QString& aFileName,
                    const QByteArray& aBytes, const QString& aOrigin);
    // Asks before replacing an existing aFileName (no: nothing written), saves, and tells the user
    // when it failed. The result of the write; not saved after a no.
    TViewerSaveResult SaveTo(QWidget* aParent, const QString& aFileName, const QByteArray& aBytes,
                             const QString& aOrigin);

private:
    TQuestion FReplaceQuestion;
    TReport FFailureReport;
};
