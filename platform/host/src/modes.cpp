// The display-mode registry.
#include "module_code.h"
#include "world.h"

#include <algorithm>

using host::TheWorld;

// Keeps the display modes in registration order in the world's list. Registering appends and
// unregistering erases by id, and each reports an event to the driver's hook after the list has
// changed. Ids come from a counter that outlives removals, so a stale id matches nothing.
int oapiRegisterMFDMode(MFDMODESPEC& desc) {
    host::World& w = TheWorld();
    host::Mode m;
    m.id = w.nextModeId++;
    m.name = desc.name ? desc.name : "";
    m.key = static_cast<int>(desc.key);
    m.proc = desc.msgproc;
    w.modes.push_back(m);
    host::HostEvent e = host::NewEvent(host::HostEvent::ModeRegistered);
    e.text = m.name;
    e.index = m.id;
    host::Report(e);
    return m.id;
}

bool oapiUnregisterMFDMode(int id) {
    std::vector<host::Mode>& modes = TheWorld().modes;
    auto it = std::find_if(modes.begin(), modes.end(), [id](const host::Mode& m) { return m.id == id; });
    // An unknown id returns false and reports no event, which lets DropModes pass ids that are
    // already gone.
    if (it == modes.end()) return false;
    modes.erase(it);
    host::HostEvent e = host::NewEvent(host::HostEvent::ModeUnregistered);
    e.index = id;
    host::Report(e);
    return true;
}

namespace host {

std::vector<ModeInfo> Modes() {
    std::vector<ModeInfo> out;
    for (const Mode& m : TheWorld().modes) out.push_back(ModeInfo{m.id, m.name, m.key});
    return out;
}

// Names may repeat; the earliest registered mode wins.
int FindMode(const std::string& name) {
    for (const Mode& m : TheWorld().modes)
        if (m.name == name) return m.id;
    return -1;
}

// UnloadModule collects these before closing the library, while the procedures' addresses can
// still be matched to it.
std::vector<int> ModesOf(void* handle) {
    std::vector<int> ids;
    for (const Mode& m : TheWorld().modes)
        if (CodeIn(reinterpret_cast<const void*>(m.proc), handle)) ids.push_back(m.id);
    return ids;
}

void DropModes(const std::vector<int>& ids) {
    for (int id : ids) oapiUnregisterMFDMode(id);
}

}  // namespace host
