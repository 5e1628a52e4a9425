// The large clock's fields from a time in seconds.
#pragma once

// Splits seconds into whole hours, minutes (0 to 59), seconds (0 to 59) and hundredths (0 to 99, not
// rounded). Negative times show as zero; a fraction of .995 or more gives 99 hundredths, as the field
// has room for two digits only.
void SplitClockTime(double seconds, double& hours, double& minutes, double& wholeSeconds, double& hundredths);
