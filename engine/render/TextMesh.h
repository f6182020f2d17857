#pragma once
// Text in the world, in the object's local XY plane (readable from a camera looking along the
// object's forward), drawn from both sides. characterSize is the world height of one line;
// fontSize only sets how finely the glyphs are rasterised.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/render/GlyphLayout.h"
#include "engine/ui/TextAnchor.h"

namespace sq {

class TextMesh : public Component {
    SQ_COMPONENT(TextMesh, "sq.TextMesh")
public:
    std::string text;  // the UI's rich-text subset: <b>, <i>, <color=...>
    Color color = Color::white();
    float characterSize = 1;
    int fontSize = 64;
    bool bold = false;
    bool italic = false;
    bool outline = false;  // a dark edge, so the text reads on light sand and in the sky alike
    TextAnchor anchor = TextAnchor::MiddleCenter;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<TextMesh*>& All();

    // The text laid out in glyphs (line-height units come from the font), kept until the text,
    // its style or the font atlas changes.
    const GlyphBlock& Layout();
    // The world matrix the glyphs are drawn with (from their units to the world), moved across
    // the camera's view when a KeepOnScreen on the object asks for it (no camera: not moved).
    Matrix4 DrawMatrix(const class Camera* camera);

private:
    struct LayoutInputs {
        std::string text;
        Color color;
        int fontSize = 0;
        bool bold = false, italic = false;
        TextAnchor anchor = TextAnchor::UpperLeft;
        uint64_t generation = 0;
    };
    LayoutInputs laidOut_{{}, {}, -1};
    GlyphBlock layout_;
};

}  // namespace sq
