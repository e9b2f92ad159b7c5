#include "broker/hub/BrokerLog.h"

Q_LOGGING_CATEGORY(lcBroker, "corvalune.broker", QtWarningMsg)
