// Test hook of platform/video.h: what reading a clip has cost so far, counted
// rather than timed, so that a test can tell one more decode from a seek and
// from decoding the clip again from its start.
#pragma once

struct AviStream;

struct AviReadCost {
    long long packets; // chunks handed to the decoder since the clip was opened
    long long seeks;   // moves of the demuxer, to a key frame or to the start
};

// Zero for null.
AviReadCost aviReadCost(const AviStream* stream);
