#pragma once
// The tutorial message window: a text, a picture and a close button. Messages queue up and show
// one at a time; closing one calls its own callback and shows the next, or hides the window.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/tutorial/ShowUITutorialData.h"

namespace sq {
class Button;
class Image;
class Text;
}  // namespace sq

namespace Tutorial {

class UITutorialWindow : public sq::Component {
    SQ_COMPONENT(UITutorialWindow, "Game.Scripts.Tutorial.UITutorialWindow")
public:
    void Init(std::string text, std::string sprite, std::function<void()> onClose);
    void AddData(ShowUITutorialData newData);
    // Shows the next queued message unless one is showing; false when none was shown.
    bool TryShowNext();
    void Close();

    bool IsShowing() const { return _currentData.has_value(); }
    size_t QueuedCount() const { return _datas.size(); }
    sq::Button* CloseButton() const { return _closeBtn.Get(); }
    const std::string& ShownText() const;

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override { _closeClick.Disconnect(); }

private:
    void ShowContent(const std::string& text, const std::string& sprite);

    sq::Ref<sq::Button> _closeBtn;
    sq::Ref<sq::Text> _text;
    sq::Ref<sq::Image> _image;
    std::deque<ShowUITutorialData> _datas;
    std::optional<ShowUITutorialData> _currentData;
    sq::ScopedConnection _closeClick;
};

}  // namespace Tutorial
