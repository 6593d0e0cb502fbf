#pragma once
// The fixed points of fish species B's rear dorsal, pectoral, pelvic, anal and
// tail fins: the borders and corners that the builders start from and hold
// bit for bit; the fins' tests check every one of them.

#include "meshes/fish_b/fish_b_fin_build.h"

#include <array>

namespace fishBFins {

// ---- Rear dorsal fin ----

struct RayOutline {
    FinPoint base, end, outer;
};
constexpr auto rearDorsalRays = std::to_array<RayOutline>({
    {{0.0707822, 0.014376}, {0.0784297, 0.0206377}, {0.0818135, 0.0223779}},
    {{0.0735224, 0.0137627}, {0.0827241, 0.0208676}, {0.0863763, 0.0229799}},
    {{0.0762112, 0.0131796}, {0.085727, 0.020319}, {0.0893899, 0.0225811}},
    {{0.0788023, 0.0126046}, {0.0883653, 0.0195549}, {0.0918985, 0.0218647}},
    {{0.0811509, 0.0119713}, {0.0906182, 0.0185677}, {0.0936385, 0.0207379}},
    {{0.0834081, 0.0113574}, {0.0922612, 0.0172785}, {0.0947908, 0.0192643}},
    {{0.0858162, 0.0108284}, {0.0936191, 0.0157984}, {0.0956387, 0.0175439}},
    {{0.0881875, 0.0102247}, {0.0948969, 0.014191}, {0.0963154, 0.0153203}},
    {{0.0905917, 0.00974241}, {0.095968, 0.0124332}, {0.0966994, 0.0131911}},
});

// The two edge rays' inner points, the first triangle's inner corner and the
// curved free edge round the rear corner.
constexpr auto rearDorsalFixed = std::to_array<FinFixedPoint>({
    {FinLabel::ray(0, 1), 0.073314, 0.0168563},
    {FinLabel::ray(0, 2), 0.0757227, 0.0188008},
    {FinLabel::ray(8, 1), 0.0927219, 0.0104465},
    {FinLabel::ray(8, 2), 0.0945747, 0.0113974},
    {FinLabel::ray(1, 1), 0.0762971, 0.016259},
    {FinLabel::margin(7, 1), 0.0963928, 0.0148949},
    {FinLabel::margin(7, 2), 0.0964701, 0.0144695},
    {FinLabel::margin(7, 3), 0.0965475, 0.0140441},
    {FinLabel::margin(7, 4), 0.0966242, 0.0136182},
});

// ---- Pectoral fins ----

constexpr FinPlane pectoralPlane{0.400629, 0.892506, -0.207194, -0.0912689};
constexpr double pectoralAmplitude = 0.0007284;

// The border of the +z fin: roots, edge rays, outer corners and the curved
// ends of the free edge, and the first triangle's inner corner.
constexpr auto pectoralFixed = std::to_array<FixedCorner>({
    {FinLabel::ray(0, 0), -0.122973, -0.0417435, 0.0233894},
    {FinLabel::ray(1, 0), -0.122069, -0.0421037, 0.0235978},
    {FinLabel::ray(2, 0), -0.121417, -0.042527, 0.0234903},
    {FinLabel::ray(3, 0), -0.120643, -0.0429732, 0.0234428},
    {FinLabel::ray(4, 0), -0.120157, -0.0433375, 0.0230829},
    {FinLabel::ray(5, 0), -0.119701, -0.0435979, 0.0229846},
    {FinLabel::ray(6, 0), -0.119217, -0.0438876, 0.022672},
    {FinLabel::ray(7, 0), -0.118656, -0.044139, 0.0225344},
    {FinLabel::ray(8, 0), -0.118414, -0.0442547, 0.0222335},
    {FinLabel::ray(9, 0), -0.117995, -0.0444015, 0.022033},
    {FinLabel::ray(10, 0), -0.117564, -0.0445863, 0.0216152},
    {FinLabel::ray(11, 0), -0.117361, -0.0448102, 0.0210296},
    {FinLabel::ray(0, 1), -0.118302, -0.0398745, 0.040472},
    {FinLabel::ray(0, 2), -0.112771, -0.0386601, 0.0563981},
    {FinLabel::ray(0, 3), -0.107244, -0.0377095, 0.0711798},
    {FinLabel::ray(11, 1), -0.105988, -0.0487167, 0.026194},
    {FinLabel::ray(11, 2), -0.0957157, -0.0522825, 0.0306956},
    {FinLabel::ray(11, 3), -0.0851087, -0.0559181, 0.0355444},
    {FinLabel::outer(0), -0.101536, -0.0371199, 0.0847558},
    {FinLabel::margin(0, 1), -0.0997458, -0.0373165, 0.0873707},
    {FinLabel::margin(0, 2), -0.09796, -0.0377767, 0.0888412},
    {FinLabel::margin(0, 3), -0.0959536, -0.0384593, 0.0897803},
    {FinLabel::margin(0, 4), -0.0946656, -0.0390076, 0.089909},
    {FinLabel::outer(1), -0.0937745, -0.039545, 0.0893168},
    {FinLabel::outer(2), -0.0897776, -0.0421072, 0.0860083},
    {FinLabel::outer(3), -0.0862395, -0.0445442, 0.0823521},
    {FinLabel::outer(4), -0.08316, -0.046856, 0.0783484},
    {FinLabel::outer(5), -0.0805393, -0.0490425, 0.0739971},
    {FinLabel::outer(6), -0.0783773, -0.0511038, 0.0692982},
    {FinLabel::outer(7), -0.0766741, -0.05304, 0.0642517},
    {FinLabel::outer(8), -0.0754295, -0.0548508, 0.0588576},
    {FinLabel::outer(9), -0.0746437, -0.0565365, 0.0531158},
    {FinLabel::outer(10), -0.0743166, -0.058097, 0.0470265},
    {FinLabel::margin(10, 1), -0.0743429, -0.058384, 0.0457391},
    {FinLabel::margin(10, 2), -0.0743692, -0.0586711, 0.0444518},
    {FinLabel::margin(10, 3), -0.0746032, -0.0589152, 0.0429475},
    {FinLabel::margin(10, 4), -0.0752778, -0.0590393, 0.0411087},
    {FinLabel::outer(11), -0.0768233, -0.058732, 0.039444},
    {FinLabel::ray(1, 1), -0.115753, -0.0408338, 0.0412675},
});

// ---- Pelvic fins ----

constexpr FinPlane pelvicPlane{0.184674, 0.482756, 0.856062, -0.0289204};
constexpr double pelvicAmplitude = 0.0008665;

// The border of the +z fin and the first triangle's inner corner.
constexpr auto pelvicFixed = std::to_array<FixedCorner>({
    {FinLabel::ray(0, 0), -0.0376141, -0.0638622, 0.0102281},
    {FinLabel::ray(1, 0), -0.036874, -0.06369, 0.00983503},
    {FinLabel::ray(2, 0), -0.0361707, -0.0635028, 0.00939252},
    {FinLabel::ray(3, 0), -0.0356239, -0.0633834, 0.00913948},
    {FinLabel::ray(4, 0), -0.0347769, -0.0631344, 0.00888414},
    {FinLabel::ray(5, 0), -0.0340062, -0.0628332, 0.00873326},
    {FinLabel::ray(6, 0), -0.0332433, -0.0625523, 0.00854647},
    {FinLabel::ray(0, 1), -0.0332181, -0.0712432, 0.0134421},
    {FinLabel::ray(0, 2), -0.0277301, -0.0782033, 0.0161832},
    {FinLabel::ray(0, 3), -0.0213455, -0.0844386, 0.0183221},
    {FinLabel::ray(6, 1), -0.0283256, -0.0639223, 0.00825817},
    {FinLabel::ray(6, 2), -0.0204653, -0.0640553, 0.00663754},
    {FinLabel::ray(6, 3), -0.0148292, -0.0648623, 0.00587678},
    {FinLabel::outer(0), -0.013248, -0.0908239, 0.0201761},
    {FinLabel::margin(0, 1), -0.0110205, -0.0915844, 0.0201244},
    {FinLabel::margin(0, 2), -0.00881608, -0.0920065, 0.0198869},
    {FinLabel::margin(0, 3), -0.00732746, -0.0916418, 0.0193601},
    {FinLabel::margin(0, 4), -0.00652003, -0.0909979, 0.0188228},
    {FinLabel::outer(1), -0.00590847, -0.090242, 0.0182646},
    {FinLabel::outer(2), -0.00558493, -0.0852064, 0.0153552},
    {FinLabel::outer(3), -0.00554941, -0.0802629, 0.0125597},
    {FinLabel::outer(4), -0.0058019, -0.0754114, 0.0098783},
    {FinLabel::outer(5), -0.0063424, -0.070652, 0.00731094},
    {FinLabel::margin(5, 1), -0.0065081, -0.0697186, 0.00682027},
    {FinLabel::margin(5, 2), -0.00672089, -0.0686327, 0.00625383},
    {FinLabel::margin(5, 3), -0.00698556, -0.0675257, 0.00568669},
    {FinLabel::margin(5, 4), -0.00790259, -0.0665625, 0.00534131},
    {FinLabel::outer(6), -0.00956681, -0.0657393, 0.0052361},
    {FinLabel::ray(1, 1), -0.0310086, -0.071131, 0.0127817},
});

// ---- Anal fin ----

constexpr int analColumns = 17;
// The thickness parameter T to seven digits; its six-digit rounding is the
// fin's half thickness at the middle of the root.
constexpr double analThickness = 0.001163834;
constexpr FinPoint analRootFront{0.000952583, -0.0583916}, analRootRear{0.0765322, -0.0247351};
constexpr FinPoint analRootControl{0.0382832, -0.0374303};

// Fixed points: the corners of the outline, the middle of the root, the first
// triangle's corners, and the extremes: the lowest point (on v = 1 + 3/512),
// here M(3), and the rearmost, here M(83).
constexpr auto analFixed = std::to_array<GridFixedPoint>({
    {false, 0, 0, 0.000952583, -0.0583916, 0.251953, 1.14019},
    {false, 3, 0, 0.0252287, -0.0835341, 0.345253, 1.04356},
    {true, 0, 0, 0.0337243, -0.0913409, 0.377904, 1.01355},
    {false, 0, 8, 0.0362907, -0.0404939, 0.387768, 1.20897},
    {false, 0, 17, 0.0765322, -0.0247351, 0.542428, 1.26954},
    {false, 3, 17, 0.0895017, -0.0266394, 0.592273, 1.26222},
    {true, 0, 85, 0.0937861, -0.0274328, 0.608739, 1.25917},
    {false, 0, 1, 0.00534759, -0.0559542, 0.268844, 1.14955},
    {false, 1, 1, 0.0135799, -0.0653154, 0.300483, 1.11357},
    {true, 0, 3, 0.0393759, -0.0933423, keep, 1.00586},
    {true, 0, 83, 0.0939977, keep, 0.609552, keep},
});

// ---- Tail fin ----

constexpr int tailColumns = 24;
constexpr double tailThickness = 0.001288713;
constexpr FinPoint tailRootTop{0.119714, 0.00968697}, tailRootRear{0.140847, -0.00743892},
    tailRootBottom{0.109906, -0.022055};

// Fixed points: the corners of the outline, the root's rearmost point, the
// first triangle's corners, and the extremes: the highest point, here M(6),
// the innermost point of the fork, here M(60), the rearmost point, here
// M(112), and the lowest, here M(115) (on v = 1 + 3/512).
constexpr auto tailFixed = std::to_array<GridFixedPoint>({
    {false, 0, 0, 0.119714, 0.00968697, 0.662609, 1.34007},
    {false, 3, 0, 0.159067, 0.0388424, 0.824602, 1.46009},
    {true, 0, 0, 0.171893, 0.0475284, 0.877402, 1.49584},
    {false, 0, 12, 0.140847, -0.00743892, 0.749601, 1.26957},
    {false, 0, 24, 0.109906, -0.022055, 0.62223, 1.2094},
    {false, 3, 24, 0.156501, -0.0544506, 0.814039, 1.07605},
    {true, 0, 120, 0.17162, -0.0637799, 0.876279, 1.03764},
    {false, 0, 1, 0.122905, 0.00677071, 0.675743, 1.32806},
    {false, 1, 1, 0.137181, 0.0171531, 0.734509, 1.3708},
    {true, 0, 6, 0.195779, 0.0568687, keep, 1.53429},
    {true, 0, 60, 0.175667, -0.00590309, keep, keep},
    {true, 0, 112, 0.200252, keep, 0.994141, keep},
    {true, 0, 115, 0.197678, -0.0715007, keep, 1.00586},
});

} // namespace fishBFins
