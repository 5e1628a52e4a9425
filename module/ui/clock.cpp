#include "ui/clock.h"

#include <math.h>

void SplitClockTime(double seconds, double& hours, double& minutes, double& wholeSeconds, double& hundredths)
{
    // A burn aborted at the step after its end leaves a negative time; it shows as zero.
    const double t = seconds > 0.0 ? seconds : 0.0;
    hours = floor(t / 3600.0);
    const double rest = t - hours * 3600.0;
    minutes = floor(rest / 60.0);
    wholeSeconds = floor(rest - minutes * 60.0);
    hundredths = (t - floor(t)) * 100.0;
    // "%02.f" would round 99.5 and more up to three digits, in a field of two.
    if (hundredths >= 99.5) hundredths = 99.0;
}
