#include "rozez_uza.h"

#include <math.h>

void RozezUZA::SetClock(double seconds)
{
    // A burn aborted at the step after its end leaves a negative time; it shows as zero.
    const double t = seconds > 0.0 ? seconds : 0.0;
    clockHours = floor(t / 3600.0);
    const double rest = t - clockHours * 3600.0;
    clockMinutes = floor(rest / 60.0);
    clockSeconds = floor(rest - clockMinutes * 60.0);
    clockHundredths = (t - floor(t)) * 100.0;
    // "%02.f" would round 99.5 and more up to three digits, in a field of two.
    if (clockHundredths >= 99.5) clockHundredths = 99.0;
}
