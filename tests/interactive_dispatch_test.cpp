// The dispatch of a picked name to the interactive furniture: for every
// pickable part, each button, the state before and after. Every other state
// field of these objects holds a marker value that the dispatch never writes,
// so a row that touches anything beyond its own fields fails.

#include "app/picking.h"
#include "app/scene_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A state field that the dispatch writes, of whichever width its class gives it.
struct Field {
    std::string label;
    int* word;
    unsigned char* byte;

    int get() const { return word ? *word : *byte; }
    void set(int value) const
    {
        if (word)
            *word = value;
        else
            *byte = static_cast<unsigned char>(value);
    }
};

Field field(std::string label, int& word) { return {std::move(label), &word, nullptr}; }
Field field(std::string label, unsigned char& byte) { return {std::move(label), nullptr, &byte}; }

CabinetDoor* const doors[12] = {&cabinetDoor1, &cabinetDoor2, &cabinetDoor3, &cabinetDoor4,
                                &cabinetDoor5, &cabinetDoor6, &cabinetDoor7, &cabinetDoor8,
                                &cabinetDoor9, &cabinetDoor10, &cabinetDoor11, &cabinetDoor12};
Drawer* const drawers[10] = {&drawer1, &drawer2, &drawer3, &drawer4, &drawer5,
                             &drawer6, &drawer7, &drawer8, &drawer9, &drawer10};
WallLamp* const lamps[4] = {&wallLamp1, &wallLamp2, &wallLamp3, &wallLamp4};

// Every field that a click may write, wallLamp4's included (no name reaches it).
std::vector<Field> allFields()
{
    std::vector<Field> fields;
    for (int i = 0; i < 12; ++i)
        fields.push_back(field("cabinetDoor" + std::to_string(i + 1) + ".open", doors[i]->open));
    for (int i = 0; i < 10; ++i)
        fields.push_back(field("drawer" + std::to_string(i + 1) + ".open", drawers[i]->open));
    fields.push_back(field("ceilingFan.spinning", ceilingFan.spinning));
    fields.push_back(field("floorLamp.switchFlag", floorLamp.switchFlag));
    fields.push_back(field("floorsAndCeiling.floorLampFlag", floorsAndCeiling.floorLampFlag));
    fields.push_back(field("tap.running", tap.running));
    fields.push_back(field("dishwasherFront.open", dishwasherFront.open));
    for (int i = 0; i < 4; ++i) {
        const std::string lamp = "wallLamp" + std::to_string(i + 1);
        fields.push_back(field(lamp + ".switchFlag", lamps[i]->switchFlag));
        fields.push_back(field(lamp + ".shadeOffset", lamps[i]->shadeOffset));
    }
    fields.push_back(field("walls.lampFlag1", walls.lampFlag1));
    fields.push_back(field("walls.lampFlag2", walls.lampFlag2));
    fields.push_back(field("walls.lampFlag3", walls.lampFlag3));
    fields.push_back(field("fridge.lowerDoorOpen", fridge.lowerDoorOpen));
    fields.push_back(field("fridge.upperDoorOpen", fridge.upperDoorOpen));
    for (int i = 0; i < 4; ++i)
        fields.push_back(field("cooker.burners[" + std::to_string(i) + "].lit", cooker.burners[i].lit));
    fields.push_back(field("cooker.ovenDoorOpen", cooker.ovenDoorOpen));
    fields.push_back(field("oakCabinet.leftDoorOpen", oakCabinet.leftDoorOpen));
    fields.push_back(field("oakCabinet.rightDoorOpen", oakCabinet.rightDoorOpen));
    fields.push_back(field("oakCabinet.drawerOpen", oakCabinet.drawerOpen));
    for (int i = 0; i < 4; ++i)
        fields.push_back(field("oakBookcase.doorOpen[" + std::to_string(i) + "]", oakBookcase.doorOpen[i]));
    for (int i = 0; i < 4; ++i)
        fields.push_back(field("oakBookcase.drawerOpen[" + std::to_string(i) + "]", oakBookcase.drawerOpen[i]));
    fields.push_back(field("computer.screenImage", computer.screenImage));
    return fields;
}

// Never written by a click: a field left at it was not touched.
constexpr int untouched = 7;

struct Change {
    std::string field;
    int before;
    int after;
};

struct DispatchCase {
    unsigned name;
    int button; // 1 left, 0 right; only the low byte counts
    std::vector<Change> changes;
};

std::string describe(const DispatchCase& c)
{
    std::string text = "name " + std::to_string(c.name) + ", button " + std::to_string(c.button) + ":";
    for (const Change& change : c.changes)
        text += " " + change.field + " " + std::to_string(change.before) + " -> " + std::to_string(change.after);
    return text;
}

std::vector<DispatchCase> dispatchCases()
{
    std::vector<DispatchCase> cases;
    // Doors and drawers: left opens, right closes, and repeating a button
    // changes nothing.
    for (int n = 1; n <= 12; ++n) {
        const unsigned name = static_cast<unsigned>(30 + 10 * n);
        const std::string open = "cabinetDoor" + std::to_string(n) + ".open";
        cases.push_back({name, 1, {{open, 0, 1}}});
        cases.push_back({name, 0, {{open, 1, 0}}});
    }
    for (int n = 1; n <= 10; ++n) {
        const unsigned name = static_cast<unsigned>(150 + 10 * n);
        const std::string open = "drawer" + std::to_string(n) + ".open";
        cases.push_back({name, 1, {{open, 0, 1}}});
        cases.push_back({name, 0, {{open, 1, 0}}});
    }
    cases.push_back({150, 1, {{"cabinetDoor12.open", 1, 1}}});
    cases.push_back({250, 0, {{"drawer10.open", 0, 0}}});

    const std::vector<DispatchCase> rows = {
        {260, 1, {{"ceilingFan.spinning", 0, 1}}},
        {260, 0, {{"ceilingFan.spinning", 1, 0}}},
        {260, 1, {{"ceilingFan.spinning", 1, 1}}},
        // The floor lamp and the parquet picture it lights switch together.
        {270, 1, {{"floorLamp.switchFlag", 0, 1}, {"floorsAndCeiling.floorLampFlag", 0, 1}}},
        {270, 0, {{"floorLamp.switchFlag", 1, 0}, {"floorsAndCeiling.floorLampFlag", 1, 0}}},
        {280, 1, {{"tap.running", 0, 1}}},
        {280, 0, {{"tap.running", 1, 0}}},
        {290, 1, {{"dishwasherFront.open", 0, 1}}},
        {290, 0, {{"dishwasherFront.open", 1, 0}}},
        // Each wall lamp, its body texture and its own wall section.
        {300, 1, {{"wallLamp1.switchFlag", 0, 1}, {"wallLamp1.shadeOffset", 0, 3}, {"walls.lampFlag1", 0, 1}}},
        {300, 0, {{"wallLamp1.switchFlag", 1, 0}, {"wallLamp1.shadeOffset", 3, 0}, {"walls.lampFlag1", 1, 0}}},
        {310, 1, {{"wallLamp2.switchFlag", 0, 1}, {"wallLamp2.shadeOffset", 0, 3}, {"walls.lampFlag2", 0, 1}}},
        {310, 0, {{"wallLamp2.switchFlag", 1, 0}, {"wallLamp2.shadeOffset", 3, 0}, {"walls.lampFlag2", 1, 0}}},
        {320, 1, {{"wallLamp3.switchFlag", 0, 1}, {"wallLamp3.shadeOffset", 0, 3}, {"walls.lampFlag3", 0, 1}}},
        {320, 0, {{"wallLamp3.switchFlag", 1, 0}, {"wallLamp3.shadeOffset", 3, 0}, {"walls.lampFlag3", 1, 0}}},
        {320, 0, {{"wallLamp3.switchFlag", 0, 0}, {"wallLamp3.shadeOffset", 0, 0}, {"walls.lampFlag3", 0, 0}}},
        {330, 1, {{"fridge.lowerDoorOpen", 0, 1}}},
        {330, 0, {{"fridge.lowerDoorOpen", 1, 0}}},
        {340, 1, {{"fridge.upperDoorOpen", 0, 1}}},
        {340, 0, {{"fridge.upperDoorOpen", 1, 0}}},
        {340, 1, {{"fridge.upperDoorOpen", 1, 1}}},
        // The knobs in their order along the hob, each lighting its own burner.
        {350, 1, {{"cooker.burners[0].lit", 0, 1}}},
        {350, 0, {{"cooker.burners[0].lit", 1, 0}}},
        {360, 1, {{"cooker.burners[1].lit", 0, 1}}},
        {360, 0, {{"cooker.burners[1].lit", 1, 0}}},
        {370, 1, {{"cooker.burners[2].lit", 0, 1}}},
        {370, 0, {{"cooker.burners[2].lit", 1, 0}}},
        {380, 1, {{"cooker.burners[3].lit", 0, 1}}},
        {380, 0, {{"cooker.burners[3].lit", 1, 0}}},
        {390, 1, {{"cooker.ovenDoorOpen", 0, 1}}},
        {390, 0, {{"cooker.ovenDoorOpen", 1, 0}}},
        // The small oak cabinet reverses its part on either button.
        {400, 1, {{"oakCabinet.leftDoorOpen", 0, 1}}},
        {400, 0, {{"oakCabinet.leftDoorOpen", 0, 1}}},
        {400, 1, {{"oakCabinet.leftDoorOpen", 1, 0}}},
        {400, 0, {{"oakCabinet.leftDoorOpen", 1, 0}}},
        {500, 1, {{"oakCabinet.rightDoorOpen", 0, 1}}},
        {500, 0, {{"oakCabinet.rightDoorOpen", 1, 0}}},
        {600, 0, {{"oakCabinet.drawerOpen", 0, 1}}},
        {600, 1, {{"oakCabinet.drawerOpen", 1, 0}}},
        {600, 1, {{"oakCabinet.drawerOpen", 5, 0}}}, // any value but 0 counts as open
        {710, 1, {{"oakBookcase.doorOpen[0]", 0, 1}}},
        {710, 0, {{"oakBookcase.doorOpen[0]", 1, 0}}},
        {720, 1, {{"oakBookcase.doorOpen[1]", 0, 1}}},
        {720, 0, {{"oakBookcase.doorOpen[1]", 1, 0}}},
        {730, 1, {{"oakBookcase.doorOpen[2]", 0, 1}}},
        {730, 0, {{"oakBookcase.doorOpen[2]", 1, 0}}},
        {740, 1, {{"oakBookcase.doorOpen[3]", 0, 1}}},
        {740, 0, {{"oakBookcase.doorOpen[3]", 1, 0}}},
        {740, 1, {{"oakBookcase.doorOpen[3]", 1, 1}}},
        {750, 1, {{"oakBookcase.drawerOpen[0]", 0, 1}}},
        {750, 0, {{"oakBookcase.drawerOpen[0]", 1, 0}}},
        {760, 1, {{"oakBookcase.drawerOpen[1]", 0, 1}}},
        {760, 0, {{"oakBookcase.drawerOpen[1]", 1, 0}}},
        {770, 1, {{"oakBookcase.drawerOpen[2]", 0, 1}}},
        {770, 0, {{"oakBookcase.drawerOpen[2]", 1, 0}}},
        {780, 1, {{"oakBookcase.drawerOpen[3]", 0, 1}}},
        {780, 0, {{"oakBookcase.drawerOpen[3]", 1, 0}}},
        // The computer: pictures 1 to 4 in turn on the left button, after 4
        // back to 1 and never black; the right button shows black.
        {800, 1, {{"computer.screenImage", 0, 1}}},
        {800, 1, {{"computer.screenImage", 1, 2}}},
        {800, 1, {{"computer.screenImage", 3, 4}}},
        {800, 1, {{"computer.screenImage", 4, 1}}},
        {800, 0, {{"computer.screenImage", 2, 0}}},
        {800, 0, {{"computer.screenImage", 0, 0}}},
        // Only the low byte of the button counts: non-zero is the left button.
        {40, 0x101, {{"cabinetDoor1.open", 0, 1}}},
        {40, 0x100, {{"cabinetDoor1.open", 1, 0}}},
        {330, 2, {{"fridge.lowerDoorOpen", 0, 1}}},
        {800, 0x200, {{"computer.screenImage", 3, 0}}},
        // Names that own nothing here: the background, the television itself,
        // names between the parts and past the last one.
        {0, 1, {}},
        {0, 0, {}},
        {30, 1, {}},
        {45, 1, {}},
        {395, 1, {}},
        {410, 0, {}},
        {700, 1, {}},
        {790, 1, {}},
        {810, 1, {}},
        {0xFFFFFFFFu, 0, {}},
    };
    cases.insert(cases.end(), rows.begin(), rows.end());
    return cases;
}

TEST(InteractiveDispatch, EveryPickablePartReachesItsOwnState)
{
    const std::vector<Field> fields = allFields();
    std::vector<int> saved;
    for (const Field& f : fields)
        saved.push_back(f.get());

    for (const DispatchCase& c : dispatchCases()) {
        SCOPED_TRACE(describe(c));
        for (const Field& f : fields)
            f.set(untouched);
        for (const Change& change : c.changes) {
            bool known = false;
            for (const Field& f : fields) {
                if (f.label == change.field) {
                    f.set(change.before);
                    known = true;
                }
            }
            ASSERT_TRUE(known) << change.field;
        }

        activateObject(c.name, c.button);

        for (const Field& f : fields) {
            int expected = untouched;
            for (const Change& change : c.changes) {
                if (change.field == f.label)
                    expected = change.after;
            }
            EXPECT_EQ(f.get(), expected) << f.label;
        }
    }

    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i].set(saved[i]);
}

// Every name that the scene gives to one of these parts is in the table, both
// buttons: 12 doors, 10 drawers, fan, floor lamp, tap, dishwasher, three wall
// lamps, two fridge doors, four knobs, the oven door, three oak cabinet parts,
// eight oak bookcase parts and the computer.
TEST(InteractiveDispatch, TableCoversEveryPickablePart)
{
    std::vector<unsigned> names;
    for (unsigned n = 40; n <= 390; n += 10)
        names.push_back(n);
    for (unsigned n : {400u, 500u, 600u})
        names.push_back(n);
    for (unsigned n = 710; n <= 780; n += 10)
        names.push_back(n);
    names.push_back(800);
    EXPECT_EQ(names.size(), 48u);
    const std::vector<DispatchCase> cases = dispatchCases();
    for (unsigned name : names) {
        for (int button : {0, 1}) {
            bool found = false;
            for (const DispatchCase& c : cases)
                found = found || (c.name == name && c.button == button && !c.changes.empty());
            EXPECT_TRUE(found) << "name " << name << ", button " << button;
        }
    }
}

} // namespace
