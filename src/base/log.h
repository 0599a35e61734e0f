#pragma once
// The program's log category, "kavel". It is silent unless asked for, so a user never sees it;
// a developer turns it on with QT_LOGGING_RULES="kavel*=true" (or "kavel.warning=true" for the
// failures alone). Failures the user sees only by their effect (a picture that stays blank, a
// slide that does not change) say here what failed.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKavel)
