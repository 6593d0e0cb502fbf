/*
 * Flattens mesh tables into one position array, plus a texture array when textured, with one run
 * per table recording its first corner, corner count, white flag and last texture coordinate.
 * drawMeshArray then sends each run with glDrawArrays and calls leaveMeshArrayState to restore the
 * colour and texture coordinate the immediate-mode routines would leave.
 */
#include "meshes/mesh_array.h"

namespace {

// The corner order in which a triangle is sent: see mesh_array.h.
constexpr int sentCorner[3] = {1, 2, 0};

void addRun(MeshArray& array, std::size_t corners, bool white, float lastS, float lastT)
{
    // Runs are contiguous: each starts where the previous one ends, so tables of 2 and 3 triangles
    // give runs at 0 (6 corners) and 6 (9 corners).
    const GLint first = array.runs.empty() ? 0 : array.runs.back().first + array.runs.back().count;
    array.runs.push_back({first, static_cast<GLsizei>(corners), white, lastS, lastT});
}

} // namespace

MeshArray texturedMeshArray(std::initializer_list<MeshPart> parts)
{
    MeshArray array;
    array.textured = true;
    for (const MeshPart& part : parts) {
        for (const MeshTriangle& triangle : *part.table)
            for (int k : sentCorner) {
                const MeshCorner& c = triangle.corners[k];
                array.positions.insert(array.positions.end(), {c.x, c.y, c.z});
                array.texCoords.insert(array.texCoords.end(), {c.s, c.t});
            }
        // The stream's last texture coordinate is that of the last corner in
        // table order, whatever order the array sends the corners in.
        const MeshCorner last = part.table->empty() ? MeshCorner{} : part.table->back().corners[2];
        // An empty table still gets a run, of count 0, so runs stay one per table; its zeroed last
        // coordinate is never used.
        addRun(array, 3 * part.table->size(), part.white, last.s, last.t);
    }
    return array;
}

MeshArray plainMeshArray(std::initializer_list<const PlainMeshTable*> tables)
{
    MeshArray array;
    for (const PlainMeshTable* table : tables) {
        for (const PlainTriangle& triangle : *table)
            for (int k : sentCorner) {
                const MeshPoint& p = triangle.corners[k];
                array.positions.insert(array.positions.end(), {p.x, p.y, p.z});
            }
        addRun(array, 3 * table->size(), false, 0, 0);
    }
    return array;
}

void drawMeshArray(const MeshArray& array)
{
    // Pushing the client attributes brings the caller's array enables and pointers back afterward;
    // unused arrays are disabled so a caller's leftover arrays are not read.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, array.positions.data());
    if (array.textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, array.texCoords.data());
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    for (const MeshRun& run : array.runs) {
        if (run.white)
            glColor3f(1, 1, 1);
        if (run.count > 0)
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glPopClientAttrib();
    leaveMeshArrayState(array);
}

void leaveMeshArrayState(const MeshArray& array)
{
    // White is set once if any run sets it, since the colour stays current; the texture coordinate
    // comes from the last run that drew anything.
    bool white = false;
    const MeshRun* lastDrawn = nullptr;
    for (const MeshRun& run : array.runs) {
        white = white || run.white;
        if (run.count > 0)
            lastDrawn = &run;
    }
    if (white)
        glColor3f(1, 1, 1);
    // An empty table sends no texture coordinate, so the one before it stays.
    if (array.textured && lastDrawn)
        glTexCoord2f(lastDrawn->lastS, lastDrawn->lastT);
}
