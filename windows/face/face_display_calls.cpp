// The host's calls on a display object, made as the real host makes them: the mode's procedure with
// message 4 and then 1 and the host's dynamic_cast on the object it got, and the virtual calls by slot
// number in the vtable of the host's C++ ABI (the slot table of the host's MFD class, independent of
// how orbiter_api.h orders its declarations), with the button menu read at the host's packed stride.
// Built with RTTI, for the cast.
#include "face.h"

// The host's newer display class, derived from MFD: the host casts every display object it opens to
// it. Only its type takes part in the cast; nothing of it is built here.
class MFD2 : public MFD {
public:
    MFD2() = delete;
};

// The host's side of the MFD class (orbiter_api.h names it a friend): what it sets once the mode's
// procedure has returned.
struct MFDHostAccess {
    static void Place(MFD* object, DWORD cw, DWORD ch, void* instrument)
    {
        object->cw = cw;
        object->ch = ch;
        object->hostInstrument = instrument;
    }
};

namespace {

// Member functions of Microsoft's 32-bit ABI take the object in ECX (thiscall); the 64-bit ABI has
// one convention, the object first.
#if defined(_M_IX86)
#define SLOT_CALL __thiscall
constexpr unsigned MENU_STRIDE = 9;    // const char*, const char*, char: packed
#else
#define SLOT_CALL
constexpr unsigned MENU_STRIDE = 17;
#endif

// The MFD class's virtual slots in the host.
constexpr int SLOT_DESTRUCTOR = 0;   // the scalar deleting destructor
constexpr int SLOT_UPDATE = 1;
constexpr int SLOT_CONSUME_KEY_BUFFERED = 2;
constexpr int SLOT_CONSUME_BUTTON = 4;
constexpr int SLOT_BUTTON_LABEL = 5;
constexpr int SLOT_BUTTON_MENU = 6;

// The scalar deleting destructor's flag that frees the object's storage after destroying it.
constexpr unsigned DELETE_STORAGE = 1;

typedef void* (SLOT_CALL* DestructorSlot)(void* self, unsigned flags);
typedef void (SLOT_CALL* UpdateSlot)(void* self, HDC hdc);
typedef bool (SLOT_CALL* ConsumeKeyBufferedSlot)(void* self, DWORD key);
typedef bool (SLOT_CALL* ConsumeButtonSlot)(void* self, int bt, int event);
typedef char* (SLOT_CALL* ButtonLabelSlot)(void* self, int bt);
typedef int (SLOT_CALL* ButtonMenuSlot)(const void* self, const void** menu);

template <typename Slot>
Slot SlotOf(const void* object, int slot)
{
    void* const* vtable = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Slot>(vtable[slot]);
}

void NoteMessage(UINT message, OAPI_MSGTYPE result)
{
    if (faceRecord.messageCount >= FACE_MAX_MESSAGES) return;
    faceRecord.messages[faceRecord.messageCount] = message;
    faceRecord.results[faceRecord.messageCount] = reinterpret_cast<void*>(static_cast<INT_PTR>(result));
    ++faceRecord.messageCount;
}

// dynamic_cast<MFD2*> as the host makes it (inside try/catch(...)): Microsoft's runtime reads the RTTI
// locator in the word before the object's vtable. A fault, or the runtime's exception for an object
// without type information, is caught and its code kept.
void CastAsTheHost(void* object)
{
    faceRecord.castRan = 1;
    faceRecord.castException = 0;
    const void* volatile result = nullptr;
    __try {
        result = dynamic_cast<MFD2*>(static_cast<MFD*>(object));
    } __except (faceRecord.castException = _exception_code(), EXCEPTION_EXECUTE_HANDLER) {
        result = nullptr;
    }
    faceRecord.castResult = result;
}

void* Open(OAPI_MSGTYPE (*proc)(UINT, UINT, WPARAM, LPARAM), UINT displayIndex, DWORD width, DWORD height, VESSEL* vessel)
{
    faceRecord.castRan = 0;
    faceRecord.castResult = nullptr;
    faceRecord.messageCount = 0;
    const LPARAM vesselParam = reinterpret_cast<LPARAM>(vessel);
    MFDMODEOPENSPEC size = {width, height};
    OAPI_MSGTYPE result = proc(OAPI_MSG_MFD_OPENEDEX, displayIndex, reinterpret_cast<WPARAM>(&size), vesselParam);
    NoteMessage(OAPI_MSG_MFD_OPENEDEX, result);
    if (result == 0) {
        result = proc(OAPI_MSG_MFD_OPENED, displayIndex, MAKEWPARAM(width, height), vesselParam);
        NoteMessage(OAPI_MSG_MFD_OPENED, result);
    }
    void* object = reinterpret_cast<void*>(static_cast<INT_PTR>(result));
    if (object != nullptr) CastAsTheHost(object);
    return object;
}

void Place(void* object, DWORD cw, DWORD ch, void* instrument)
{
    MFDHostAccess::Place(static_cast<MFD*>(object), cw, ch, instrument);
}

void Update(void* object, HDC hdc) { SlotOf<UpdateSlot>(object, SLOT_UPDATE)(object, hdc); }

bool ConsumeKeyBuffered(void* object, DWORD key)
{
    return SlotOf<ConsumeKeyBufferedSlot>(object, SLOT_CONSUME_KEY_BUFFERED)(object, key);
}

bool ConsumeButton(void* object, int button, int event)
{
    return SlotOf<ConsumeButtonSlot>(object, SLOT_CONSUME_BUTTON)(object, button, event);
}

const char* ButtonLabel(void* object, int button)
{
    return SlotOf<ButtonLabelSlot>(object, SLOT_BUTTON_LABEL)(object, button);
}

// The entries as the host reads them: MENU_STRIDE bytes apart, each two pointers and the key character.
int ButtonMenu(const void* object, const MFDBUTTONMENU** menu)
{
    const void* first = nullptr;
    const int count = SlotOf<ButtonMenuSlot>(object, SLOT_BUTTON_MENU)(object, &first);
    faceRecord.menuCount = count;
    faceRecord.menuStride = MENU_STRIDE;
    const char* bytes = static_cast<const char*>(first);
    for (int k = 0; bytes != nullptr && k < count && k < FACE_MAX_MENU; ++k) {
        const char* entry = bytes + static_cast<size_t>(k) * MENU_STRIDE;
        FaceMenuLine& line = faceRecord.menu[k];
        __builtin_memcpy(&line.line1, entry, sizeof line.line1);
        __builtin_memcpy(&line.line2, entry + sizeof(void*), sizeof line.line2);
        line.selchar = entry[2 * sizeof(void*)];
    }
    if (menu != nullptr) *menu = static_cast<const MFDBUTTONMENU*>(first);
    return count;
}

void Destroy(void* object)
{
    ++faceRecord.deleted;
    SlotOf<DestructorSlot>(object, SLOT_DESTRUCTOR)(object, DELETE_STORAGE);
}

}  // namespace

const RiderDisplayCalls FACE_DISPLAY_CALLS = {
    Open, Place, Update, ConsumeKeyBuffered, ConsumeButton, ButtonLabel, ButtonMenu, Destroy,
};
