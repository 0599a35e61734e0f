#include "base/log.h"

// Critical and above only by default: debug, info and warning lines wait for a rule.
Q_LOGGING_CATEGORY(lcKavel, "kavel", QtCriticalMsg)
