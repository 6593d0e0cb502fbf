// Every part that moves with the frame time, opening and closing at ordinary
// frame rates and across long frames: an ordinary frame steps it exactly as
// the unclamped step always did, to where it always came to rest; a long
// frame never carries it past its bound and leaves it at rest there.

#include "media/television.h"
#include "objects/interactive/oak_bookcase.h"
#include "objects/interactive/oak_cabinet.h"
#include "platform/sound.h"
#include "tests/support/gl_test.h"
#include "tests/support/media_world.h"
#include "tests/support/test_names.h"

#include <cstring>
#include <iomanip>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

OakBookcase bookcase;
OakCabinet cabinet;
Television tv;

enum class Kind { BookcaseDoor, BookcaseDrawer, CabinetLeftDoor, CabinetRightDoor, CabinetDrawer, Lift };

// One moving part: its flag, its value, the draw that steps it, and its step
// as it was before long frames were ended at the bound, with each part's own
// precision (the cabinet's doors and the lift sum in double precision).
struct MovingPart {
    const char* name;
    Kind kind;
    int index; // the bookcase's door or drawer

    void setOpen(bool open) const
    {
        const unsigned char flag = open ? 1 : 0;
        switch (kind) {
        case Kind::BookcaseDoor: bookcase.doorOpen[index] = flag; break;
        case Kind::BookcaseDrawer: bookcase.drawerOpen[index] = flag; break;
        case Kind::CabinetLeftDoor: cabinet.leftDoorOpen = flag; break;
        case Kind::CabinetRightDoor: cabinet.rightDoorOpen = flag; break;
        case Kind::CabinetDrawer: cabinet.drawerOpen = flag; break;
        case Kind::Lift: tv.switchedOn = flag; break;
        }
    }
    float value() const
    {
        switch (kind) {
        case Kind::BookcaseDoor: return bookcase.doorAngle[index];
        case Kind::BookcaseDrawer: return bookcase.drawerOffset[index];
        case Kind::CabinetLeftDoor: return cabinet.leftDoorAngle;
        case Kind::CabinetRightDoor: return cabinet.rightDoorAngle;
        case Kind::CabinetDrawer: return cabinet.drawerOffset;
        case Kind::Lift: return tv.lift;
        }
        return 0;
    }
    void draw(float frameTime) const
    {
        switch (kind) {
        case Kind::BookcaseDoor:
        case Kind::BookcaseDrawer: bookcase.draw(frameTime); break;
        case Kind::CabinetLeftDoor:
        case Kind::CabinetRightDoor:
        case Kind::CabinetDrawer: cabinet.draw(frameTime); break;
        case Kind::Lift: tv.draw(frameTime); break;
        }
    }
    // Where an opening part stops; a closing one stops at 0.
    float bound() const
    {
        switch (kind) {
        case Kind::BookcaseDoor: return OakBookcase::doorLimit;
        case Kind::BookcaseDrawer: return OakBookcase::drawerLimit;
        case Kind::CabinetLeftDoor:
        case Kind::CabinetRightDoor: return static_cast<float>(OakCabinet::doorLimit);
        case Kind::CabinetDrawer: return OakCabinet::drawerLimit;
        case Kind::Lift: return static_cast<float>(Television::liftEnd);
        }
        return 0;
    }
    // The unclamped step, and whether the part still moves.
    float stepUp(float v, float dt) const
    {
        switch (kind) {
        case Kind::BookcaseDoor: return v + OakBookcase::doorSpeed * dt;
        case Kind::BookcaseDrawer:
        case Kind::CabinetDrawer: return v + dt;
        case Kind::CabinetLeftDoor:
        case Kind::CabinetRightDoor: return static_cast<float>(v + dt * OakCabinet::doorSpeed);
        case Kind::Lift: return static_cast<float>(v + dt * Television::lowerRate * Television::liftRateFactor);
        }
        return v;
    }
    float stepDown(float v, float dt) const
    {
        switch (kind) {
        case Kind::BookcaseDoor: return v - OakBookcase::doorSpeed * dt;
        case Kind::BookcaseDrawer:
        case Kind::CabinetDrawer: return v - dt;
        case Kind::CabinetLeftDoor:
        case Kind::CabinetRightDoor: return static_cast<float>(v - dt * OakCabinet::doorSpeed);
        case Kind::Lift: return static_cast<float>(v - dt * Television::raiseRate * Television::liftRateFactor);
        }
        return v;
    }
    // The doors and drawers open until past their bound; the lift lowers
    // until it reaches its own.
    bool movesUp(float v) const { return kind == Kind::Lift ? v < bound() : v <= bound(); }
    bool movesDown(float v) const { return v > 0; }
    float unclampedStep(float v, bool opening, float dt) const
    {
        if (opening)
            return movesUp(v) ? stepUp(v, dt) : v;
        return movesDown(v) ? stepDown(v, dt) : v;
    }
};

const MovingPart parts[] = {
    {"bookcase door 1", Kind::BookcaseDoor, 0},     {"bookcase door 2", Kind::BookcaseDoor, 1},
    {"bookcase door 3", Kind::BookcaseDoor, 2},     {"bookcase door 4", Kind::BookcaseDoor, 3},
    {"bookcase drawer 1", Kind::BookcaseDrawer, 0}, {"bookcase drawer 2", Kind::BookcaseDrawer, 1},
    {"bookcase drawer 3", Kind::BookcaseDrawer, 2}, {"bookcase drawer 4", Kind::BookcaseDrawer, 3},
    {"cabinet left door", Kind::CabinetLeftDoor, 0}, {"cabinet right door", Kind::CabinetRightDoor, 0},
    {"cabinet drawer", Kind::CabinetDrawer, 0},     {"television lift", Kind::Lift, 0},
};

// Frame times in units of two seconds, as the frame timer gives them. The
// longest ordinary frame, 50 ms, is the last that steps as it always did; the
// next reading of the millisecond clock, 51 ms, is already a long frame. Their
// frame times, 0.025 and 0.0255, lie some 270,000 float steps apart: no
// rounding puts either on the other side of the threshold.
struct Frame {
    const char* name;
    float frameTime;
    bool ordinary;
};

const Frame frames[] = {
    {"144 a second", static_cast<float>(1.0 / 144 / 2), true},
    {"30 a second", static_cast<float>(1.0 / 30 / 2), true},
    {"20 a second", static_cast<float>(1.0 / 20 / 2), true},
    {"51 ms", static_cast<float>(0.051 / 2), false},
    {"2 s", 1.0f, false},
    {"50 s", 25.0f, false},
};

struct Motion {
    const MovingPart* part;
    const Frame* frame;
    bool opening;
    std::string name;
};

void PrintTo(const Motion& m, std::ostream* os) { *os << m.name; }

std::vector<Motion> motions()
{
    std::vector<Motion> all;
    for (const MovingPart& part : parts)
        for (const Frame& frame : frames)
            for (bool opening : {true, false})
                all.push_back({&part, &frame, opening,
                               std::string(part.name) + (opening ? ", opening at " : ", closing at ") + frame.name});
    return all;
}

class MovingPartTest : public GlTest, public ::testing::WithParamInterface<Motion> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The lift's sounds, so that nothing falls back to the default sound.
        world.emplace();
        soundChannel.stop();
        std::memset(static_cast<void*>(&bookcase), 0, sizeof bookcase);
        std::memset(static_cast<void*>(&cabinet), 0, sizeof cabinet);
        tv.lift = 0;
        tv.switchedOn = 0;
        tv.channel = Television::offChannel;
        tv.channelChanged = false;
    }
    void TearDown() override
    {
        soundChannel.stop();
        world.reset();
        GlTest::TearDown();
    }

    std::optional<InMediaWorld> world;
};

constexpr int drawLimit = 10000;

TEST_P(MovingPartTest, NeverPassesItsBoundAndRestsWhereItShould)
{
    const MovingPart& part = *GetParam().part;
    const Frame& frame = *GetParam().frame;
    const bool opening = GetParam().opening;
    const float dt = frame.frameTime;

    // Closing starts from where opening at 60 frames a second left the part:
    // open as a user sees it, a little past its bound.
    part.setOpen(true);
    if (!opening) {
        for (int i = 0; i < drawLimit; ++i) {
            const float before = part.value();
            part.draw(static_cast<float>(1.0 / 60 / 2));
            if (part.value() == before)
                break;
        }
        part.setOpen(false);
    }

    const float start = part.value();
    const float bound = opening ? part.bound() : 0.0f;
    float value = start;
    int draws = 0;
    for (; draws < drawLimit; ++draws) {
        const float before = value;
        part.draw(dt);
        value = part.value();
        if (frame.ordinary) {
            // Bit for bit the unclamped step.
            ASSERT_EQ(value, part.unclampedStep(before, opening, dt))
                << std::setprecision(9) << "draw " << draws + 1 << " from " << before << " to " << value
                << ", not " << part.unclampedStep(before, opening, dt);
        } else {
            // Never past the bound; short of it, the whole step.
            if (opening) {
                ASSERT_LE(value, bound) << "draw " << draws + 1 << " from " << before;
            } else {
                ASSERT_GE(value, bound) << "draw " << draws + 1 << " from " << before;
            }
            ASSERT_TRUE(value == bound || value == part.unclampedStep(before, opening, dt))
                << "draw " << draws + 1 << " from " << before << " to " << value;
        }
        if (value == before)
            break;
    }
    ASSERT_LT(draws, drawLimit) << "still moving";
    for (int i = 0; i < 3; ++i)
        part.draw(dt);
    EXPECT_EQ(part.value(), value) << "at rest";

    if (frame.ordinary) {
        // At rest by the part's own test, at most one step past its bound.
        if (opening) {
            EXPECT_FALSE(part.movesUp(value)) << value;
            EXPECT_LE(value, part.stepUp(bound, dt));
        } else {
            EXPECT_FALSE(part.movesDown(value)) << value;
            EXPECT_GE(value, part.stepDown(bound, dt));
        }
    } else {
        EXPECT_EQ(value, bound) << "from " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, MovingPartTest, ::testing::ValuesIn(motions()), NamedAfterName());

} // namespace
