#pragma once

#include <QLoggingCategory>

// The program's one log category; installLogFormat() makes its lines read "[Tolvane] …".
Q_DECLARE_LOGGING_CATEGORY(lcTolvane)

void installLogFormat();
