#include "engine/render/material.h"

#include <set>

#include "engine/core/log.h"

namespace engine {

ShaderKind shaderKind(const std::string& name) {
    if (name == "Diffuse") return ShaderKind::Diffuse;
    if (name == "Transparent/Diffuse") return ShaderKind::TransparentDiffuse;
    if (name == "Unlit/Texture" || name == "Unlit") return ShaderKind::Unlit;
    // A typo in content must show up once, not flood the log every frame.
    static std::set<std::string> reported;
    if (reported.insert(name).second) logWarning("Material: unknown shader \"" + name + "\"; drawing it as Diffuse");
    return ShaderKind::Diffuse;
}

}  // namespace engine
