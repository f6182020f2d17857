#pragma once
// A loading display: a bar (a filled image) and a percentage text that follow the scene
// loader's progress (OnLoadProgressChange). The fade screen's loading widgets and the
// loading scene use it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace sq {
class Image;
class Text;
}  // namespace sq

namespace ZUV::SceneManagement {

class LoadingProgressView : public sq::Component {
    SQ_COMPONENT(LoadingProgressView, "ZUV.SceneManagement.LoadingProgressView")
public:
    sq::Ref<sq::Image> bar;
    sq::Ref<sq::Text> percent;

    void Awake() override;
    void VisitFields(sq::FieldVisitor& v) override;
    void Show(float progress);
    float shown() const { return shown_; }

private:
    sq::ScopedConnection progress_;
    float shown_ = 0;
};

}  // namespace ZUV::SceneManagement
