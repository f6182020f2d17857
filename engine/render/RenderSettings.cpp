/*
 * Evaluates the scene's fog, depth tint, sky and colour grade, and picks which settings apply.
 * Shade tints a lit colour by depth first and then blends it into fog that is tinted for the same
 * height. Enabled SceneRenderSettings sit on a shared stack whose last entry is active.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace sq {

namespace {
// Holds plain pointers it does not own; OnDisable must remove a component before it goes away.
std::vector<SceneRenderSettings*>& Stack() {
    static std::vector<SceneRenderSettings*> stack;
    return stack;
}

Color Scale(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}
// The result keeps the alpha of `a`, and t is not clamped, so values above 1 go past `b`.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
}  // namespace

// A field added to the struct needs a line here too, or visitors never see it.
void RenderEnvironment::Visit(FieldVisitor& v) {
    v("ambientLight", ambientLight);
    v("defaultLightDirection", defaultLightDirection);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity);
    v("depthTint", depthTint);
    v("seaLevel", seaLevel);
    v("depthRange", depthRange);
    v("depthColor", depthColor);
    v("depthTintStrength", depthTintStrength);
    v("depthDarkening", depthDarkening);
    v("exposure", exposure);
    v("gradeTint", gradeTint);
    v("saturation", saturation);
    v("contrast", contrast);
    v("sky", sky);
    v("skyZenith", skyZenith);
    v("skyHorizon", skyHorizon);
    v("sunColor", sunColor);
    v("sunSize", sunSize);
    v("rimStrength", rimStrength);
    v("rimColor", rimColor);
    v("waveHeight", waveHeight);
}

float RenderEnvironment::FogFactor(float distance) const {
    if (!fog) return 0;
    // With density 0.01 and distance 100, d is 1 and the fog covers about 0.63.
    float d = fogDensity * std::max(0.0f, distance);
    return 1.0f - std::exp(-d * d);
}

float RenderEnvironment::DepthFactor(float worldY) const {
    // The range test also keeps the division below from dividing by zero.
    if (!depthTint || depthRange <= 0) return 0;
    return Mathf::Clamp01((seaLevel - worldY) / depthRange);
}

Color RenderEnvironment::FogColorAt(float worldY) const {
    float t = DepthFactor(worldY);
    return Scale(Mix(fogColor, depthColor, t), 1.0f - depthDarkening * t);
}

Color RenderEnvironment::Shade(Color lit, float distance, float worldY) const {
    float t = DepthFactor(worldY);
    // At half depth with the default strengths, the colour moves 0.3 towards depthColor and keeps
    // 0.65 of its brightness.
    Color c = Scale(Mix(lit, depthColor, t * depthTintStrength), 1.0f - depthDarkening * t);
    return Mix(c, FogColorAt(worldY), FogFactor(distance));
}

Color RenderEnvironment::Grade(Color c) const {
    c = {c.r * exposure * gradeTint.r, c.g * exposure * gradeTint.g, c.b * exposure * gradeTint.b, c.a};
    float lum = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    c = Mix({lum, lum, lum, c.a}, c, saturation);
    // Clamping waits until this last step, so colours brighter than 1 still count in the
    // saturation step. With contrast 2, 0.75 becomes 1 and 0.5 stays.
    auto k = [&](float x) { return Mathf::Clamp01((x - 0.5f) * contrast + 0.5f); };
    return {k(c.r), k(c.g), k(c.b), c.a};
}

Color RenderEnvironment::SkyAt(Vector3 direction, Vector3 towardsSun) const {
    Vector3 d = direction.normalized(), sun = towardsSun.normalized();
    float h = std::pow(Mathf::Clamp01(d.y), 0.6f);
    Color c = Mix(skyHorizon, skyZenith, h);
    // Negative values are cut because the even power in the glow would otherwise light the sky
    // opposite the sun too.
    float s = std::max(0.0f, Vector3::Dot(d, sun));
    // The edge fades in over 0.0004 of cosine: with sunSize 0.9992, 0.9994 gives half the disc and
    // 0.9996 all of it.
    float disc = Mathf::Clamp01((s - sunSize) / 0.0004f);
    float glow = 0.25f * std::pow(s, 48.0f);
    c = {c.r + sunColor.r * (disc + glow), c.g + sunColor.g * (disc + glow), c.b + sunColor.b * (disc + glow),
         1};
    return {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
}

RenderEnvironment& RenderSettings::defaults() {
    static RenderEnvironment env;
    return env;
}

const RenderEnvironment& RenderSettings::Active() {
    auto& s = Stack();
    return s.empty() ? defaults() : s.back()->settings;
}

void SceneRenderSettings::OnEnable() {
    Stack().push_back(this);
}

void SceneRenderSettings::OnDisable() {
    // Removes this entry wherever it sits, so disabling an older component leaves the active one
    // unchanged.
    std::erase(Stack(), this);
}

}  // namespace sq
