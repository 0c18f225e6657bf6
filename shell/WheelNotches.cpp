// SPDX-License-Identifier: GPL-3.0-or-later
#include "WheelNotches.h"

#include <QWheelEvent>

// Carries the remainder between calls: 80 and 80 again return 0, then 1, with 40 left over.
int WheelNotches::turn(int angleDelta)
{
    if ((angleDelta > 0) != (m_rest > 0))
        m_rest = 0;
    m_rest += angleDelta;
    const int notches = m_rest / QWheelEvent::DefaultDeltasPerStep;
    m_rest -= notches * QWheelEvent::DefaultDeltasPerStep;
    return notches;
}
