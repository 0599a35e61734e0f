/*
 * Defines the logging category, shown from warnings upward unless rules say otherwise.
 */
#include "platform/log.h"

Q_LOGGING_CATEGORY(lcKavel, "kavel", QtWarningMsg)
