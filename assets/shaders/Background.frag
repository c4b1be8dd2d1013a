#version 330 core
// The sphere around the scene: its picture "_node_2" tinted by the colour "_node_41", unlit and
// seen from inside. The backgrounds' colours are dark (98/255 grey, deep wines), so the tint
// goes half way: grey 0.5 leaves the picture as it is and the picture never sinks into black.
#pragma cull off
#include "Common.glsl"
#include "UnlitFragment.glsl"

uniform sampler2D _node_2;
uniform vec4 _node_2_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _node_41 = vec4(1.0);

void main() {
    vec3 tint = mix(vec3(1.0), 2.0 * _node_41.rgb, 0.5);
    na_FragColor = vec4(Picture(_node_2, TransformUV(v_UV, _node_2_ST)).rgb * tint, 1.0);
}
