#pragma once

// The render module: cameras, a directional light with soft shadows, meshes made in code,
// materials, a gradient sky, run-time textures (cube number faces), PNG pictures, particle
// systems with collision events, trails, screenshots, pictures behind the scene. Components
// work headless; the Renderer system that draws them exists only with a window.
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PictureLoader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
