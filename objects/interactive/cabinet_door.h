#pragma once
// A hinged cupboard door: a left click swings it open, a right click shut, one
// degree per drawn frame. The leaf spans x 0..0.6, y 0..0.85, z -0.03..0 in its
// own frame, hinged along its edge x = 0, its front facing +z.

#include "textures/textured_object.h"

class CabinetDoor : public TexturedObject {
public:
    static constexpr int openAngle = 88; // degrees, the rest of a full swing
    static constexpr int nightSet = 2;

    int open;       // 1 swing open, 0 swing shut; written by the click dispatch
    int angle;      // degrees out of the closed position; only draw changes it
    int textureSet; // 0 day, nightSet night

    // Loads the textures and selects the day set; the door keeps its position.
    void load();
    // Turns the caller's matrix by the current angle (left there for the
    // caller's pop), steps the swing and draws the leaf.
    void draw();
};

extern CabinetDoor cabinetDoor1;
extern CabinetDoor cabinetDoor2;
extern CabinetDoor cabinetDoor3;
extern CabinetDoor cabinetDoor4;
extern CabinetDoor cabinetDoor5;
extern CabinetDoor cabinetDoor6;
extern CabinetDoor cabinetDoor7;
extern CabinetDoor cabinetDoor8;
extern CabinetDoor cabinetDoor9;
extern CabinetDoor cabinetDoor10;
extern CabinetDoor cabinetDoor11;
extern CabinetDoor cabinetDoor12;
