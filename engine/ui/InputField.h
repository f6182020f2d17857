#pragma once
// A one-line text field. A click focuses it; while focused, typed characters (Input's
// inputString) are appended when the content type accepts them, Backspace deletes, Ctrl+V
// pastes the clipboard and Return ends the edit (onEndEdit). Losing the selection also ends
// it. The label shows the text (masked for Pin and Password); the placeholder shows while the
// text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace sq {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
    SQ_COMPONENT(InputField, "sq.InputField")
public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Password = 7,
        Pin = 8,  // digits only, masked
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (in characters)
    bool readOnly = false;
    std::string asteriskChar = "*";
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps only what the content type accepts, up to the limit.
    void SetText(std::string_view t) { Set(t, true); }
    void SetTextWithoutNotify(std::string_view t) { Set(t, false); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Set(std::string_view t, bool notify);
    // Appends what fits; false when nothing was accepted.
    bool Append(std::string_view typed);
    bool Accepts(std::string_view codePoint) const;
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace sq
