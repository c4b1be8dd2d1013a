#version 330 core
// A flat "_Color" (times the vertex colour), opaque.
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform vec4 _Color = vec4(1.0);

void main() { na_FragColor = vec4((_Color * v_Color).rgb, 1.0); }
