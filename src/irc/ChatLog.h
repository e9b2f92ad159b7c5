#pragma once

#include <QTextEdit>

// The read-only text of a chat tab: event lines and "nickname : text" message lines, each kept for
// the life of the tab.
class TChatLog final : public QTextEdit {
    Q_OBJECT

public:
    explicit TChatLog(QWidget* aParent = nullptr);

    // Nothing for an empty line.
    void AddEventLine(const QString& aText);
    // Nothing when either part is empty.
    void AddMessageLine(const QString& aNickname, const QString& aText);

private:
    void AppendHtml(const QString& aHtml);
};
