// The mix of what the engines played, written by the mixer the OrbiterSound stand-in uses.
#include "engine_state.h"

int XRSoundWriteMix(const char* path, double endTime, char* error, int errorSize) {
    return wave_mix::WriteMix(xrsound::TheState().plays, path, endTime, error, errorSize) ? 1 : 0;
}

double XRSoundMixEnd() { return wave_mix::MixEnd(xrsound::TheState().plays); }

double XRSoundMixLimit() { return wave_mix::MixLimit(); }
