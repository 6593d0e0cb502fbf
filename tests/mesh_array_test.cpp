// The client arrays that the aquarium draws its fish and plants with, against
// the draw routines' immediate-mode stream: the same triangles with the same
// colour and texture coordinate at every corner, each starting at the corner
// this Mesa rasterises first; the same colour and texture coordinate left
// current; and the caller's client-array state given back.

#include "meshes/fish_a/fish_model_a.h"
#include "meshes/fish_b/fish_model_b.h"
#include "meshes/mesh_array.h"
#include "meshes/water_plant/water_plant_model.h"
#include "tests/support/gl_test.h"
#include "tests/support/test_names.h"

#include <cstring>
#include <string>

namespace {

struct ArrayCase {
    const char* what;
    void (*stream)();
    const MeshArray& (*array)();
    float extent; // a cube of this half size about the origin holds the model
};

const ArrayCase arrayCases[] = {
    {"fish A", drawFishAMeshes, fishAMeshArray, 0.3f},
    {"fish B", drawFishBMeshes, fishBMeshArray, 0.3f},
    {"water plant", drawWaterPlantMeshes, waterPlantMeshArray, 6000},
};

class MeshArrays : public GlTest, public ::testing::WithParamInterface<ArrayCase> {};

bool sameVertex(const FeedbackVertex& a, const FeedbackVertex& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Feedback gives each triangle back starting at the corner that leads it into
// the rasteriser: the stream's polygon (c0, c1, c2) and the array's triangle
// (c1, c2, c0) come back alike, corner for corner.
TEST_P(MeshArrays, SameTrianglesCornersAndStateAsTheStream)
{
    const ArrayCase& c = GetParam();
    setOrthoView(-c.extent, c.extent, -c.extent, c.extent, -c.extent, c.extent);
    glDisable(GL_CULL_FACE);
    auto run = [&](auto draw) {
        glColor4f(0.25f, 0.5f, 0.75f, 1);
        glTexCoord2f(0.125f, 0.375f);
        const auto polygons = capturePolygons(draw, 1 << 23);
        GLfloat state[8];
        glGetFloatv(GL_CURRENT_COLOR, state);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, state + 4);
        return std::make_pair(polygons, std::vector<GLfloat>(state, state + 6));
    };
    const auto [streamPolygons, streamState] = run(c.stream);
    const auto [arrayPolygons, arrayState] = run([&] { drawMeshArray(c.array()); });

    ASSERT_EQ(arrayPolygons.size(), streamPolygons.size());
    ASSERT_FALSE(streamPolygons.empty());
    std::size_t differing = 0, first = 0;
    for (std::size_t k = 0; k < streamPolygons.size(); ++k) {
        const auto& a = arrayPolygons[k].vertices;
        const auto& s = streamPolygons[k].vertices;
        const bool same = a.size() == s.size() && std::equal(a.begin(), a.end(), s.begin(), sameVertex);
        if (!same && differing++ == 0)
            first = k;
    }
    EXPECT_EQ(differing, 0u) << "triangles whose corners come back otherwise, the first number " << first;
    EXPECT_EQ(arrayState, streamState) << "colour and texture coordinate left current";
}

// The selection pass keeps its own vertex array enabled with a pointer of its
// own while it runs; a draw must give both back, and leave the texture
// coordinate array off.
TEST_P(MeshArrays, GivesTheCallersClientArraysBack)
{
    const ArrayCase& c = GetParam();
    static const GLfloat callersVertices[8] = {};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, callersVertices);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);

    drawMeshArray(c.array());

    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLvoid* pointer = nullptr;
    GLint size = 0, depth = -1;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &size);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(pointer, static_cast<const GLvoid*>(callersVertices));
    EXPECT_EQ(size, 4);
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDisableClientState(GL_VERTEX_ARRAY);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshArrays, ::testing::ValuesIn(arrayCases), NamedAfterWhat());

} // namespace
