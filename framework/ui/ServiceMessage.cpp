/*
 * Runs one shared notice that Show fills and brings up, and that Hide or a countdown in Update
 * switches off. When the template check fails, Show creates an instance marked empty, whose
 * setters return themselves without effect, so chained calls still work.
 */
#include "framework/ui/ServiceMessage.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "framework/core/ServiceContainer.h"

namespace ZUV::UI {

ServiceMessage* ServiceMessage::Show(std::string_view text, float duration) {
    ServiceMessage* notice = Instance();
    if (!notice && !CheckUIAgent(template_path, false)) {
        sq::GameObject* go =
            sq::GameObject::Create("ServiceMessage", &ServiceContainer::canvas()->transform());
        notice = go->AddComponent<ServiceMessage>();
        if (notice) notice->empty = true;
    }
    // Read again because the steps above may have created the instance.
    notice = Instance();
    if (!notice) return nullptr;
    if (notice->empty) return notice;
    // Repeated on every Show, since elements added in the meantime would be drawn over it.
    notice->transform().SetAsLastSibling();
    notice->gameObject().SetActive(true);
    notice->SetMessage(text);
    // Cancels the countdown of an earlier message, which would otherwise hide this one too soon.
    // With duration 0 the notice then stays until it is hidden.
    notice->hideIn_ = -1;
    if (duration > 0) notice->HideDelay(duration);
    return notice;
}

void ServiceMessage::Hide(float delay) {
    ServiceMessage* notice = Instance();
    if (!notice || notice->empty) return;
    if (delay > 0)
        notice->HideDelay(delay);
    else
        notice->HideMessage();
}

ServiceMessage* ServiceMessage::SetPosition(int anchor) {
    if (empty) return this;
    if (auto* rect = gameObject().GetComponent<sq::RectTransform>()) {
        // The remainder gives the column and the quotient the row, counted downwards: 1 becomes
        // (0.5, 1), top centre, and 8 becomes (1, 0), lower right. Using the point as pivot and
        // anchors alike lines the notice up with that edge or corner.
        sq::Vector2 p{float(anchor % 3) * 0.5f, 1.0f - float(anchor / 3) * 0.5f};
        rect->SetPivot(p);
        rect->SetAnchors(p, p);
    }
    return this;
}

ServiceMessage* ServiceMessage::SetAlligment(int anchor) {
    if (empty) return this;
    if (sq::Text* t = message.Get()) t->alignment = sq::TextAnchor(anchor);
    return this;
}

ServiceMessage* ServiceMessage::SetMessage(std::string_view text) {
    if (empty) return this;
    if (sq::Text* t = message.Get()) t->text = text;
    return this;
}

ServiceMessage* ServiceMessage::HideDelay(float delay) {
    // A delay of 0 hides at the next Update, and a negative one cancels a pending hide.
    if (!empty) hideIn_ = delay;
    return this;
}

void ServiceMessage::HideMessage() {
    hideIn_ = -1;
    if (!empty) gameObject().SetActive(false);
}

void ServiceMessage::Update() {
    if (hideIn_ < 0) return;
    hideIn_ -= sq::Time::deltaTime();
    if (hideIn_ <= 0) HideMessage();
}

void ServiceMessage::VisitFields(sq::FieldVisitor& v) {
    v("message", message);
}

}  // namespace ZUV::UI
