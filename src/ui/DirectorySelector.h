#pragma once

#include <QString>

class QWidget;

// Lets the user pick a folder, starting at InitialDir.
class TDirectorySelector {
public:
    explicit TDirectorySelector(QWidget* aOwner = nullptr) : FOwner(aOwner) {}

    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& aValue) { FInitialDir = aValue; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& aValue) { FCaption = aValue; }
    const QString& SelectedDir() const { return FSelectedDir; }

    // Modal. True when a folder was chosen; a cancelled choice leaves SelectedDir as it was.
    [[nodiscard]] bool Execute();

private:
    QWidget* FOwner = nullptr;
    QString FInitialDir;
    QString FCaption;
    QString FSelectedDir;
};
