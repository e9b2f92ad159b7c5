#pragma once

#include <QWidget>

class TChatInputLine;
class TChatLog;

// A private conversation with one other user.
class TChatPrivChannelPage final : public QWidget {
    Q_OBJECT

public:
    explicit TChatPrivChannelPage(const QString& aDstNickname, QWidget* aParent = nullptr);

    [[nodiscard]] const QString& DstNickname() const { return FDstNickname; }
    // The text exactly as received or sent; nothing when either part is empty.
    void ShowMessage(const QString& aNickname, const QString& aText);
    void EnableButtons(bool aEnabled);
    void UpdateTranslation();
    [[nodiscard]] TChatLog* Log() const { return FLog; }

Q_SIGNALS:
    void SendRequested(const QString& aDstNickname, const QString& aText);

private:
    QString FDstNickname;
    TChatLog* FLog = nullptr;
    TChatInputLine* FInput = nullptr;
};
