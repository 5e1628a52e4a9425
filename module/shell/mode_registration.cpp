#include "shell/mode_registration.h"

#include "core/slot_tables.h"
#include "core/sound_events.h"
#include "host/host_calls.h"
#include "ui/rozez_uza.h"

const char MODE_NAME[] = "Rider MFD";

int32_t modeId;

namespace {

const char MODULE_DATE[] = "Apr 25 2006";

// The host keeps a pointer to the record for as long as the mode is registered.
MFDMODESPEC modeRecord;

}  // namespace

OAPI_MSGTYPE RiderModeMessage(UINT msg, UINT /*mode*/, WPARAM wparam, LPARAM lparam)
{
    // Opened by message 1 only: to the host's first message (OAPI_MSG_MFD_OPENEDEX) it answers 0, and
    // the host then sends message 1.
    if (msg != OAPI_MSG_MFD_OPENED) return 0;
    const DWORD width = static_cast<DWORD>(wparam & 0xFFFF);
    const DWORD height = static_cast<DWORD>((wparam >> 16) & 0xFFFF);
    // Without memory for the object the host gets no display, and the module's state is untouched.
    RozezUZA* display = new RozezUZA(width, height, reinterpret_cast<VESSEL*>(lparam));
    return reinterpret_cast<OAPI_MSGTYPE>(display);
}

void StartModule()
{
    modeRecord.name = const_cast<char*>(MODE_NAME);   // the host only reads it
    modeRecord.key = MODE_KEY;
    modeRecord.msgproc = RiderModeMessage;
    modeId = HostRegisterMode(modeRecord);
    LoadDefaultSoundEvents();
}

void StopModule()
{
    HostUnregisterMode(modeId);
}

int ModuleVersion()
{
    static int version = 0;
    static bool known = false;
    if (!known) {
        version = HostDate2Int(MODULE_DATE);
        known = true;
    }
    return version;
}
