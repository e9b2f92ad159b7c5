#pragma once

#include <QLoggingCategory>

// The media player's log; silent below warnings unless "corvalune.media.player.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcMediaPlayer)
