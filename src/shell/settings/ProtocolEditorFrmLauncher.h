#pragma once

#include <cstdint>
#include <memory>

#include <QString>

class QWidget;
class TProtocolItem;
class TTProtocolEditorFrm;

// Edits one protocol handler in the protocol editor, on a private copy of the entry: the caller
// copies the entry in, runs the editor and, when it was confirmed, copies the entry out.
class TProtocolEditorFrmLauncher {
public:
    TProtocolEditorFrmLauncher();
    ~TProtocolEditorFrmLauncher();
    TProtocolEditorFrmLauncher(const TProtocolEditorFrmLauncher&) = delete;
    TProtocolEditorFrmLauncher& operator=(const TProtocolEditorFrmLauncher&) = delete;

    bool CopyFromProtocol(const TProtocolItem* aSrcProtocol);
    bool CopyToProtocol(TProtocolItem* aDstProtocol) const;
    // Shows the editor modally; true when the user confirmed it.
    [[nodiscard]] bool Execute(QWidget* aParent);

    // The scheme number; 132 (unknown) means none chosen.
    [[nodiscard]] int32_t Scheme() const;
    void SetScheme(int32_t aValue);
    [[nodiscard]] QString Path() const;
    void SetPath(const QString& aValue);
    void SetOkClicked() { FOkClicked = true; }

private:
    std::unique_ptr<TProtocolItem> FItem;
    bool FOkClicked = false;
};
