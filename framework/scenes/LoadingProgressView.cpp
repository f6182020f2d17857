/*
 * Turns the loader's progress into a bar fill and a whole percentage. Awake subscribes Show to the
 * progress event, then draws zero so that the widgets don't keep their authored look until the
 * first event.
 */
#include "framework/scenes/LoadingProgressView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scenes/SceneLoaderBase.h"

namespace ZUV::SceneManagement {

void LoadingProgressView::VisitFields(sq::FieldVisitor& v) {
    v("bar", bar);
    v("percent", percent);
}

void LoadingProgressView::Awake() {
    progress_ = SceneLoaderBase::OnLoadProgressChange().Connect([this](float p) { Show(p); });
    Show(0);
}

void LoadingProgressView::Show(float progress) {
    shown_ = std::clamp(progress, 0.0f, 1.0f);
    if (bar) bar->fillAmount = shown_;
    // Rounds to the nearest whole: 0.256 gives floor(26.1), shown as 26%.
    if (percent) percent->SetText(std::to_string(int(std::floor(shown_ * 100.0f + 0.5f))) + "%");
}

}  // namespace ZUV::SceneManagement
