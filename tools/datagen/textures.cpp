#include "tools/datagen/textures.h"

#include "tools/datagen/aquarium.h"
#include "tools/datagen/materials.h"
#include "tools/datagen/pictures.h"
#include "tools/datagen/sky.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace datagen {

namespace {

using Painter = Image (*)(int w, int h);

struct Picture {
    std::string_view name;
    Painter paint;
};

// The day pictures by file stem; a night twin ("3dab") is its day picture
// ("1dab") made darker and bluer, unless nightPictures below paints it.
constexpr Picture dayPictures[] = {
    // Walls and the room shell.
    {"1szara", [](int w, int h) { return plaster(w, h, hex(0xE6E0D4), 11); }},
    // The strips across the corners: a shade lighter.
    {"1szara2", [](int w, int h) { return plaster(w, h, hex(0xF2EEE6), 12); }},
    // The section behind a wall lamp that is lit, and switched off.
    {"sciana_ok1", [](int w, int h) { return wallLamp(w, h, true, false); }},
    {"sciana_ok", [](int w, int h) { return wallLamp(w, h, false, false); }},
    {"1drzwiczki_tyl", [](int w, int h) { return wood(w, h, lightWood, lightWoodDark, 20, 5); }},
    {"1drzwi", entranceDoor},
    // Repeated 15 x 15 over the kitchen: tiles of about 20 cm.
    {"1posadzka", [](int w, int h) { return tiles(w, h, hex(0xE4DCCC), hex(0x8A8478), 2, 30, true); }},
    {"1sufit2", [](int w, int h) { return plaster(w, h, hex(0xF4F2EC), 31); }},
    // The floor lamp lit, and switched off.
    {"1parkiet", [](int w, int h) { return parquet(w, h, 32, true, false); }},
    {"parkiet2", [](int w, int h) { return parquet(w, h, 32, false, false); }},
    {"1trawa", [](int w, int h) { return grass(w, h, 33); }},
    {"1front", [](int w, int h) { return skySide(w, h, 0, false); }},
    {"1left", [](int w, int h) { return skySide(w, h, 1, false); }},
    {"1back", [](int w, int h) { return skySide(w, h, 2, false); }},
    {"1right", [](int w, int h) { return skySide(w, h, 3, false); }},
    {"1up", [](int w, int h) { return skyUp(w, h, false); }},
    {"1down", [](int w, int h) { return skyDown(w, h, false); }},
    // Living room.
    {"1dora", [](int w, int h) { return fabric(w, h, hex(0x7A2E2A), hex(0xA04A38), 40); }},
    {"1dywan", carpet},
    // Hangs 1.5 wide and 1.2 high.
    {"1obraz", [](int w, int h) { return resized(painting(320, 256), w, h); }},
    // Drawn additively: dark, a cool tint.
    {"1glass", [](int w, int h) { return darkGlass(w, h, Rgb{0.10f, 0.16f, 0.17f}, 41); }},
    {"1lampa_ab", [](int w, int h) { return amber(w, h, true); }},
    // The body of a wall lamp switched off.
    {"4lampa_ab", [](int w, int h) { return amber(w, h, false); }},
    {"1dym", smoke},
    {"1cygar", cigar},
    {"1drzewo2", [](int w, int h) { return wood(w, h, pine, pineDark, 42, 7); }},
    {"1opengl", bookCover},
    {"1openglO", bookSpine},
    // Window panes add their colour to the view: near black.
    {"13", [](int w, int h) { return darkGlass(w, h, Rgb{0.04f, 0.05f, 0.06f}, 43); }},
    // The wall unit's drawer fronts, 0.6 wide and 0.14 high.
    {"11",
     [](int w, int h) {
         return resized(frameAndPanel(0.6f, 0.14f, 600, pine, pineDark, 44, 1, Handle::Centre), w, h);
     }},
    {"witraz", stainedGlass},
    {"1clock", clockFace},
    // The ceiling lamp's shade and cap take one colour, from a corner.
    {"sufit", [](int w, int h) { return solid(w, h, hex(0xF0E4C8), 0.01f, 45); }},
    {"okap", [](int w, int h) { return solid(w, h, hex(0xB8BABC), 0.01f, 46); }},
    // The lamp's bracket: brass.
    {"trawa", [](int w, int h) { return brushedMetal(w, h, hex(0xC8A050), 47); }},
    // Kitchen.
    {"1blat", worktop},
    {"1zlew", sinkBottom},
    // Also the tap's running water, which multiplies what lies behind it:
    // light enough not to darken the wall, blue enough to read as water.
    {"1kran", [](int w, int h) { return brushedMetal(w, h, hex(0x8CB4E6), 50); }},
    {"1zmywarka_g", dishwasherTop},
    {"1zmywarka_d", plinth},
    {"1zmywarka_s", dishwasherFront},
    {"1radio_tyl", [](int w, int h) { return solid(w, h, hex(0xDCDCD8), 0.03f, 51); }},
    // Also the fridge shelves, which multiply: light.
    {"1bokzlew", [](int w, int h) { return solid(w, h, hex(0xF0F0EC), 0.02f, 52); }},
    {"1okap1", [](int w, int h) { return brushedMetal(w, h, hex(0xC0C4C8), 53, true); }},
    {"1okap", [](int w, int h) { return brushedMetal(w, h, hex(0x7C8084), 54); }},
    {"1sterownik", cookerHoodPanel},
    // Cupboard door, 0.6 x 0.85, hinge on the left as seen from the front;
    // the door shows its picture turned by 180 degrees.
    {"1drzwiczki",
     [](int w, int h) {
         Image door = frameAndPanel(0.6f, 0.85f, 300, lightWood, lightWoodDark, 55, 1, Handle::Right);
         return resized(flipVertical(flipHorizontal(door)), w, h);
     }},
    {"1lodowka", fridgeDoor},
    {"1plyta_e", [](int w, int h) { return hob(w, h, false); }},
    {"1pokretlo", knobTop},
    // The burner flames take one colour from a corner: flat, blue.
    {"1ogien", [](int w, int h) { return flame(w, h, hex(0x80C0FF), hex(0x3050E0)); }},
    {"1ogien1", [](int w, int h) { return flame(w, h, hex(0xA0D8FF), hex(0x4070F0)); }},
    {"1ogien2", [](int w, int h) { return flame(w, h, hex(0x5080F0), hex(0x2040D0)); }},
    // The oven's strip shows its clock only: the burners are worked by the
    // knobs at the hob's side, and dials here would promise what they do not.
    {"1piekarnik_g", [](int w, int h) { return controlStrip(w, h, hex(0xC8CACC), 0, true); }},
    {"1piekarnik_b1", [](int w, int h) { return steelStrip(w, h, 60); }},
    {"1piekarnik_b2", [](int w, int h) { return steelStrip(w, h, 61); }},
    {"1piekarnik_d", ovenDoor},
    // Tap handle: one colour from a corner.
    {"1sufit", [](int w, int h) { return solid(w, h, hex(0xE0E4E8), 0.01f, 63); }},
    {"1czarny", [](int w, int h) { return Image(w, h, Rgb{0, 0, 0}); }},
    {"1komp_1", [](int w, int h) { return screen(w, h, 0); }},
    {"1komp_2", [](int w, int h) { return screen(w, h, 1); }},
    {"1komp_3", [](int w, int h) { return screen(w, h, 2); }},
    {"1komp_4", [](int w, int h) { return screen(w, h, 3); }},
    {"1komputer", systemUnit},
    {"1klawiatura", keyboard},
    {"1komp2", [](int w, int h) { return solid(w, h, hex(0xD8D0BC), 0.03f, 64); }},
    {"1kremowy", [](int w, int h) { return solid(w, h, hex(0xE8E0C8), 0.03f, 65); }},
    // Oak furniture: doors 0.564 x 1 hinged at their outer edge, drawers.
    {"1dab", [](int w, int h) { return wood(w, h, oak, oakDark, 70, 6); }},
    {"1dab_lewa",
     [](int w, int h) {
         return resized(frameAndPanel(0.564f, 1.0f, 300, oak, oakDark, 71, 2, Handle::Right), w, h);
     }},
    {"1dab_prawa",
     [](int w, int h) {
         return resized(frameAndPanel(0.564f, 1.0f, 300, oak, oakDark, 72, 2, Handle::Left), w, h);
     }},
    {"1dab_sz",
     [](int w, int h) {
         return resized(frameAndPanel(1.128f, 0.2f, 300, oak, oakDark, 73, 1, Handle::Centre), w, h);
     }},
    {"1dab_szufl",
     [](int w, int h) {
         return resized(frameAndPanel(0.72f, 0.25f, 400, oak, oakDark, 74, 1, Handle::Centre), w, h);
     }},
    {"1segregator1", [](int w, int h) { return binderSpine(w, h, hex(0xC02828), 1); }},
    {"1segregator2", [](int w, int h) { return binderSpine(w, h, hex(0x2850B0), 2); }},
    {"1segregator3", [](int w, int h) { return binderSpine(w, h, hex(0x30903A), 3); }},
    {"1segregator4", [](int w, int h) { return binderSpine(w, h, hex(0xE0B020), 4); }},
    // Aquarium panes and binder tops, drawn additively.
    {"glass10", [](int w, int h) { return darkGlass(w, h, Rgb{0.10f, 0.14f, 0.15f}, 75); }},
    {"glass20", [](int w, int h) { return darkGlass(w, h, Rgb{0.08f, 0.12f, 0.13f}, 76); }},
    // Fireplace.
    {"1cegla1", [](int w, int h) { return bricks(w, h, hex(0x9A4A32), hex(0xC8BCA8), 8, 4, 80); }},
    {"1cegla2", [](int w, int h) { return bricks(w, h, hex(0x8A4030), hex(0xB8AC98), 4, 2, 81); }},
    {"1cegla3", [](int w, int h) { return bricks(w, h, hex(0x6A3426), hex(0x3A3430), 8, 4, 82, 0.6f); }},
    {"1cegla4", [](int w, int h) { return hearth(w, h, -1); }},
    {"1piaskowiec", [](int w, int h) { return sandstone(w, h, 83); }},
    {"1marmur", [](int w, int h) { return marble(w, h, hex(0xECE8E2), hex(0x707680), 84); }},
    {"1particle", [](int w, int h) { return glow(w, h, hex(0xFFB060), 1.6f); }},
    {"1Particle", [](int w, int h) { return glow(w, h, hex(0xFFE0A0), 1.6f); }},
    {"particle2", [](int w, int h) { return glow(w, h, hex(0xFFB060), 1.6f); }},
    // Media.
    {"1pilot", remoteTop},
    {"1pilot2", [](int w, int h) { return solid(w, h, hex(0x303034), 0.05f, 90); }},
    {"1pilot3",
     [](int w, int h) {
         Image img = solid(w, h, hex(0x2A2A2E), 0.05f, 91);
         frameRect(img, w * 0.55f, h * 0.2f, w * 0.95f, h * 0.8f, 2, hex(0x18181A)); // battery lid
         return img;
     }},
    {"1speakerf", speakerFront},
    {"1speakers", [](int w, int h) { return wood(w, h, hex(0x5A3A22), hex(0x301C10), 92, 5); }},
    // The middle unit's front and back are shown mirrored.
    {"1midback", [](int w, int h) { return flipHorizontal(stereoBack(w, h)); }},
    {"1midfront", [](int w, int h) { return flipHorizontal(stereoFront(w, h)); }},
    {"1midtop", stereoTop},
    {"1tv_07", [](int w, int h) { return resized(tvScreenStill(320, 240), w, h); }},
    {"1tv_00", [](int w, int h) { return solid(w, h, hex(0x2C2D30), 0.06f, 96); }},
    {"1tv_03", [](int w, int h) { return tvFrameStrip('3', w, h); }},
    {"1tv_04", [](int w, int h) { return tvFrameStrip('4', w, h); }},
    {"1tv_05", [](int w, int h) { return tvFrameStrip('5', w, h); }},
    {"1tv_08", [](int w, int h) { return tvFrameStrip('8', w, h); }},
    // Aquarium.
    {"HumpBaT", fishSkinA},
    {"NeonTeT", fishSkinB},
    {"fish", fishPicture},
    {"woda", [](int w, int h) { return water(w, h, true); }},
    {"woda2", [](int w, int h) { return water(w, h, false); }},
    {"rafa", reef},
    {"ziemia", gravel},
};

// Night pictures that are not plain twins of a day picture, by stem, or by
// the whole file name where two files of one stem show different things.
constexpr Picture nightPictures[] = {
    {"1szara5", [](int w, int h) { return wallLamp(w, h, true, true); }},    // wall lamp lit
    {"3szara_ok", [](int w, int h) { return wallLamp(w, h, false, true); }}, // wall lamp switched off
    {"3parkiet", [](int w, int h) { return parquet(w, h, 32, true, true); }}, // floor lamp lit
    {"2parkiet", [](int w, int h) { return parquet(w, h, 32, false, true); }}, // floor lamp switched off
    // The hearth glowing at night, three frames.
    {"3cegla4a", [](int w, int h) { return hearth(w, h, 0); }},
    {"3cegla4b", [](int w, int h) { return hearth(w, h, 1); }},
    {"3cegla4c", [](int w, int h) { return hearth(w, h, 2); }},
    // The fireplace logs, used by day and night alike; "3dab.jpg" is the oak
    // furniture's night twin and darkens like the others.
    {"3dab.bmp", [](int w, int h) { return wood(w, h, oak * 0.9f, oakDark * 0.8f, 77, 9); }},
    // The oven door's inner face, the same by day and night.
    {"3stal", [](int w, int h) { return brushedMetal(w, h, hex(0x8A8E92), 62); }},
    // The night sky has its own stars and moon, not a darkened day sky.
    {"3front", [](int w, int h) { return skySide(w, h, 0, true); }},
    {"3left", [](int w, int h) { return skySide(w, h, 1, true); }},
    {"3back", [](int w, int h) { return skySide(w, h, 2, true); }},
    {"3right", [](int w, int h) { return skySide(w, h, 3, true); }},
    {"3up", [](int w, int h) { return skyUp(w, h, true); }},
};

template <std::size_t N>
Painter find(const Picture (&pictures)[N], std::string_view stem, std::string_view fileName = {})
{
    for (const Picture& p : pictures)
        if (p.name == stem || p.name == fileName)
            return p.paint;
    return nullptr;
}

Image paintDay(std::string_view stem, int w, int h)
{
    Painter paint = find(dayPictures, stem);
    return paint ? paint(w, h) : Image{}; // no picture for this name
}

} // namespace

Image paintTexture(std::string_view fileName, int width, int height)
{
    const std::string s(fileName.substr(0, fileName.rfind('.')));
    if (Painter paint = find(nightPictures, s, fileName))
        return paint(width, height);
    if (s.size() > 1 && s[0] == '3') {
        std::string day = s;
        day[0] = '1';
        return night(paintDay(day, width, height));
    }
    return paintDay(s, width, height);
}
void paintParticle(Image& img, std::vector<float>& alpha)
{
    alpha.assign(static_cast<size_t>(img.width) * img.height, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float dx = (x + 0.5f) / img.width - 0.5f, dy = (y + 0.5f) / img.height - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy) * 2;
            float a = std::pow(std::max(0.0f, 1 - r), 1.5f);
            // The fires add their particles up: besides the alpha, the colour
            // itself fades to black towards the rim, so a quad never shows its
            // square corners, whether it is drawn by its alpha or by its colour
            // alone. Pale yellow in the core, orange further out.
            float rim = std::min(1.0f, 4 * a);
            img.at(x, y) = mix(Rgb{1.0f, 0.55f, 0.15f}, Rgb{1.0f, 0.95f, 0.8f}, a) * rim;
            alpha[static_cast<size_t>(y) * img.width + x] = a;
        }
}

} // namespace datagen
