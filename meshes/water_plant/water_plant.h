#pragma once
// The constant triangle lists behind the water plant's draw routines
// (meshes/water_plant/water_plant_model.h), each built once on first use.

#include "meshes/mesh_model.h"

// Two stems of 16 chains each, one octagonal segment after another:
// 4096 triangles, stem A's chains 0 .. 15, then stem B's.
const PlainMeshTable& waterPlantStemTable();

// Two shoots of 14 whorls: 8344 triangles, shoot 1's whorls from the bottom up,
// then shoot 2's.
const PlainMeshTable& waterPlantLeafTable();

// Nine sections of an octagonal column narrowing upwards: 144 triangles.
const PlainMeshTable& waterPlantStalkTable();
