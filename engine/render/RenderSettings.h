#pragma once
// How the scene is lit and tinted: ambient light, distance fog, the sea's depth tint and a
// colour grade. The shaders evaluate exactly these functions; the CPU versions serve the clear
// colour and the tests. A scene sets them with a SceneRenderSettings component; without one the
// defaults apply.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace sq {

class FieldVisitor;

struct RenderEnvironment {
    Color ambientLight{0.38f, 0.40f, 0.45f, 1};
    // Used when the scene has no enabled Light: light travels along this direction.
    Vector3 defaultLightDirection{0.35f, -0.85f, 0.4f};

    // Exponential-squared fog by distance from the camera.
    bool fog = false;
    Color fogColor{0.55f, 0.70f, 0.85f, 1};
    float fogDensity = 0.01f;

    // Below seaLevel, colours move towards depthColor and lose brightness, reaching the full
    // effect depthRange units down: the sea reads deeper and darker the lower things are.
    bool depthTint = false;
    float seaLevel = 0;
    float depthRange = 60;
    Color depthColor{0.02f, 0.12f, 0.25f, 1};
    float depthTintStrength = 0.6f;  // 0..1: how far colours move towards depthColor
    float depthDarkening = 0.7f;     // 0..1: brightness lost at full depth

    // Final grade: exposure and tint multiply, then saturation and contrast around mid grey.
    float exposure = 1;
    Color gradeTint = Color::white();
    float saturation = 1;
    float contrast = 1;

    // Above the sea a camera sees a sky instead of its clear colour: horizon to zenith by the
    // height of the view direction, and a sun disc opposite the light's direction.
    bool sky = false;
    Color skyZenith{0.20f, 0.45f, 0.85f, 1};
    Color skyHorizon{0.75f, 0.88f, 0.95f, 1};
    Color sunColor{1.0f, 0.95f, 0.80f, 1};
    float sunSize = 0.9992f;  // cosine of the disc's angular radius

    // Lit surfaces brighten towards their silhouette, so objects read against the water.
    float rimStrength = 0;
    Color rimColor{0.55f, 0.80f, 1.0f, 1};
    // Height of the waves on Water-shaded meshes.
    float waveHeight = 0.12f;

    void Visit(FieldVisitor& v);

    // 0 (clear) .. 1 (only fog) at `distance` from the camera.
    float FogFactor(float distance) const;
    // 0 at or above sea level .. 1 at depthRange below it.
    float DepthFactor(float worldY) const;
    // A lit surface colour seen at `distance` from the camera at height `worldY`.
    Color Shade(Color lit, float distance, float worldY) const;
    // The fog colour where the camera is (what far things and the background fade into).
    Color FogColorAt(float worldY) const;
    Color Grade(Color c) const;
    // The sky seen along `direction` (need not be unit length), before the grade; `towardsSun`
    // is the opposite of the light's direction.
    Color SkyAt(Vector3 direction, Vector3 towardsSun) const;
};

class RenderSettings {
public:
    // The environment of the most recently enabled SceneRenderSettings, else the defaults.
    static const RenderEnvironment& Active();
    static RenderEnvironment& defaults();
};

// A scene's render settings; while enabled (the last one enabled wins) they are Active().
class SceneRenderSettings : public Component {
    SQ_COMPONENT(SceneRenderSettings, "sq.SceneRenderSettings")
public:
    RenderEnvironment settings;

    void VisitFields(FieldVisitor& v) override { settings.Visit(v); }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sq
