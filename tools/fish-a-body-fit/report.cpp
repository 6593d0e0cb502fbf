// The figures of the built body, measured on the table it sends: outline
// profile, section table, shape figures, eye recess, triangle statistics.
#include "tools/fish-a-body-fit/report.h"

#include "meshes/fish_a/fish_a_body.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// One piece of a section in the (y, z) plane, from (y0, z0) to (y1, z1). When both ends are equal
// it is a single point, which happens when a triangle only touches the plane.
struct Segment {
    double y0, z0, y1, z1;
};

// The section of the whole list by the plane x = X, as segments in (y, z).
std::vector<Segment> sectionAt(const MeshTable& table, double X)
{
    // Each triangle is handled on its own, so the result is an unordered set of pieces, not a
    // joined outline.
    std::vector<Segment> out;
    for (const MeshTriangle& t : table) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < 3; ++k) {
            // Each edge a→b is visited once per triangle. A corner lying exactly on the plane is
            // recorded only as the start of its edge, so it is never added twice.
            const MeshCorner &a = t.corners[k], &b = t.corners[(k + 1) % 3];
            const double da = a.x - X, db = b.x - X;
            if (da == 0)
                points.push_back({a.y, a.z});
            // Only edges whose ends lie strictly on opposite sides are cut. For example, da =
            // -0.01 and db = 0.03 give f = 0.25, a quarter of the way from a to b.
            if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
                const double f = da / (da - db);
                points.push_back({a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f});
            }
        }
        // A single point still becomes a zero-length piece, so a touching corner counts in the
        // figures. When a triangle lies in the plane and gives three points, only the first two
        // are kept.
        if (points.size() == 1)
            out.push_back({points[0].first, points[0].second, points[0].first, points[0].second});
        else if (points.size() >= 2)
            out.push_back({points[0].first, points[0].second, points[1].first, points[1].second});
    }
    return out;
}

// Holds the lowest and highest y, the greatest |z| and the y where that |z| was first met. The 1e9
// / -1e9 starts remain for a section with no pieces.
struct SectionFigures {
    double low = 1e9, high = -1e9, halfWidth = 0, wideY = 0;
};

SectionFigures figuresOf(const std::vector<Segment>& section)
{
    SectionFigures f;
    for (const Segment& s : section)
        for (auto [y, z] : {std::pair{s.y0, s.z0}, std::pair{s.y1, s.z1}}) {
            f.low = std::min(f.low, y);
            f.high = std::max(f.high, y);
            if (std::fabs(z) > f.halfWidth)
                f.halfWidth = std::fabs(z), f.wideY = y;
        }
    return f;
}

// Returns the greatest |z| where any piece reaches height Y, or 0 if none does.
double halfWidthAtHeight(const std::vector<Segment>& section, double Y)
{
    double best = 0;
    for (const Segment& s : section) {
        // A product above zero means both ends lie strictly on the same side of Y, so the piece is
        // skipped. Touching or crossing pieces are kept.
        if ((s.y0 - Y) * (s.y1 - Y) > 0)
            continue;
        // For y0 = 0, y1 = 0.02 and Y = 0.005, f is 0.25 and z = z0 + 0.25·(z1 − z0). A level
        // piece uses z0 alone.
        const double f = s.y1 == s.y0 ? 0 : (Y - s.y0) / (s.y1 - s.y0);
        best = std::max(best, std::fabs(s.z0 + (s.z1 - s.z0) * f));
    }
    return best;
}

// The wanted figures at one x, in the same order as SectionFigures. reportBody prints each one
// beside its measured value.
struct ProfileRow {
    double x, low, high, halfWidth, wideY;
};
const ProfileRow profileRows[] = {
    {-0.19, -0.01819, 0.007281, 0.01212, -0.01088},   {-0.18, -0.02279, 0.01456, 0.01685, -0.008378},
    {-0.17, -0.02680, 0.02023, 0.02007, -0.01175},    {-0.16, -0.03033, 0.02574, 0.02290, -0.01183},
    {-0.15, -0.03442, 0.03490, 0.02464, -0.01268},    {-0.14, -0.03925, 0.04622, 0.02588, -0.01355},
    {-0.13, -0.04225, 0.05590, 0.02693, -0.01419},    {-0.12, -0.04723, 0.06295, 0.02771, -0.01545},
    {-0.11, -0.05175, 0.06778, 0.02818, -0.01215},    {-0.10, -0.05485, 0.07126, 0.02845, -0.01977},
    {-0.09, -0.05603, 0.07322, 0.02853, -0.01775},    {-0.08, -0.05615, 0.07704, 0.02846, -0.01819},
    {-0.07, -0.05595, 0.07644, 0.02824, -0.01842},    {-0.06, -0.05549, 0.07897, 0.02789, -0.01871},
    {-0.05, -0.05548, 0.07763, 0.02743, -0.01923},    {-0.04, -0.05505, 0.07619, 0.02686, -0.01968},
    {-0.03, -0.05523, 0.07511, 0.02609, -0.01996},    {-0.02, -0.05520, 0.07024, 0.02493, -0.02001},
    {-0.01, -0.05395, 0.06877, 0.02356, -0.01951},    {0.00, -0.05519, 0.06291, 0.02200, -0.01851},
    {0.01, -0.05576, 0.06248, 0.02029, -0.01723},     {0.02, -0.05700, 0.05940, 0.01846, -0.01555},
    {0.03, -0.05680, 0.05468, 0.01654, -0.01429},     {0.04, -0.05375, 0.04921, 0.01455, -0.01382},
    {0.05, -0.04652, 0.04192, 0.01253, -0.01402},     {0.06, -0.03214, 0.03160, 0.01052, -0.01474},
    {0.07, -0.03080, 0.01147, 0.008524, -0.01589},    {0.08, -0.03036, 0.007223, 0.006586, -0.01700},
    {0.09, -0.03216, 0.005398, 0.004727, -0.01796},   {0.10, -0.03641, 0.007668, 0.002984, -0.01876},
    {0.11, -0.03981, 0.01207, 0.001836, -0.02386},    {0.12, -0.03744, 0.008881, 0.0002749, -0.03337},
};

// Row i of sectionWant belongs to sectionXs[i]. Column 0 is the wanted relative height of the
// widest point. Columns 1..11 are wanted half-widths divided by the greatest, taken at the heights
// in fractions.
const double sectionXs[] = {-0.18, -0.15, -0.12, -0.09, -0.06, -0.03, 0.00, 0.03, 0.06, 0.09};
const double sectionWant[10][12] = {
    {0.39, 0.63, 0.79, 0.93, 0.99, 1.00, 0.96, 0.88, 0.78, 0.63, 0.45, 0.31},
    {0.31, 0.55, 0.76, 0.95, 1.00, 0.98, 0.93, 0.78, 0.74, 0.74, 0.54, 0.35},
    {0.29, 0.57, 0.76, 0.98, 1.00, 0.97, 0.91, 0.82, 0.71, 0.56, 0.36, 0.23},
    {0.30, 0.59, 0.76, 0.97, 1.00, 0.98, 0.93, 0.85, 0.75, 0.61, 0.40, 0.26},
    {0.27, 0.59, 0.79, 0.98, 0.99, 0.96, 0.90, 0.81, 0.68, 0.51, 0.26, 0.11},
    {0.27, 0.60, 0.81, 0.98, 0.99, 0.96, 0.89, 0.78, 0.63, 0.43, 0.16, 0.08},
    {0.31, 0.48, 0.70, 0.94, 1.00, 0.98, 0.92, 0.80, 0.63, 0.40, 0.14, 0.07},
    {0.38, 0.08, 0.15, 0.63, 0.95, 0.99, 0.93, 0.75, 0.49, 0.18, 0.09, 0.04},
    {0.27, 0.52, 0.75, 0.97, 0.99, 0.93, 0.77, 0.54, 0.28, 0.13, 0.06, 0.03},
    {0.38, 0.41, 0.61, 0.87, 0.98, 1.00, 0.96, 0.88, 0.75, 0.54, 0.30, 0.17},
};
// Heights as fractions of the section's height, counted up from its lowest point.
const double fractions[] = {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95};

// The vector is taken by value, so sorting leaves the caller's copy alone. Even sizes average the
// two middle values: {1, 2, 3, 4} gives 2.5. An empty vector gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Half the length of the cross product of two edges. This is 0 for a triangle whose corners are in
// a line, and such triangles are skipped in the statistics.
double triangleArea(const MeshTriangle& t)
{
    const MeshCorner &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

} // namespace

// Prints measured figures for the body's table beside wanted ones in parentheses. Several passes
// reuse the scan of sections built further down.
void reportBody()
{
    const MeshTable& table = fishABodyTable();
    double height = 0, width = 0;
    {
        // zhi starts at 0 and only grows, so width is twice the greatest z on the positive side.
        double ylo = 1e9, yhi = -1e9, zhi = 0;
        for (const MeshTriangle& t : table)
            for (const MeshCorner& c : t.corners)
                ylo = std::min(ylo, double(c.y)), yhi = std::max(yhi, double(c.y)), zhi = std::max(zhi, double(c.z));
        height = yhi - ylo, width = 2 * zhi;
    }

    std::printf("outline profile: x | lowest (want) | highest (want) | half-width (want) | y widest (want)\n");
    // worstY is the largest gap in lowest or highest y from the wanted row. worstZ is the largest
    // gap in half-width. Both are then printed as percentages of the measured height and width.
    double worstY = 0, worstZ = 0;
    for (const ProfileRow& r : profileRows) {
        const SectionFigures f = figuresOf(sectionAt(table, r.x));
        std::printf("%6.2f | %9.5f (%9.5f) | %9.5f (%9.5f) | %8.5f (%8.5f) | %9.5f (%9.5f)\n", r.x, f.low, r.low,
                    f.high, r.high, f.halfWidth, r.halfWidth, f.wideY, r.wideY);
        worstY = std::max({worstY, std::fabs(f.low - r.low), std::fabs(f.high - r.high)});
        worstZ = std::max(worstZ, std::fabs(f.halfWidth - r.halfWidth));
    }
    std::printf("worst profile y %.5f (%.2f %% of height), half-width %.5f (%.2f %% of width)\n", worstY,
                100 * worstY / height, worstZ, 100 * worstZ / width);

    std::printf("\nsection table (measured / wanted):\n");
    double worstSection = 0;
    // Ten rows, matching the ten entries of sectionXs.
    for (int i = 0; i < 10; ++i) {
        const auto section = sectionAt(table, sectionXs[i]);
        const SectionFigures f = figuresOf(section);
        // The relative height of the widest point. For low -0.05, high 0.07 and wideY -0.02 it is
        // 0.03 / 0.12 = 0.25.
        std::printf("%6.2f widest %.2f (%.2f):", sectionXs[i], (f.wideY - f.low) / (f.high - f.low),
                    sectionWant[i][0]);
        for (int j = 0; j < 11; ++j) {
            // Samples the half-width at each fraction of the height and divides it by the greatest
            // half-width, to compare against the wanted row.
            const double w = halfWidthAtHeight(section, f.low + fractions[j] * (f.high - f.low)) / f.halfWidth;
            std::printf(" %.2f/%.2f", w, sectionWant[i][j + 1]);
            worstSection = std::max(worstSection, std::fabs(w - sectionWant[i][j + 1]));
        }
        std::printf("\n");
    }
    std::printf("worst section fraction %.3f\n", worstSection);

    // Shape figures along x.
    double bestW = 0, bestWX = 0, bestH = 0, bestHX = 0;
    std::vector<std::pair<double, SectionFigures>> scan;
    // About 6,400 sections at steps of 0.00005 are kept with their figures, so later passes do not
    // have to cut the table again for them.
    for (double x = -0.1995; x <= 0.1219; x += 0.00005) {
        const SectionFigures f = figuresOf(sectionAt(table, x));
        scan.push_back({x, f});
    }
    // The strict > keeps the first x on ties, both for the widest section and for the deepest one.
    for (const auto& [x, f] : scan) {
        if (f.halfWidth > bestW)
            bestW = f.halfWidth, bestWX = x;
        if (f.high - f.low > bestH)
            bestH = f.high - f.low, bestHX = x;
    }
    // Returns the outermost scanned x whose half-width, or height, is within the given fraction of
    // the best. With bestW 0.0285 and fraction 0.01 the cut-off is 0.028215. Only the outer bounds
    // are reported, so a dip in between does not show.
    auto range = [&](bool byWidth, double fraction) {
        double from = 1, to = -1;
        for (const auto& [x, f] : scan) {
            const double v = byWidth ? f.halfWidth : f.high - f.low;
            if (v >= (byWidth ? bestW : bestH) * (1 - fraction))
                from = std::min(from, x), to = std::max(to, x);
        }
        return std::pair{from, to};
    };
    // The length figure here is fixed text. Only height and width come from the table.
    std::printf("\nlength 0.321644 (want 0.3216), height %.6g (0.1363), width %.6g (0.05707)\n", height, width);
    std::printf("widest section x %.5f half-width %.6g; 1%% %.4f..%.4f (-0.1053..-0.07040); 5%% %.4f..%.4f "
                "(-0.1253..-0.04549)\n",
                bestWX, bestW, range(true, 0.01).first, range(true, 0.01).second, range(true, 0.05).first,
                range(true, 0.05).second);
    std::printf("deepest section x %.5f height %.5f (-0.0604331, 0.1345); 1%% %.4f..%.4f (-0.08042..-0.05047); 5%% "
                "%.4f..%.4f (-0.09536..-0.02555)\n",
                bestHX, bestH, range(false, 0.01).first, range(false, 0.01).second, range(false, 0.05).first,
                range(false, 0.05).second);
    {
        const SectionFigures f = figuresOf(sectionAt(table, -0.0604331));
        std::printf("section -0.0604331: height %.5f y %.5f..%.5f (0.1345, -0.05549..0.0790167)\n", f.high - f.low,
                    f.low, f.high);
        // Finds the lowest section strictly between x 0.06 and 0.11, then cuts that x again to
        // read its y range and half-width.
        double least = 1, leastX = 0;
        for (const auto& [x, g] : scan)
            if (x > 0.06 && x < 0.11 && g.high - g.low < least)
                least = g.high - g.low, leastX = x;
        const SectionFigures s = figuresOf(sectionAt(table, leastX));
        std::printf("lowest tail-stalk section x %.5f height %.5f y %.5f..%.5f half-width %.6f (0.0839397, 0.03655, "
                    "-0.03071..0.005838, 0.005841); ratio to deepest %.3f (0.272)\n",
                    leastX, least, s.low, s.high, s.halfWidth, least / bestH);
    }
    // Eye recess.
    for (double x : {-0.15, -0.13}) {
        // Samples y at 0.01, 0.0125 and so on up to 0.02. The bound 0.02001 lets the last step
        // through despite rounding in the repeated additions.
        const auto section = sectionAt(table, x);
        std::printf("eye recess x %.2f half-width at y 0.01..0.02:", x);
        for (double y = 0.01; y <= 0.02001; y += 0.0025)
            std::printf(" %.5f", halfWidthAtHeight(section, y));
        std::printf("  (x -0.15: 0.01820..0.01867; x -0.13: 0.02360 falling to 0.02094)\n");
    }

    // Triangle statistics.
    std::vector<double> areas, edges;
    // An edge is keyed by its two float corners with the smaller array first, so an edge shared by
    // two triangles is measured once. This happens only when their coordinates match exactly.
    std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> seen;
    double surface = 0;
    std::map<int, std::vector<double>> bins;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MeshTriangle& t = table[i];
        const double a = triangleArea(t);
        // Triangles of zero area are left out of the areas, the surface, the bins and the edges.
        if (a == 0)
            continue;
        // Areas are kept in millionths of a square unit, so the printed figures stay readable.
        areas.push_back(a * 1e6);
        surface += a;
        const double cx = (t.corners[0].x + t.corners[1].x + t.corners[2].x) / 3;
        const double edgesOfBins[] = {-0.16, -0.12, -0.08, -0.04, 0, 0.04, 0.08};
        int bin = 0;
        // The bin is the number of bin edges at or below the centroid x. A centroid at -0.10
        // passes -0.16 and -0.12 and stops at -0.08, so it lands in bin 2, named "-0.12..-0.08".
        while (bin < 7 && cx >= edgesOfBins[bin])
            ++bin;
        bins[bin].push_back(a * 1e6);
        for (int k = 0; k < 3; ++k) {
            std::array<float, 3> p{t.corners[k].x, t.corners[k].y, t.corners[k].z};
            std::array<float, 3> q{t.corners[(k + 1) % 3].x, t.corners[(k + 1) % 3].y, t.corners[(k + 1) % 3].z};
            if (q < p)
                std::swap(p, q);
            if (seen.insert({p, q}).second)
                edges.push_back(std::sqrt(double(p[0] - q[0]) * (p[0] - q[0]) + double(p[1] - q[1]) * (p[1] - q[1]) +
                                          double(p[2] - q[2]) * (p[2] - q[2])));
        }
    }
    // Sorting puts the least value at the front and the greatest at the back for the print below.
    std::sort(edges.begin(), edges.end());
    std::sort(areas.begin(), areas.end());
    std::printf("\nwhole list: edges least %.6f median %.6f greatest %.6f (0.000694, 0.00574, 0.0288); areas least "
                "%.3g median %.3g greatest %.3g (1.11, 14.9, 185); surface %.4f (0.0745)\n",
                edges.front(), median(edges), edges.back(), areas.front(), median(areas), areas.back(), surface);
    {
        std::vector<double> gridAreas, gridEdges;
        // The first gridTriangles entries of the table are measured on their own. Their edges are
        // not deduplicated, so a shared edge enters once for each triangle that has it.
        for (int i = 0; i < fish_a_body::gridTriangles; ++i) {
            const double a = triangleArea(table[i]);
            if (a == 0)
                continue;
            gridAreas.push_back(a * 1e6);
            for (int k = 0; k < 3; ++k) {
                const MeshCorner &p = table[i].corners[k], &q = table[i].corners[(k + 1) % 3];
                gridEdges.push_back(std::sqrt(double(p.x - q.x) * (p.x - q.x) + double(p.y - q.y) * (p.y - q.y) +
                                              double(p.z - q.z) * (p.z - q.z)));
            }
        }
        std::sort(gridEdges.begin(), gridEdges.end());
        std::sort(gridAreas.begin(), gridAreas.end());
        std::printf("grid of one half: edges least %.6f median %.6f greatest %.6f (0.00115, 0.00568, 0.0266); "
                    "areas least %.3g median %.3g greatest %.3g (1.56, 14.9, 87.6)\n",
                    gridEdges.front(), median(gridEdges), gridEdges.back(), gridAreas.front(), median(gridAreas),
                    gridAreas.back());
    }
    const char* binNames[] = {"-0.2..-0.16", "-0.16..-0.12", "-0.12..-0.08", "-0.08..-0.04",
                              "-0.04..0",    "0..0.04",      "0.04..0.08",   "0.08..end"};
    const double wantDensity[] = {8.1, 5.3, 4.2, 4.2, 4.4, 5.0, 8.8, 13.7};
    const double wantMedian[] = {8.28, 17.2, 23.8, 24.4, 22.2, 17.3, 9.35, 7.05};
    // Indexing the map with [] makes an empty entry for any bin that got no triangles.
    for (int b = 0; b < 8; ++b) {
        double sum = 0;
        for (double a : bins[b])
            sum += a;
        // Density is the count divided by the bin's area in units of 0.0001. For example, 40
        // triangles summing 1000 millionths (0.001) give 40 / 10 = 4.0.
        std::printf("bin %-13s triangles per 0.0001: %.1f (%.1f), median area %.3g (%.3g)\n", binNames[b],
                    bins[b].size() / (sum * 1e-6 / 0.0001), wantDensity[b], median(bins[b]), wantMedian[b]);
    }
    // Half-ring lengths.
    const auto v = fishABodyVertices();
    double longest = 0, shortest = 1;
    int longestRing = 0, shortestRing = 0;
    // Each of rings 8 to 63 is measured as the sum of its 16 steps from point j to point j+1. The
    // strict comparisons keep the first ring on ties.
    for (int k = 8; k <= 63; ++k) {
        double length = 0;
        for (int j = 0; j < 16; ++j) {
            const MeshCorner &p = v[fish_a_body::gridIndex(k, j)], &q = v[fish_a_body::gridIndex(k, j + 1)];
            length += std::sqrt(double(p.x - q.x) * (p.x - q.x) + double(p.y - q.y) * (p.y - q.y) +
                                double(p.z - q.z) * (p.z - q.z));
        }
        if (length > longest)
            longest = length, longestRing = k;
        if (length < shortest)
            shortest = length, shortestRing = k;
    }
    std::printf("longest half-ring %d, %.4f (ring 24, 0.155); shortest of 8..63 ring %d, %.4f (ring 58, 0.0394)\n",
                longestRing, longest, shortestRing, shortest);

    // The openings.
    {
        using namespace fish_a_body;
        // A table holding only the grid triangles, so the depth below is measured against the grid
        // surface alone.
        MeshTable grid(table.begin(), table.begin() + gridTriangles);
        std::printf("\nband free edge, depth under the grid's surface (0.0024..0.0034):");
        // Index 0 of the band edge is left out of this listing, while the rim pass below includes
        // it.
        for (int i = 1; i < bandEdgeCount; ++i) {
            const MeshCorner& e = v[bandEdgeIndex(i)];
            // The depth is the grid's half-width at the point's own height, in the section through
            // its x, minus the point's z.
            std::printf(" e%d %.4f", i, halfWidthAtHeight(sectionAt(grid, e.x), e.y) - e.z);
        }
        std::printf("\nhead cut copies, front minus rear: distance (0.00131..0.0019) dy (-0.00051..-0.0017) dz (up to "
                    "0.0014):\n ");
        for (int i = 0; i < headCopyCount; ++i) {
            // The grid point on the head path is paired with its copy by the same index i. The
            // distance and the dy and dz differences are printed for each pair.
            const MeshCorner& f = v[gridIndex(headPath[i].ring, headPath[i].point)];
            const MeshCorner& r = v[headCopyIndex(i)];
            std::printf(" %.5f/%.5f/%.5f", std::sqrt(double(f.x - r.x) * (f.x - r.x) + double(f.y - r.y) * (f.y - r.y) +
                                                     double(f.z - r.z) * (f.z - r.z)),
                        f.y - r.y, f.z - r.z);
        }
        std::printf("\nmouth cut copies, upper minus lower: distance (0.00097..0.00152) dy (row 8: 0.00086..0.0013):\n ");
        for (int i = 0; i < mouthCopyCount; ++i) {
            const MeshCorner& u = v[gridIndex(mouthPath[i].ring, mouthPath[i].point)];
            const MeshCorner& l = v[mouthCopyIndex(i)];
            std::printf(" %.5f/%.5f", std::sqrt(double(u.x - l.x) * (u.x - l.x) + double(u.y - l.y) * (u.y - l.y) +
                                                double(u.z - l.z) * (u.z - l.z)),
                        u.y - l.y);
        }
        // The rim of the opening under the head: the front copies, 20:8 and the band's free edge.
        double x0 = 1, x1 = -1, y0 = 1, y1 = -1, z1 = 0;
        // Widens the x and y bounds around each added corner. z1 only tracks the greatest z,
        // starting from 0.
        auto add = [&](const MeshCorner& c) {
            x0 = std::min(x0, double(c.x)), x1 = std::max(x1, double(c.x)), y0 = std::min(y0, double(c.y)),
            y1 = std::max(y1, double(c.y)), z1 = std::max(z1, double(c.z));
        };
        // The rim is taken from the grid points on every head path position and from every band
        // edge point.
        for (const GridPosition& p : headPath)
            add(v[gridIndex(p.ring, p.point)]);
        for (int i = 0; i < bandEdgeCount; ++i)
            add(v[bandEdgeIndex(i)]);
        std::printf("\nopening spans x %.6f..%.6f y %.7f..%.7f |z| to %.6f (-0.173309..-0.100347, "
                    "-0.0339092..0.0173529, 0.028333)\n",
                    x0, x1, y0, y1, z1);
        // The smallest |z| among corners above 1e-6, that is, the nearest corner that is not on
        // the midline plane.
        double least = 1;
        for (const MeshTriangle& t : table)
            for (const MeshCorner& c : t.corners)
                if (std::fabs(c.z) > 1e-6)
                    least = std::min(least, double(std::fabs(c.z)));
        std::printf("least |z| off the midline %.9g (0.000210698)\n", least);
        // Throat: the lowest point of sections under the head.
        for (double x : {-0.168, -0.165, -0.16, -0.155}) {
            const auto sec = sectionAt(table, x);
            // low and lowZ record the lowest end and its z. mid is the lowest end lying on the
            // midline, and it stays 1 if the section has none.
            double low = 1, lowZ = 0, mid = 1;
            for (const Segment& sg : sec)
                for (auto [y, z] : {std::pair{sg.y0, sg.z0}, std::pair{sg.y1, sg.z1}}) {
                    if (y < low)
                        low = y, lowZ = z;
                    if (std::fabs(z) < 1e-9)
                        mid = std::min(mid, y);
                }
            std::printf("throat x %.3f: lowest y %.5f at |z| %.5f, midline lowest %.5f\n", x, low, std::fabs(lowZ),
                        mid);
        }
    }

    // The side outline: where the highest and the lowest point of a section lie.
    {
        int highOff = 0;
        double lowOffFrom = 1, lowOffTo = -1, lowOffZ = 0, lowOffDepth = 0, lowerLineTop = -1, lowerLineTopX = 0;
        double wideLow = 0, wideHigh = -1;
        for (const auto& [x, f] : scan) {
            // Every scanned x is cut again here, because the pieces themselves, not just the
            // figures, are needed.
            const auto sec = sectionAt(table, x);
            double highZ = 0, lowZ = 0, midLow = 1;
            for (const Segment& sg : sec)
                for (auto [y, z] : {std::pair{sg.y0, sg.z0}, std::pair{sg.y1, sg.z1}}) {
                    // The exact equality works because f.high was taken from the ends produced by
                    // the same cut at the same x.
                    if (y == f.high)
                        highZ = std::max(highZ, std::fabs(z));
                    // Unlike highZ, lowZ takes the |z| of the last end found at the lowest y.
                    if (y == f.low)
                        lowZ = std::fabs(z);
                    if (std::fabs(z) <= 1e-7)
                        midLow = std::min(midLow, y);
                }
            // Every section whose highest point is off the midline is counted, but only the first
            // ten are printed.
            if (highZ > 1e-6 && highOff++ < 10)
                std::printf("  highest off the midline at x %.5f: y %.6f |z| %.6f\n", x, f.high, highZ);
            if (lowZ > 1e-6) {
                lowOffFrom = std::min(lowOffFrom, x), lowOffTo = std::max(lowOffTo, x);
                // The depth is how far the section's lowest point lies below the lowest point on
                // its midline.
                lowOffZ = std::max(lowOffZ, lowZ), lowOffDepth = std::max(lowOffDepth, midLow - f.low);
            }
            // Keeps the greatest lowest y inside the x window, to find the top of the lower line.
            if (x > -0.0853993 && x < 0.00104396 && f.low > lowerLineTop)
                lowerLineTop = f.low, lowerLineTopX = x;
            // wideLow starts at 0, so it can only report 0 or less.
            if (x >= -0.19 && x <= 0.10)
                wideLow = std::min(wideLow, f.wideY), wideHigh = std::max(wideHigh, f.wideY);
        }
        std::printf("\nsections whose highest point is off the midline: %d (none)\n", highOff);
        std::printf("lowest point off the midline from x %.4f to %.4f, up to |z| %.6f and %.6f below the midline "
                    "(-0.1693..-0.1537, 0.004732, 0.001348)\n",
                    lowOffFrom, lowOffTo, lowOffZ, lowOffDepth);
        std::printf("lower line between the slits' fronts at most y %.7f, at x %.5f (-0.0539401 at -0.0100373)\n",
                    lowerLineTop, lowerLineTopX);
        std::printf("widest point of the sections from x -0.19 to 0.10 between y %.5f and %.5f (-0.02001..-0.008378)\n",
                    wideLow, wideHigh);
        for (double x : {-0.13, -0.10, -0.07, -0.04, -0.01}) {
            const auto sec = sectionAt(table, x);
            const SectionFigures f = figuresOf(sec);
            double from = 1, to = 0;
            // Steps through the height in 0.0025 fractions and keeps the first and last fraction
            // where the half-width is at least 95 % of the greatest.
            for (double u = 0; u <= 1; u += 0.0025)
                if (halfWidthAtHeight(sec, f.low + u * (f.high - f.low)) >= 0.95 * f.halfWidth)
                    from = std::min(from, u), to = std::max(to, u);
            std::printf("flank at x %.2f within 5 %% of the greatest from %.3f to %.3f of the height (0.17..0.20 "
                        "(0.27 at -0.11) up to 0.41..0.45)\n",
                        x, from, to);
        }
    }

    // Superellipse exponents fitted to the parts below and above the widest point.
    {
        // A grid search over n from 1 to 4 in steps of 0.01. Each n is scored by the squared error
        // over 19 samples, from 5 % to 95 % of the way from the widest point to the top or to the
        // bottom. Ties keep the smaller n.
        auto fit = [&](const std::vector<Segment>& sec, const SectionFigures& f, bool upper) {
            double bestN = 0, bestError = 1e9;
            for (double n = 1.0; n <= 4.0; n += 0.01) {
                double error = 0;
                for (double d = 0.05; d < 0.96; d += 0.05) {
                    const double y = upper ? f.wideY + d * (f.high - f.wideY) : f.wideY - d * (f.wideY - f.low);
                    const double w = halfWidthAtHeight(sec, y) / f.halfWidth;
                    // This is the superellipse half-width at relative distance d. For n = 2 and d
                    // = 0.6 it is sqrt(1 − 0.36) = 0.8.
                    const double model = std::pow(1 - std::pow(d, n), 1 / n);
                    error += (w - model) * (w - model);
                }
                if (error < bestError)
                    bestError = error, bestN = n;
            }
            return bestN;
        };
        std::printf("\nsuperellipse exponents below / above the widest point:");
        for (double x : {-0.18, -0.15, -0.13, -0.10, -0.07, -0.04, -0.01, 0.07, 0.08, 0.09, 0.10}) {
            const auto sec = sectionAt(table, x);
            const SectionFigures f = figuresOf(sec);
            std::printf(" %.2f: %.2f/%.2f", x, fit(sec, f, false), fit(sec, f, true));
        }
        std::printf("\n(main body -0.13..-0.01: 1.9..2.2 below, 1.55..1.7 above to -0.07 falling to 1.26 at -0.01; "
                    "-0.18..-0.15: 2.1..2.5 / 1.66..2.08; stalk 0.07..0.10: 1.54..1.82 / 1.35..1.44)\n");
    }

    // The jaws: the +z grid's section split where it leaves a gap in height.
    {
        MeshTable grid(table.begin(), table.begin() + fish_a_body::gridTriangles);
        for (double x : {-0.19, -0.185, -0.18, -0.175, -0.17}) {
            auto sec = sectionAt(grid, x);
            std::vector<std::pair<double, double>> spans;
            for (const Segment& sg : sec)
                spans.push_back({std::min(sg.y0, sg.y1), std::max(sg.y0, sg.y1)});
            // The height spans of all pieces are sorted by their start so they can be merged in
            // one pass.
            std::sort(spans.begin(), spans.end());
            std::vector<std::pair<double, double>> merged;
            // A span that starts within 1e-9 of the current end is joined to it. Any larger gap
            // starts a new interval, so each separate interval printed is a run of height the grid
            // covers.
            for (auto sp : spans)
                if (!merged.empty() && sp.first <= merged.back().second + 1e-9)
                    merged.back().second = std::max(merged.back().second, sp.second);
                else
                    merged.push_back(sp);
            std::printf("jaws at x %.3f:", x);
            for (auto m : merged)
                std::printf(" [%.5f, %.5f]", m.first, m.second);
            std::printf("\n");
        }
        std::printf("(x -0.19: upper -0.009835..0.007281, lower -0.01819..-0.01046; x -0.18 the curves cross: upper "
                    "down to -0.01413, lower up to -0.01230)\n");
    }

    // Distinct values.
    std::set<float> values;
    // The distinct float values over every corner's s, t, x, y and z.
    for (const MeshTriangle& t : table)
        for (const MeshCorner& c : t.corners)
            for (float x : {c.s, c.t, c.x, c.y, c.z})
                values.insert(x);
    int six = 0;
    // Counts the values that floatOfDigits(x, 5) does not return unchanged.
    for (float x : values)
        six += floatOfDigits(x, 5) != x;
    std::printf("distinct values %zu (5193), needing six digits %d (4664)\n", values.size(), six);
}
