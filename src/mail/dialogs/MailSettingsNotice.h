#pragma once

#include <QObject>

// Tells the open windows that the mail dialogs stored changed accounts or signatures, so that
// what they show follows the store. GUI thread.
class TMailSettingsNotice : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] static TMailSettingsNotice& Global();

Q_SIGNALS:
    void Stored();
};
