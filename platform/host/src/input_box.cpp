// The input box: one pending box, answered by the driver with text or cancelled.
#include "module_code.h"
#include "world.h"

#include <vector>

using host::TheWorld;

// A call while a box is still pending overwrites that box, and the earlier callback is not run;
// there is no queue.
void oapiOpenInputBox(char* title, bool (*Clbk)(void* id, char* str, void* usrdata), char* buf, int vislen,
                      void* usrdata) {
    host::InputBox& box = TheWorld().inputBox;
    box.open = true;
    box.title = title ? title : "";
    box.initialText = buf ? buf : "";
    box.visibleLength = vislen;
    box.userData = usrdata;
    box.callback = Clbk;
    // Reported last, once every field is set, so whoever handles the event can already read the
    // new box.
    host::HostEvent e = host::NewEvent(host::HostEvent::InputBoxOpened);
    e.text = box.title;
    host::Report(e);
}

namespace host {

// This and the getters below answer for a pending box only; otherwise they give false, empty, 0 or
// null.
bool InputBoxOpen() { return TheWorld().inputBox.open; }
std::string InputBoxTitle() { return TheWorld().inputBox.open ? TheWorld().inputBox.title : std::string(); }
std::string InputBoxInitialText() {
    return TheWorld().inputBox.open ? TheWorld().inputBox.initialText : std::string();
}
int InputBoxVisibleLength() { return TheWorld().inputBox.open ? TheWorld().inputBox.visibleLength : 0; }
void* InputBoxUserData() { return TheWorld().inputBox.open ? TheWorld().inputBox.userData : nullptr; }

// Returns the callback's own answer. False can also mean that no box was open or that it had no
// callback, and in the latter case the box is closed all the same.
bool ConfirmInputBox(const std::string& text) {
    // A copy, because the reset below wipes the callback and user data; its address is the
    // callback's id, valid only during the call.
    InputBox box = TheWorld().inputBox;
    if (!box.open) return false;
    // Closed before the callback runs: the callback may open the next box.
    TheWorld().inputBox = InputBox();
    if (!box.callback) return false;
    std::vector<char> buffer(text.begin(), text.end());   // the callback gets writable text
    buffer.push_back('\0');
    return box.callback(&box, buffer.data(), box.userData);
}

void CancelInputBox() { TheWorld().inputBox = InputBox(); }

void CancelInputBoxOf(void* handle) {
    const InputBox& box = TheWorld().inputBox;
    if (box.open && CodeIn(reinterpret_cast<const void*>(box.callback), handle)) CancelInputBox();
}

}  // namespace host
