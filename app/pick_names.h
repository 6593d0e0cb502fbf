// The pick names: the number each clickable thing is drawn under, which the
// scene's drawing order loads and the click dispatch switches on. A piece that
// names its own parts inside its draw (the fridge, the cooker, the oak
// furniture) keeps those numbers as its own constants; they are listed here
// too, so that the whole set reads in one place.
#pragma once

#include "objects/interactive/cooker.h"
#include "objects/interactive/fridge.h"
#include "objects/interactive/oak_bookcase.h"
#include "objects/interactive/oak_cabinet.h"

#include <GL/gl.h>

namespace pick {

// Unscoped so that a name is a GLuint wherever one is wanted; the namespace
// keeps the names apart from the scene's instances of the same name.
enum Name : GLuint {
    none = 0, // everything drawn unnamed; a click on it does nothing
    stereo = 10,
    remoteControl = 20,
    television = 30, // a click on the set itself does nothing
    cabinetDoor1 = 40,
    cabinetDoor2 = 50,
    cabinetDoor3 = 60,
    cabinetDoor4 = 70,
    cabinetDoor5 = 80,
    cabinetDoor6 = 90,
    cabinetDoor7 = 100,
    cabinetDoor8 = 110,
    cabinetDoor9 = 120,
    cabinetDoor10 = 130,
    cabinetDoor11 = 140,
    cabinetDoor12 = 150,
    drawer1 = 160,
    drawer2 = 170,
    drawer3 = 180,
    drawer4 = 190,
    drawer5 = 200,
    drawer6 = 210,
    drawer7 = 220,
    drawer8 = 230,
    drawer9 = 240,
    drawer10 = 250,
    ceilingFan = 260,
    floorLamp = 270,
    tap = 280,
    dishwasherFront = 290,
    wallLamp1 = 300,
    wallLamp2 = 310,
    wallLamp3 = 320,
    fridgeLowerDoor = Fridge::lowerDoorName,
    fridgeUpperDoor = Fridge::upperDoorName,
    cookerKnob1 = Cooker::knobNames[0],
    cookerKnob2 = Cooker::knobNames[1],
    cookerKnob3 = Cooker::knobNames[2],
    cookerKnob4 = Cooker::knobNames[3],
    ovenDoor = Cooker::ovenDoorName,
    oakCabinetLeftDoor = OakCabinet::leftDoorName,
    oakCabinetRightDoor = OakCabinet::rightDoorName,
    oakCabinetDrawer = OakCabinet::drawerName,
    bookcaseDoor1 = OakBookcase::firstDoorName,
    bookcaseDoor2 = OakBookcase::firstDoorName + OakBookcase::nameStep,
    bookcaseDoor3 = OakBookcase::firstDoorName + 2 * OakBookcase::nameStep,
    bookcaseDoor4 = OakBookcase::firstDoorName + 3 * OakBookcase::nameStep,
    bookcaseDrawer1 = OakBookcase::firstDrawerName,
    bookcaseDrawer2 = OakBookcase::firstDrawerName + OakBookcase::nameStep,
    bookcaseDrawer3 = OakBookcase::firstDrawerName + 2 * OakBookcase::nameStep,
    bookcaseDrawer4 = OakBookcase::firstDrawerName + 3 * OakBookcase::nameStep,
    computer = 800,
};

} // namespace pick
