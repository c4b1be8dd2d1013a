// Soft studio light: one key light (GGX highlight, slightly wrapped diffuse), a cool fill from
// the camera's lower left and a warm rim from behind, a sky/ground ambient and a reflection of
// the studio (sky, a softbox above the camera, a strip light at the side, the floor's horizon),
// so glossy surfaces always catch a bright sheen.

uniform vec3 na_LightDirection; // towards the light
uniform vec3 na_LightColor;     // linear, intensity included; black without a key light
uniform vec3 na_AmbientSky;
uniform vec3 na_AmbientGround;
uniform vec3 na_RimTint; // linear; white for the studio's own warm rim
// The studio lights stand still relative to the camera; the device turns their directions
// into world space once a pass (the fill at the camera's lower left, the rim behind the
// model at the upper right, the softbox just above the camera).
uniform vec3 na_FillDirection;
uniform vec3 na_RimDirection;
uniform vec3 na_SoftboxDirection;
// The key light's shadow map (see GlShadowMap); strength 0 when the pass has none.
uniform sampler2DShadow na_ShadowMap;
uniform mat4 na_WorldToShadow;
uniform float na_ShadowStrength;

const float PI = 3.14159265;

struct Surface {
    vec3 albedo;     // linear
    vec3 normal;     // world, normalised
    vec3 viewDir;    // world, from the surface towards the eye
    float smoothness; // 0 matte ... 1 mirror
    vec3 f0;         // reflectance at normal incidence
    float wrap;      // 0 hard terminator ... 0.5 very soft (skin)
};

vec3 Hemisphere(vec3 direction) {
    return mix(na_AmbientGround, na_AmbientSky, clamp(direction.y * 0.5 + 0.5, 0.0, 1.0));
}

// x to the fifth by multiplication: a general pow is a logarithm and an exponential.
float Pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}

vec3 FresnelSchlick(vec3 f0, float cosTheta) {
    return f0 + (1.0 - f0) * Pow5(1.0 - clamp(cosTheta, 0.0, 1.0));
}

// Environment fresnel that fades with roughness, so matte surfaces do not glow at the rim.
vec3 FresnelRough(vec3 f0, float cosTheta, float smoothness) {
    return f0 + (max(vec3(smoothness), f0) - f0) * Pow5(1.0 - clamp(cosTheta, 0.0, 1.0));
}

float GgxSpecular(vec3 n, vec3 v, vec3 l, float smoothness) {
    float roughness = max(1.0 - smoothness, 0.03);
    float a = roughness * roughness;
    float a2 = a * a;
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nl = max(dot(n, l), 0.0);
    float denominator = nh * nh * (a2 - 1.0) + 1.0;
    float d = a2 / (PI * denominator * denominator);
    float k = a * 0.5;
    float vis = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    return d * vis * nl;
}

// Light that reaches a little past the terminator, so shading rolls off softly.
float WrappedDiffuse(vec3 n, vec3 l, float wrap) { return max((dot(n, l) + wrap) / (1.0 + wrap), 0.0); }

// A large soft light just above the camera: glossy surfaces always show its broad highlight,
// whatever the key light does.
vec3 Softbox(vec3 reflected, float smoothness) {
    float shape = pow(max(dot(reflected, na_SoftboxDirection), 0.0), mix(2.0, 24.0, smoothness));
    float glossy = smoothness * smoothness * smoothness * smoothness;
    return (na_AmbientSky * 2.0 + na_LightColor * 0.5) * shape * glossy * 2.5;
}

// The studio a mirror-like coat reflects: the sky and floor with a soft horizon between them,
// a bright rectangular softbox over the camera and a tall strip light to its left. Sharp
// enough to read as a room in polish, soft enough not to alias.
vec3 StudioReflection(vec3 r) {
    vec3 v = normalize(mat3(na_MatrixV) * r); // view space: x right, y up, +z back to the eye
    float horizon = smoothstep(-0.12, 0.08, v.y);
    vec3 room = mix(na_AmbientGround * 0.6, na_AmbientSky * 1.1, horizon);
    vec2 box = abs(vec2(v.x, v.y - 0.55) / vec2(0.42, 0.2));
    float softbox = (1.0 - smoothstep(0.8, 1.0, max(box.x, box.y))) * step(0.0, v.z);
    vec2 strip = abs(vec2(v.x + 0.75, v.y - 0.1) / vec2(0.07, 0.45));
    float stripLight = (1.0 - smoothstep(0.7, 1.0, max(strip.x, strip.y))) * step(0.0, v.z);
    return room + (na_AmbientSky * 2.4 + na_LightColor * 0.6) * softbox +
           (na_AmbientSky + na_LightColor) * 1.2 * stripLight;
}

// Directions towards the fill (cool, at the camera's lower left) and the rim light (warm,
// behind the model at the upper right), both weaker than the key.
vec3 FillDirection() { return na_FillDirection; }
vec3 RimDirection() { return na_RimDirection; }
vec3 FillColor() { return (na_AmbientSky + na_LightColor) * vec3(0.16, 0.17, 0.2); }
vec3 RimColor() { return (na_AmbientSky + na_LightColor) * vec3(0.34, 0.3, 0.26) * na_RimTint; }

// Diffuse and specular light arriving at the surface, kept apart so transparent surfaces can
// let the specular through at full strength.
struct Lit {
    vec3 diffuse;
    vec3 specular;
};

// How much of the key light reaches a world point: 4 comparison taps on a disc (each a 2 x 2
// blend by the hardware), turned per pixel by interleaved gradient noise, so the edge of the
// shadow is soft; more taps cost the software rasteriser more than they smooth. 1 outside the
// map.
float ShadowTaps(vec3 worldPosition) {
    if (na_ShadowStrength <= 0.0) {
        return 1.0;
    }
    vec4 p = na_WorldToShadow * vec4(worldPosition, 1.0);
    if (any(lessThan(p.xyz, vec3(0.0))) || any(greaterThan(p.xyz, vec3(1.0)))) {
        return 1.0;
    }
    const float radius = 2.5 / 1024.0;
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float angle = noise * 6.2831853;
    vec2 axis = vec2(cos(angle), sin(angle)) * radius;
    vec2 side = vec2(-axis.y, axis.x);
    // Four points at radii sqrt((i + 0.5) / 4), a golden angle apart, in the turned frame.
    const vec2 disc0 = vec2(0.35355, 0.0);
    const vec2 disc1 = vec2(-0.45154, 0.41365);
    const vec2 disc2 = vec2(0.06911, -0.78754);
    const vec2 disc3 = vec2(0.56915, 0.74234);
    float depth = p.z - 0.0015;
    float lit = texture(na_ShadowMap, vec3(p.xy + axis * disc0.x + side * disc0.y, depth)) +
                texture(na_ShadowMap, vec3(p.xy + axis * disc1.x + side * disc1.y, depth)) +
                texture(na_ShadowMap, vec3(p.xy + axis * disc2.x + side * disc2.y, depth)) +
                texture(na_ShadowMap, vec3(p.xy + axis * disc3.x + side * disc3.y, depth));
    return mix(1.0, lit * 0.25, na_ShadowStrength);
}

// The key light's shadow on a surface with normal n. The point is pushed out along its normal a
// little so lit faces never shadow themselves; faces turning away from the light are dark from
// the light's wrap already, and shadowing them too would cut a hard edge along the terminator.
float KeyShadow(vec3 worldPosition, vec3 n) {
    vec3 l = normalize(na_LightDirection);
    float facing = smoothstep(0.05, 0.35, dot(n, l));
    if (facing <= 0.0) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(n, l), 0.0, 1.0);
    return mix(1.0, ShadowTaps(worldPosition + n * (0.01 + 0.03 * slope)), facing);
}

// How much of the key light reaches the surface (1 unless a shadow map says otherwise) and how
// open the surface is to the room (baked ambient occlusion): set before Shade.
float g_KeyVisibility = 1.0;
float g_Occlusion = 1.0;

Lit Shade(Surface s) {
    vec3 n = s.normal;
    vec3 v = s.viewDir;
    vec3 l = normalize(na_LightDirection);
    float nv = max(dot(n, v), 0.0);
    vec3 fresnel = FresnelSchlick(s.f0, dot(normalize(l + v), v));
    vec3 envFresnel = FresnelRough(s.f0, nv, s.smoothness);
    vec3 key = na_LightColor * g_KeyVisibility;

    Lit lit;
    vec3 diffuseLight = Hemisphere(n) * g_Occlusion + key * WrappedDiffuse(n, l, s.wrap) +
                        FillColor() * WrappedDiffuse(n, FillDirection(), 0.5) * g_Occlusion +
                        RimColor() * WrappedDiffuse(n, RimDirection(), s.wrap);
    lit.diffuse = s.albedo * diffuseLight * (1.0 - envFresnel);
    vec3 r = reflect(-v, n);
    vec3 reflected = Hemisphere(r) * mix(0.35, 1.0, s.smoothness);
    lit.specular = key * fresnel * GgxSpecular(n, v, l, s.smoothness) +
                   (reflected + Softbox(r, s.smoothness)) * envFresnel * g_Occlusion;
    return lit;
}

// Keeps colours below the knee exact and rolls highlights off instead of clipping them flat.
vec3 SoftClip(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

// The filmic tone curve of the lit surfaces: a short toe that deepens the darkest shadows, a
// straight middle that keeps authored colours, and a long shoulder from 0.7 up, so highlights
// and glints roll off instead of clipping flat and the salon's whites keep their detail.
vec3 Filmic(vec3 c) {
    const float knee = 0.7;
    vec3 toe = c * c / (c + 0.012) + 0.012 * c / (c + 0.25);
    vec3 over = max(toe - knee, 0.0);
    return min(toe, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

// The sRGB encoding through three square roots instead of a power (within 0.3 / 255 of the
// exact curve): every lit fragment pays for it, and a power costs the software rasteriser a
// logarithm and an exponential per channel.
vec3 LinearToSrgbFast(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    vec3 high = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
    return mix(high, c * 12.92, vec3(lessThanEqual(c, vec3(0.0031308))));
}

vec4 FinishColor(vec3 linear, float alpha) { return vec4(LinearToSrgbFast(Filmic(linear)), alpha); }
