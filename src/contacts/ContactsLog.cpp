/*
 * Defines the logging category of the contacts code; messages below warning level are off by
 * default.
 */
#include "contacts/ContactsLog.h"

Q_LOGGING_CATEGORY(lcContacts, "corvalune.contacts", QtWarningMsg)
