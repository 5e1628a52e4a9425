// orbiter.exe: the host stand-in's face in the host's own C++ ABI (Microsoft's), built by clang in MSVC
// mode without a C++ standard library. It exports the host's calls under the host's names and
// forwards each to the host stand-in (rider_host.dll, mingw-w64) through host_bridge.h; the host
// stand-in's calls on display objects come back here and become the virtual calls the real host makes.
#pragma once

#include "harness/face_record.h"
#include "host/host_bridge.h"

// The host stand-in's calls, from RiderHostConnect; set before any module loads.
extern const RiderHostCalls* faceHost;
// What the face saw, for the harness.
extern FaceRecord faceRecord;
// The host's calls on display objects, made here in the objects' ABI.
extern const RiderDisplayCalls FACE_DISPLAY_CALLS;
