#include "engine/render/TextMesh.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/EnabledList.h"

namespace sq {

namespace {
const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

void TextMesh::VisitFields(FieldVisitor& v) {
    v("text", text);
    v("color", color);
    v("characterSize", characterSize);
    v("fontSize", fontSize);
    v("bold", bold);
    v("italic", italic);
    std::string a = kAnchors[int(anchor)];
    v("anchor", a);
    if (!v.IsReading()) return;
    for (int i = 0; i < 9; ++i)
        if (a == kAnchors[i]) return void(anchor = TextAnchor(i));
    Debug::LogError("TextMesh: unknown anchor \"" + a + "\" on " + gameObject().name() +
                    "; use UpperLeft .. LowerRight (e.g. MiddleCenter)");
}

void TextMesh::OnEnable() {
    EnabledList<TextMesh>::Add(this);
}
void TextMesh::OnDisable() {
    EnabledList<TextMesh>::Remove(this);
}
const std::vector<TextMesh*>& TextMesh::All() {
    return EnabledList<TextMesh>::Items();
}

}  // namespace sq
