/*
 * Collects each species' part routines into one draw routine per species. For the same tables in
 * the same order, it also builds one client vertex array on the first call and keeps it in a
 * function-local static. Each array entry pairs a table with whether its routine sets white first,
 * so drawMeshArray leaves the same colour and texture coordinate as the routines. Entry order must
 * follow the draw routine's order, since the last drawn table fixes the texture coordinate left
 * current.
 */
#include "meshes/fish_a/fish_a_body.h"
#include "meshes/fish_a/fish_a_fins.h"
#include "meshes/fish_a/fish_model_a.h"
#include "meshes/fish_b/fish_b_body.h"
#include "meshes/fish_b/fish_b_fins.h"
#include "meshes/fish_b/fish_model_b.h"
#include "meshes/mesh_array.h"

void drawFishAMeshes()
{
    drawFishABodyMesh();
    drawFishAFrontDorsalFinMesh();
    drawFishARearDorsalFinMesh();
    drawFishAPectoralFinMeshPlusZ();
    drawFishAPectoralFinMeshMinusZ();
    drawFishAPelvicFinMeshPlusZ();
    drawFishAPelvicFinMeshMinusZ();
    drawFishAAnalFinMesh();
    drawFishATailFinMesh();
}

// The routines above, table for table: the body sets no colour, every fin
// sets white.
const MeshArray& fishAMeshArray()
{
    // Built once on the first call; the tables are taken by address and their values copied into
    // the array's own vectors here.
    static const MeshArray array = texturedMeshArray({
        {&fishABodyTable(), false},
        {&fishAFrontDorsalFinTable(), true},
        {&fishARearDorsalFinTable(), true},
        {&fishAPectoralFinPlusZTable(), true},
        {&fishAPectoralFinMinusZTable(), true},
        {&fishAPelvicFinPlusZTable(), true},
        {&fishAPelvicFinMinusZTable(), true},
        {&fishAAnalFinTable(), true},
        {&fishATailFinTable(), true},
    });
    return array;
}

void drawFishBMeshes()
{
    drawFishBBodyMesh();
    drawFishBFrontDorsalFinMesh();
    drawFishBRearDorsalFinMesh();
    drawFishBPectoralFinMeshPlusZ();
    drawFishBPectoralFinMeshMinusZ();
    drawFishBPelvicFinMeshPlusZ();
    drawFishBPelvicFinMeshMinusZ();
    drawFishBAnalFinMesh();
    drawFishBTailFinMesh();
    drawFishBEyeMeshPlusZ();
    drawFishBEyeMeshMinusZ();
}

// The routines above, table for table; none sets a colour.
const MeshArray& fishBMeshArray()
{
    // The eye tables come last, so when either is non-empty its last corner's texture coordinate
    // is what the array leaves current.
    static const MeshArray array = texturedMeshArray({
        {&fishBBodyTable(), false},
        {&fishBFrontDorsalFinTable(), false},
        {&fishBRearDorsalFinTable(), false},
        {&fishBPectoralFinTablePlusZ(), false},
        {&fishBPectoralFinTableMinusZ(), false},
        {&fishBPelvicFinTablePlusZ(), false},
        {&fishBPelvicFinTableMinusZ(), false},
        {&fishBAnalFinTable(), false},
        {&fishBTailFinTable(), false},
        {&fishBEyeTablePlusZ(), false},
        {&fishBEyeTableMinusZ(), false},
    });
    return array;
}
