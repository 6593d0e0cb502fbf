// The depth buffers a window's visual is asked for, in turn. Asked for "at
// least N bits", an X display that offers several deeper visuals hands out
// one or another from one window to the next (here 24 or 32 bits for the
// same request), and with it which of two faces close together shows. Asking
// for the deepest first gives every window the same depth on one display.
#pragma once

#include <vector>

// The depth every OpenGL display offers, tried last.
constexpr int fallbackDepthBits = 16;

// 32, then 24 bits, never below the depth asked for (which comes first when
// deeper still), then the fallback.
inline std::vector<int> depthBitsToTry(int asked)
{
    std::vector<int> tries;
    if (asked > 32)
        tries.push_back(asked);
    for (int depth : {32, 24})
        if (depth >= asked)
            tries.push_back(depth);
    tries.push_back(fallbackDepthBits);
    return tries;
}
