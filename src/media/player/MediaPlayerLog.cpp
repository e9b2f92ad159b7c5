/*
 * Defines the logging category the player's code writes through.
 */
#include "media/player/MediaPlayerLog.h"

Q_LOGGING_CATEGORY(lcMediaPlayer, "corvalune.media.player", QtWarningMsg)
