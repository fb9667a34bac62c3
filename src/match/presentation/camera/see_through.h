#pragma once
// Turning a scene object's surfaces see-through (the match camera does it to whatever stands
// between the ball and the lens). Kept apart from the physics side of the camera so that the
// renderer's headers and the physics headers never meet in one file.
namespace engine {
class GameObject;
}

// Switches the material of `object`'s own renderer data (a MeshRenderer, or a body piece) to the
// alpha-blended "Transparent/Diffuse" shader, keeping its colour as it is: the surface shows
// whatever alpha that colour holds. The change is made on the object's own copy of the material
// and is never undone; a material already see-through is left alone.
void makeSeeThrough(engine::GameObject& object);
