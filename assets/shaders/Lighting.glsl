// Soft studio light: one key light (GGX highlight, slightly wrapped diffuse), a sky/ground
// ambient and a reflection of that same sky, so glossy surfaces always catch a bright sheen.

uniform vec3 na_LightDirection; // towards the light
uniform vec3 na_LightColor;     // linear, intensity included; black without a key light
uniform vec3 na_AmbientSky;
uniform vec3 na_AmbientGround;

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

vec3 FresnelSchlick(vec3 f0, float cosTheta) {
    return f0 + (1.0 - f0) * pow(1.0 - clamp(cosTheta, 0.0, 1.0), 5.0);
}

// Environment fresnel that fades with roughness, so matte surfaces do not glow at the rim.
vec3 FresnelRough(vec3 f0, float cosTheta, float smoothness) {
    return f0 + (max(vec3(smoothness), f0) - f0) * pow(1.0 - clamp(cosTheta, 0.0, 1.0), 5.0);
}

float GgxSpecular(vec3 n, vec3 v, vec3 l, float smoothness) {
    float roughness = max(1.0 - smoothness, 0.03);
    float a = roughness * roughness;
    float a2 = a * a;
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nl = max(dot(n, l), 0.0);
    float d = a2 / (PI * pow(nh * nh * (a2 - 1.0) + 1.0, 2.0));
    float k = a * 0.5;
    float vis = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    return d * vis * nl;
}

// Light that reaches a little past the terminator, so shading rolls off softly.
float WrappedDiffuse(vec3 n, vec3 l, float wrap) { return max((dot(n, l) + wrap) / (1.0 + wrap), 0.0); }

// A large soft light just above the camera: glossy surfaces always show its broad highlight,
// whatever the key light does.
vec3 Softbox(vec3 reflected, float smoothness) {
    vec3 towards = normalize(transpose(mat3(na_MatrixV)) * vec3(0.0, 0.55, 0.83));
    float shape = pow(max(dot(reflected, towards), 0.0), mix(2.0, 24.0, smoothness));
    float glossy = smoothness * smoothness * smoothness * smoothness;
    return (na_AmbientSky * 2.0 + na_LightColor * 0.5) * shape * glossy * 2.5;
}

// Diffuse and specular light arriving at the surface, kept apart so transparent surfaces can
// let the specular through at full strength.
struct Lit {
    vec3 diffuse;
    vec3 specular;
};

Lit Shade(Surface s) {
    vec3 n = s.normal;
    vec3 v = s.viewDir;
    vec3 l = normalize(na_LightDirection);
    float nv = max(dot(n, v), 0.0);
    vec3 fresnel = FresnelSchlick(s.f0, dot(normalize(l + v), v));
    vec3 envFresnel = FresnelRough(s.f0, nv, s.smoothness);

    Lit lit;
    vec3 diffuseLight = Hemisphere(n) + na_LightColor * WrappedDiffuse(n, l, s.wrap);
    lit.diffuse = s.albedo * diffuseLight * (1.0 - envFresnel);
    vec3 r = reflect(-v, n);
    vec3 reflected = Hemisphere(r) * mix(0.35, 1.0, s.smoothness);
    lit.specular = na_LightColor * fresnel * GgxSpecular(n, v, l, s.smoothness) +
                   reflected * envFresnel + Softbox(r, s.smoothness) * envFresnel;
    return lit;
}

// Keeps colours below the knee exact and rolls highlights off instead of clipping them flat.
vec3 SoftClip(vec3 c) {
    const float knee = 0.8;
    vec3 over = max(c - knee, 0.0);
    return min(c, vec3(knee)) + (1.0 - knee) * (1.0 - exp(-over / (1.0 - knee)));
}

vec4 FinishColor(vec3 linear, float alpha) { return vec4(LinearToSrgb(SoftClip(linear)), alpha); }
