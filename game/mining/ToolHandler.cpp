/*
 * Forwards each call to the tool held in `_tool`, reading the reference afresh every time and
 * keeping no state of its own. Show and Hide are the same tool call, Show, with true or false. The
 * methods can be const because they act on the tool and leave the handler as it is.
 */
#include "game/mining/ToolHandler.h"

namespace Game {

void ToolHandler::Init() const {
    if (AbstractTool* tool = _tool.Get()) tool->Init();
}

void ToolHandler::Show() const {
    if (AbstractTool* tool = _tool.Get()) tool->Show(true);
}

void ToolHandler::Hide() const {
    if (AbstractTool* tool = _tool.Get()) tool->Show(false);
}

void ToolHandler::Attack() const {
    if (AbstractTool* tool = _tool.Get()) tool->Attack();
}

void ToolHandler::StopAttack() const {
    if (AbstractTool* tool = _tool.Get()) tool->StopAttack();
}

void ToolHandler::SetNewDamage(float newDamage) const {
    if (AbstractTool* tool = _tool.Get()) tool->SetNewDamage(newDamage);
}

float ToolHandler::GetDamage() const {
    AbstractTool* tool = _tool.Get();
    return tool ? tool->GetDamage() : 0.0f;
}

const std::string& ToolHandler::GetAnimName() const {
    // The method returns a reference, so the empty answer needs storage that outlives the call; a
    // plain local would leave it dangling.
    static const std::string none;
    AbstractTool* tool = _tool.Get();
    return tool ? tool->AnimName() : none;
}

sq::GameObject* ToolHandler::View() const {
    AbstractTool* tool = _tool.Get();
    return tool ? tool->MainView() : nullptr;
}

sq::Vector3 ToolHandler::GetDefaultScale() const {
    AbstractTool* tool = _tool.Get();
    return tool ? tool->GetDefaultScale() : sq::Vector3::zero();
}

void ToolHandler::UpdateView(bool isActive) const {
    if (AbstractTool* tool = _tool.Get()) tool->UpdateVisualTool(isActive);
}

}  // namespace Game
