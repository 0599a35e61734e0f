#pragma once
// The program's logging category: failures the user is not told about are noted here, off by
// default (QT_LOGGING_RULES="kavel.debug=true" shows them).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKavel)
