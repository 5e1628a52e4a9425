// The slot of the vessel with the input focus, which every control and the page act on.
#pragma once

// The focus vessel's slot, or -1 when there is no focus vessel, when the host's list does not hold it,
// or when it stands beyond the tables' slots. Callers then touch no table.
int FocusSlot();
