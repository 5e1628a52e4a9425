// The engines: one per module name and session, handed out by the add-on's one C function; the log and
// the driver's calls that read and forget the state or end the session.
#include "engine_state.h"

#include "orbiter_api.h"

#include <cstdio>

namespace xrsound {

State& TheState() {
    static State state;   // destroyed with the add-on: nothing outside it holds its memory
    return state;
}

int Log(XRSoundOp op, const Engine* engine, int id, const char* text, int result) {
    XRSoundCall call{};
    call.time = oapiGetSimTime();
    call.op = op;
    call.engine = engine != nullptr ? engine->number : -1;
    call.id = id;
    call.result = result;
    call.destroyed = engine != nullptr && engine->destroyed ? 1 : 0;
    std::snprintf(call.text, sizeof call.text, "%s", text ? text : "");
    TheState().log.push_back(call);
    return result;
}

XRSoundCall& LastCall() { return TheState().log.back(); }

namespace {

// This session's engine under the name, created when there is none yet; null for a null or empty name.
Engine* EngineUnder(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    std::vector<std::unique_ptr<Engine>>& engines = TheState().engines;
    for (const std::unique_ptr<Engine>& e : engines)
        if (!e->destroyed && e->name == name) return e.get();
    engines.push_back(std::unique_ptr<Engine>(new Engine(name, static_cast<int>(engines.size()))));
    return engines.back().get();
}

}  // namespace

}  // namespace xrsound

using xrsound::TheState;

XRSoundModuleEngine* GetModuleXRSoundEngineInstance(const char* uniqueModuleName) {
    xrsound::Engine* engine = xrsound::EngineUnder(uniqueModuleName);
    xrsound::Log(XRSOUND_OP_ENGINE, engine, 0, uniqueModuleName, engine != nullptr ? engine->number : -1);
    return engine;
}

int XRSoundCallCount() { return static_cast<int>(TheState().log.size()); }

const XRSoundCall* XRSoundCallAt(int index) {
    const auto& log = TheState().log;
    return index >= 0 && index < static_cast<int>(log.size()) ? &log[index] : nullptr;
}

void XRSoundReset() { TheState() = xrsound::State(); }

void XRSoundSimulationEnd() {
    const double now = oapiGetSimTime();
    int destroyed = 0;
    for (const std::unique_ptr<xrsound::Engine>& e : TheState().engines) {
        if (e->destroyed) continue;
        e->Destroy(now);
        ++destroyed;
    }
    xrsound::Log(XRSOUND_OP_SESSION_END, nullptr, 0, nullptr, destroyed);
}
