#pragma once
// A small text notice from the template "ServiceMessage" on the service canvas, drawn above
// the other service elements.
//   ServiceMessage::Show("Saved", 2)->SetPosition(8);   // lower right, gone after 2 s
// Without the template a placeholder takes every call.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/AgentObject.h"

namespace ZUV::UI {

class ServiceMessage : public AgentObject<ServiceMessage> {
    SQ_COMPONENT(ServiceMessage, "ZUV.UI.ServiceMessage")
public:
    static constexpr std::string_view template_path = "ServiceMessage";

    sq::Ref<sq::Text> message;
    bool empty = false;

    // Shows the notice; with duration > 0 it hides after that many seconds of game time.
    static ServiceMessage* Show(std::string_view text, float duration = 0);
    static void Hide(float delay = 0);

    // Anchor 0..8, row by row from the upper left.
    ServiceMessage* SetPosition(int anchor);
    ServiceMessage* SetAlligment(int anchor);
    ServiceMessage* SetMessage(std::string_view text);
    ServiceMessage* HideDelay(float delay);
    void HideMessage();

    void Update() override;
    void VisitFields(sq::FieldVisitor& v) override;

private:
    float hideIn_ = -1;  // game seconds until a pending hide; < 0: none
};

}  // namespace ZUV::UI
