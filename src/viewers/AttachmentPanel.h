#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include "shell/TabContentsPanel.h"
#include "viewers/ViewerFileSave.h"

class QHBoxLayout;
class QToolButton;

// A tab that holds the bytes of one file, such as a message attachment, with a Save button that
// writes them, marked with where they came from, and says so when that failed.
class TAttachmentPanel : public TTabContentsPanel {
    Q_OBJECT

public:
    explicit TAttachmentPanel(QWidget* aParent = nullptr);
    ~TAttachmentPanel() override;

    // A copy of all of aBytes.
    virtual bool LoadFromBytes(const QByteArray& aBytes);
    [[nodiscard]] QByteArray Bytes() const;
    // The name proposed when saving.
    void SetFileName(const QString& aFileName) { FFileName = aFileName; }
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    // The address the bytes came from, which a saved copy is marked with.
    void SetOrigin(const QString& aOrigin) { FOrigin = aOrigin; }

    virtual void SaveBtnClick();
    // The bytes to aFileName, asking before an existing file is replaced.
    [[nodiscard]] TViewerSaveResult SaveToFile(const QString& aFileName);
    [[nodiscard]] TViewerSaveAction& SaveAction() { return FSaveAction; }

    // A local file's path or address: its bytes, its name as the caption.
    bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void UpdateTranslation() override;

protected:
    void CreateObjects() override;
    [[nodiscard]] QHBoxLayout* Buttons() const { return FButtons; }

private:
    mutable QMutex FStreamCS;
    QByteArray FStream;
    QString FFileName;
    QString FOrigin;
    QWidget* FButtonPanel = nullptr;
    QHBoxLayout* FButtons = nullptr;
    QToolButton* FSaveBtn = nullptr;
    TViewerSaveAction FSaveAction;
};
