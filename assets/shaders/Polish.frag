#version 330 core
// Polish in its bottle: "_BaseColor" (times "_Color" and "_MainTex"), nearly opaque in the
// middle, clearer and more reflective towards the rim like a lacquer seen through glass.
// "_Flakes" (0 none ... 1 dense) adds glitter: tiny mirrors on a grid of "_FlakeCells" per
// object unit, each tilted its own way, that flash where they turn the key light or the view's
// studio light to the eye. The grid is in the object's space, so the flakes turn with the bottle.
#pragma blend premultiplied
#include "Common.glsl"
#include "Lighting.glsl"
#include "LitFragment.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform vec4 _BaseColor = vec4(0.85, 0.1, 0.3, 1.0);
uniform float _Glossiness = 0.9;
uniform float _Flakes = 0.0;
uniform float _FlakeCells = 45.0;

vec3 Hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
             dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}

// The light the flake under this fragment sends to the eye, in units of the light's colour.
float FlakeGlint(vec3 n, vec3 v) {
    vec3 cell = floor(v_ObjectPosition * _FlakeCells);
    vec3 h = Hash3(cell);
    if (h.x > _Flakes * 0.6) {
        return 0.0; // no flake in this cell
    }
    vec3 tilt = Hash3(cell + 17.0) * 2.0 - 1.0;
    vec3 flake = normalize(n + 0.9 * tilt);
    vec3 r = reflect(-v, flake);
    vec3 studio = normalize(transpose(mat3(na_MatrixV)) * vec3(-0.5, 0.6, 0.6));
    float key = pow(max(dot(r, normalize(na_LightDirection)), 0.0), 24.0);
    float fill = pow(max(dot(r, studio), 0.0), 32.0);
    return (key * 3.0 + fill * 1.5) * (0.5 + h.y);
}

void main() {
    vec4 base = LinearColor(_BaseColor) * LinearColor(_Color) *
                texture(_MainTex, TransformUV(v_UV, _MainTex_ST));
    Surface s;
    s.albedo = base.rgb;
    s.normal = SurfaceNormal();
    s.viewDir = ViewDirection();
    s.smoothness = _Glossiness;
    s.f0 = vec3(0.05);
    s.wrap = 0.3;
    Lit lit = Shade(s);
    float facing = clamp(dot(s.normal, s.viewDir), 0.0, 1.0);
    float alpha = base.a * mix(0.82, 0.97, facing);
    vec3 glitter = vec3(0.0);
    if (_Flakes > 0.0) {
        vec3 flakeColour = mix(base.rgb, vec3(1.0), 0.45) * (na_LightColor + 0.3);
        glitter = flakeColour * FlakeGlint(s.normal, s.viewDir);
    }
    vec3 colour = SoftClip(lit.diffuse * alpha + lit.specular + glitter);
    float highlight = clamp(max(max(lit.specular.r, lit.specular.g), lit.specular.b), 0.0, 1.0);
    na_FragColor = vec4(LinearToSrgb(colour), alpha + (1.0 - alpha) * highlight);
}
