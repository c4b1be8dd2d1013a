#version 330 core
// The sphere around the scene: its picture "_node_2" times the colour "_node_41", unlit and
// seen from inside.
#pragma cull off
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _node_2;
uniform vec4 _node_2_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _node_41 = vec4(1.0);

void main() {
    na_FragColor = vec4(Picture(_node_2, TransformUV(v_UV, _node_2_ST)).rgb * _node_41.rgb, 1.0);
}
