#pragma once

#include <QString>

// One channel of a channel-list reply, as the server sent it.
struct TIRCServerListItem {
    QString Channel;
    // The user count as text.
    QString Users;
    QString Topic;

    // The topic without IRC colours and control characters.
    [[nodiscard]] QString CleanTopic() const;
};
