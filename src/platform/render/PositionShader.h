#pragma once

namespace platform {

// A mesh's positions (attribute 0) placed by uModel and seen through uViewProjection, and
// nothing else: what the shadow maps and the outline's silhouettes are drawn with.
inline constexpr const char* kPositionVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

}  // namespace platform
