#pragma once

// The end of a step for the parts that move with the frame time: the oak
// cabinet's and the oak bookcase's doors and drawers and the television's
// lift. Each steps towards a bound by its speed x the frame time and comes to
// rest at the first value past the bound; an ordinary step is not clamped, so
// a part rests up to one step past its bound, and that value is part of its
// motion.
//
// A long frame (a stalled machine, a message box read for a while) would
// carry a part as far past its bound as it moves in all that time: a door
// turned into its cupboard, a drawer floating in front of the cabinet, the
// lift running on for seconds before the set starts to rise. A long frame's
// step that passes the bound therefore ends at the bound.
//
// A frame is long when it is slower than 20 a second, a frame time above
// 0.025 (units of two seconds). Thirty frames a second read as 33 and 34 ms on
// the millisecond clock, and the 32-bit clock's rounding adds a few ms more on
// a run of many hours: every frame of up to 50 ms steps exactly as it always
// did and leaves a part where it always rested, to the bit, at most one such
// frame's step past its bound (2.5 degrees for a door, 0.025 for a drawer,
// 0.08 down and 0.105 up for the lift).
//
// A part ended at an opening bound that it must pass to rest (`<=` bound)
// still counts as opening: a further long frame ends there again, an ordinary
// one takes it the one ordinary step past the bound that any ordinary frame
// would have. A bound that ends the motion when reached (the lift's, and 0
// for everything that closes) leaves the part at rest.

constexpr float longestOrdinaryFrameTime = 0.025f;

// What a step up towards `bound` leaves: the stepped value, or the bound when
// a long frame carried the value past it.
constexpr float endStepUp(float stepped, float bound, float frameTime)
{
    return frameTime > longestOrdinaryFrameTime && stepped > bound ? bound : stepped;
}

// What a step down towards `bound` leaves: the stepped value, or the bound
// when a long frame carried the value below it.
constexpr float endStepDown(float stepped, float bound, float frameTime)
{
    return frameTime > longestOrdinaryFrameTime && stepped < bound ? bound : stepped;
}
