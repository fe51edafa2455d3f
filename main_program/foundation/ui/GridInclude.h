// The grid control for code built without Qt's lower-case keywords: its
// header still names its signal section with the keyword, which is lent to
// it here for the length of the include.
#pragma once

#if defined(QT_NO_KEYWORDS) && !defined(signals)
#define signals Q_SIGNALS
#include "grid/GridControl.h"
#undef signals
#else
#include "grid/GridControl.h"
#endif
