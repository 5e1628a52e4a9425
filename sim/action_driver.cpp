#include "action_driver.h"

#include "module_save.h"

#include "ui/controls.h"
#include "ui/value_entry.h"

#include <cstdlib>

namespace {

// Button 0 is R/S, in the module's button order.
bool IsRunStop(const Action& a) {
    if (a.kind == ActionKind::Key) return a.key == static_cast<int>(KEY_RUN_STOP);
    return a.kind == ActionKind::Button && a.button == 0 && (a.event & PANEL_MOUSE_LBDOWN);
}

}  // namespace

void ActionDriver::Start(double step) {
    // The tanks are read in the hook: the module sets the levels before the step's thrust is applied.
    host::SetEventHook([this](const host::HostEvent& e) {
        events_.push_back(e);
        events_.back().time += sessionStart_;
        if (e.kind == host::HostEvent::ThrusterSetByModule) burns_.ThrusterSet(e.vessel, e.group, e.level, events_.back().time, inStep_);
    });
    events_.reserve(256);
    step_ = step;
    burns_.SetStep(step_);
    base_ = host::SimTime();
    burns_.SessionStarted(Now());   // a resumed save's engines may fire from the start
}

bool ActionDriver::NextSoundCall(HeardCall* heard) {
    if (!sounds_.Next(world_->sound, heard)) return false;
    heard->time += sessionStart_;   // the add-on logs the host's clock
    return true;
}

void ActionDriver::Finish(double t) {
    host::SetEventHook({});
    burns_.EndOfRun(t);
}

ActionOutcome ActionDriver::Do(const Action& a, double now) {
    host::Vessel* focus = host::Focus();
    // The burn time a run that R/S starts will burn, as the module holds it before the press.
    const double burnTime = IsRunStop(a) && focus ? ModuleBurnTime(world_->module, focus) : -1.0;
    ActionOutcome out;
    switch (a.kind) {
    case ActionKind::Key:
    case ActionKind::Button: out = Press(a); break;
    case ActionKind::Type: out = Type(a); break;
    case ActionKind::Cancel:
        out.boxOpen = host::InputBoxOpen();
        if (out.boxOpen) out.title = host::InputBoxTitle();
        host::CancelInputBox();
        break;
    case ActionKind::StepLength:
        step_ = a.stepLength;
        base_ = host::SimTime();   // the host's clock, which now is not after a session change
        stepsSinceBase_ = 0;
        burns_.SetStep(step_);
        break;
    case ActionKind::Frame: break;   // the caller's: only run writes frames
    case ActionKind::Session: out = ChangeSession(a, now); break;
    default: out = OnVessel(a, now); break;
    }
    if (host::TakeRedrawRequest(world_->display)) {
        ReadPage();
        out.redrawn = true;
    }
    if (IsRunStop(a) && out.redrawn) PlanRun(focus, burnTime);
    return out;
}

ActionOutcome ActionDriver::Press(const Action& a) {
    ActionOutcome out;
    const size_t before = events_.size();
    out.consumed = a.kind == ActionKind::Key ? host::PressKey(world_->display, static_cast<DWORD>(a.key))
                                             : host::PressButton(world_->display, a.button, a.event);
    for (size_t i = before; i < events_.size(); ++i)
        if (events_[i].kind == host::HostEvent::InputBoxOpened) out.openedBox = true;
    return out;
}

ActionOutcome ActionDriver::Type(const Action& a) {
    ActionOutcome out;
    out.boxOpen = host::InputBoxOpen();
    if (!out.boxOpen) return out;
    out.title = host::InputBoxTitle();
    host::Vessel* focus = host::Focus();
    out.taken = host::ConfirmInputBox(a.text);
    if (out.taken && out.title == BURN_BOX_TITLE && focus) burns_.BurnTimeEntered(focus);
    return out;
}

ActionOutcome ActionDriver::OnVessel(const Action& a, double now) {
    ActionOutcome out;
    host::Vessel* v = a.vessel.empty() ? nullptr : FindVesselByName(a.vessel);
    if (a.kind != ActionKind::Add && a.kind != ActionKind::Focus && !v) {
        out.done = false;
        return out;
    }
    if (a.kind == ActionKind::Remove || a.kind == ActionKind::Replace) burns_.VesselLeaving(v, now);
    ApplyVesselAction(a);
    return out;
}

// R/S started a run when the page it had the host redraw shows one. Its FUEL USE figures are the plan
// the pilot saw before R/S: a start changes neither the values they come from nor the focus vessel.
void ActionDriver::PlanRun(host::Vessel* focus, double burnTime) {
    if (!focus || page_.state == PageState::Setup || page_.state == PageState::Unknown) return;
    const double predicted = std::strtod(page_.mainFuel, nullptr) + std::strtod(page_.hoverFuel, nullptr);
    burns_.Plan(focus, burnTime, predicted, Now());
}

void ActionDriver::Step() {
    const double before = host::SimTime();
    burns_.BeforeStep();
    inStep_ = true;
    host::Step(step_);
    inStep_ = false;
    ++steps_;
    host::SetSimTime(base_ + static_cast<double>(++stepsSinceBase_) * step_);
    burns_.AfterStep(sessionStart_ + before);
}

const PageModel& ActionDriver::ReadPage() {
    if (world_->display) ObservePage(world_, &page_);   // none open: the page as last read
    return page_;
}
