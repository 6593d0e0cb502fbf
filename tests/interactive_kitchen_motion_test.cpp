// Animation of the doors, drawers and water that step once per drawn frame:
// positions after a number of draws, the rest values, and a click during a
// motion. A click always runs one draw with the old flag first (the selection
// pass) before the flag changes; the tables spell that draw out.

#include "tests/support/gl_test.h"

#include "objects/interactive/cabinet_door.h"

#include <GL/gl.h>

namespace {

struct Segment {
    int open; // the flag during these draws
    int draws;
};

constexpr int maxSegments = 3;

// ---------------------------------------------------------------------------
// Hinged parts that turn one whole degree per draw.

enum class Swinging { cabinetDoor };

struct SwingCase {
    const char* label;
    Swinging part;
    int startAngle;
    Segment segments[maxSegments];
    int expectedAngle;
};

struct SwingAccess {
    int* open;
    int* angle;
    void (*draw)();
};

SwingAccess swingAccess(Swinging part)
{
    switch (part) {
    case Swinging::cabinetDoor:
        return {&cabinetDoor5.open, &cabinetDoor5.angle, [] {
                    glPushMatrix();
                    cabinetDoor5.draw();
                    glPopMatrix();
                }};
    }
    return {};
}

void PrintTo(const SwingCase& c, std::ostream* out) { *out << c.label; }

class SwingMotionTest : public GlTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingMotionTest, AngleAfterDraws)
{
    const SwingCase& c = GetParam();
    const SwingAccess part = swingAccess(c.part);
    *part.angle = c.startAngle;
    for (const Segment& segment : c.segments) {
        *part.open = segment.open;
        for (int i = 0; i < segment.draws; ++i)
            part.draw();
    }
    EXPECT_EQ(*part.angle, c.expectedAngle);
    *part.open = 0;
    *part.angle = 0;
}

const SwingCase swingCases[] = {
    // A left click on a closed door: the selection pass leaves it at 0, then
    // one degree per frame up to 88, where it stays.
    {"doorClickLeavesClosedInSelectionPass", Swinging::cabinetDoor, 0, {{0, 1}, {1, 1}}, 1},
    {"doorOneShortOfOpen", Swinging::cabinetDoor, 0, {{0, 1}, {1, 87}}, 87},
    {"doorOpensIn88Draws", Swinging::cabinetDoor, 0, {{0, 1}, {1, 88}}, 88},
    {"doorRestsAt88", Swinging::cabinetDoor, 0, {{1, 300}}, 88},
    {"door87StepsTo88", Swinging::cabinetDoor, 87, {{1, 1}}, 88},
    {"doorOpenStaysOpen", Swinging::cabinetDoor, 88, {{1, 5}}, 88},
    {"doorClosedStaysClosed", Swinging::cabinetDoor, 0, {{0, 5}}, 0},
    // A right click on a door opening at 40: the selection pass takes it to
    // 41, then 41 draws bring it back to exactly 0.
    {"doorReversedAt40OneShort", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 40}}, 1},
    {"doorReversedAt40Closes", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 41}}, 0},
    {"doorNeverBelowZero", Swinging::cabinetDoor, 0, {{1, 40}, {1, 1}, {0, 200}}, 0},
    {"doorReopenedWhileClosing", Swinging::cabinetDoor, 88, {{0, 30}, {0, 1}, {1, 10}}, 67},
};

INSTANTIATE_TEST_SUITE_P(Swings, SwingMotionTest, ::testing::ValuesIn(swingCases),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
