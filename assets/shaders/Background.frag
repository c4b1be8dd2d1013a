#version 330 core
// The sphere around the scene: its picture "_node_2" tinted by the colour "_node_41", unlit and
// seen from inside. The backgrounds' colours are dark (98/255 grey, deep wines), so the tint
// goes half way: grey 0.5 leaves the picture as it is and the picture never sinks into black.
// Where a shadow catcher lies (the plane "_CatcherPlane", fading out towards the radius in
// "_CatcherCenter".w from its point; see ShadowCatcher), the view ray through each pixel meets
// it, and the key light's shadow there darkens the picture towards "_CatcherColor".
#pragma cull off
#include "Common.glsl"
#include "UnlitFragment.glsl"
#include "Lighting.glsl"

uniform sampler2D _node_2;
uniform vec4 _node_2_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _node_41 = vec4(1.0);
uniform vec4 _CatcherPlane = vec4(0.0, 0.0, 1.0, 0.0);
uniform vec4 _CatcherCenter = vec4(0.0);
uniform vec4 _CatcherColor = vec4(0.16, 0.1, 0.12, 0.5);
uniform float _CatcherSoftness = 18.0;

// Ten points on a disc of radius 1, at radii sqrt((i + 0.5) / 10), a golden angle apart.
const vec2 kDisc[10] = vec2[10](vec2(0.22361, 0.00000), vec2(-0.28558, 0.26162),
                               vec2(0.04371, -0.49809), vec2(0.35996, 0.46950),
                               vec2(-0.66057, -0.11684), vec2(0.62574, -0.39806),
                               vec2(-0.20928, 0.77859), vec2(-0.39917, -0.76854),
                               vec2(0.86602, 0.31624), vec2(-0.90093, 0.37192));

// The share of ten wide taps (turned per pixel by interleaved gradient noise, each a 2 x 2
// blend by the hardware) that the casters block where the view ray meets the catcher, faded
// out towards its radius; 0 without a catcher, a shadow map or a hit. Points beyond the map's
// far side count as lying on it, so a plane behind the fitted light box still receives the
// shadow.
float CatcherShadow() {
    vec3 ray = v_WorldPosition - na_CameraPosition;
    float along = dot(_CatcherPlane.xyz, ray);
    float t = -(dot(_CatcherPlane.xyz, na_CameraPosition) + _CatcherPlane.w) /
              (abs(along) < 1e-5 ? 1e-5 : along);
    vec3 hit = na_CameraPosition + ray * t;
    float fade = 1.0 - smoothstep(0.6, 1.0, length(hit - _CatcherCenter.xyz) /
                                                max(_CatcherCenter.w, 1e-5));
    vec4 p = na_WorldToShadow * vec4(hit, 1.0);
    bool shaded = _CatcherCenter.w > 0.0 && na_ShadowStrength > 0.0 && t > 0.0 && fade > 0.0 &&
                  all(greaterThanEqual(p.xy, vec2(0.0))) && all(lessThanEqual(p.xy, vec2(1.0)));
    float depth = min(p.z, 1.0) - 0.002;
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float angle = noise * 6.2831853;
    vec2 axis = vec2(cos(angle), sin(angle)) * (_CatcherSoftness / 1024.0);
    vec2 side = vec2(-axis.y, axis.x);
    if (!shaded) {
        return 0.0;
    }
    float lit = 0.0;
    for (int i = 0; i < 10; ++i) {
        lit += texture(na_ShadowMap, vec3(p.xy + axis * kDisc[i].x + side * kDisc[i].y, depth));
    }
    return (1.0 - lit / 10.0) * fade * na_ShadowStrength * _CatcherColor.a;
}

void main() {
    vec3 tint = mix(vec3(1.0), 2.0 * _node_41.rgb, 0.5);
    vec3 picture = Picture(_node_2, TransformUV(v_UV, _node_2_ST)).rgb * tint;
    na_FragColor = vec4(mix(picture, _CatcherColor.rgb, CatcherShadow()), 1.0);
}
