// Mouse picking: the scene drawn again in selection mode around the cursor,
// and the dispatch of the picked name to the object that owns it.
#pragma once

#include <functional>

// x, y: client coordinates of the click (y downwards); button 1 left, 0 right.
void pickAt(int x, int y, int button);
// Sets the state of the object that owns the pick name; unknown names do nothing.
void activateObject(unsigned name, int button);

// The selection pass alone: draws with a pick region around (x, y) and returns
// the name of the nearest hit record, or 0 when that record is unnamed, there
// is none, or the records overflowed the buffer. Leaves the projection as it
// found it.
unsigned selectName(int x, int y, const std::function<void()>& draw);
