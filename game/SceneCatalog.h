// registerScenes: puts every scene class in the engine's scene registry under its class name.
#pragma once

// Makes every scene class of the game known by its class name to the engine's scene registry,
// so that a tool can open any of them directly. Idempotent.
void registerScenes();
