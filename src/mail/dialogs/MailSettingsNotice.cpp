#include "mail/dialogs/MailSettingsNotice.h"

TMailSettingsNotice& TMailSettingsNotice::Global() {
    static TMailSettingsNotice notice;
    return notice;
}
