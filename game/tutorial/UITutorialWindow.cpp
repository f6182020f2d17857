/*
 * Feeds messages through one slot: AddData appends to the queue, TryShowNext moves the front entry
 * into _currentData, and Close empties the slot, runs the callback and tries the next. A filled
 * _currentData marks the window as busy.
 */
#include "game/tutorial/UITutorialWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tutorial {

void UITutorialWindow::VisitFields(sq::FieldVisitor& v) {
    v("_closeBtn", _closeBtn);
    v("_text", _text);
    v("_image", _image);
}

void UITutorialWindow::Awake() {
    if (sq::Button* close = _closeBtn.Get()) _closeClick = close->onClick.Connect([this] { Close(); });
}

void UITutorialWindow::Init(std::string text, std::string sprite, std::function<void()> onClose) {
    AddData({std::move(text), std::move(sprite), std::move(onClose)});
}

void UITutorialWindow::AddData(ShowUITutorialData newData) {
    _datas.push_back(std::move(newData));
    TryShowNext();
}

bool UITutorialWindow::TryShowNext() {
    if (_currentData || _datas.empty()) return false;
    _currentData = std::move(_datas.front());
    _datas.pop_front();
    ShowContent(_currentData->Text, _currentData->Sprite);
    gameObject().SetActive(true);
    return true;
}

void UITutorialWindow::Close() {
    if (!_currentData) return;
    // Taken out first: the callback may queue the next message.
    std::function<void()> onClose = std::move(_currentData->OnClose);
    _currentData.reset();
    ShowContent({}, {});
    if (onClose) onClose();
    // If the callback queued a message into an empty queue, AddData has already shown it.
    // TryShowNext then returns false because the slot is filled, and the second test keeps the
    // window open.
    if (!TryShowNext() && !_currentData) gameObject().SetActive(false);
}

const std::string& UITutorialWindow::ShownText() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return _text ? _text->text : none;
}

void UITutorialWindow::ShowContent(const std::string& text, const std::string& sprite) {
    if (sq::Text* t = _text.Get()) t->SetText(text);
    if (sq::Image* image = _image.Get()) {
        image->sprite = sprite;
        image->SetEnabled(!sprite.empty());
    }
}

}  // namespace Tutorial
