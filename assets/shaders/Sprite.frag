#version 330 core
// Sprites and lines: "_MainTex" times the vertex colour (the renderer's colour) and "_Color",
// blended by alpha, visible from both sides.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);

void main() { na_FragColor = Picture(_MainTex, TransformUV(v_UV, _MainTex_ST)) * _Color * v_Color; }
