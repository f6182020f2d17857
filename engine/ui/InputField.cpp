/*
 * Edits a UTF-8 string one code point at a time. Typed, pasted and assigned text all pass through
 * Append, which filters with Accepts and stops at the limit; UpdateLabel then shows the result
 * before listeners hear of it. focused_ gates keyboard input, and every way of ending an edit goes
 * through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace sq {

namespace {

// Counts the lead byte and the continuation bytes (10xxxxxx) after it: 2 for C3 A9. It returns at
// least 1, so malformed input cannot stall Append.
size_t CodePointLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

bool IsDigit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

}  // namespace

// Judged against the text so far: as a DecimalNumber, "-1.5.2" becomes "-1.52", since the second
// point finds one already there.
bool InputField::Accepts(std::string_view c) const {
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) return false;  // control characters
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == "-" && text_.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == "-" && text_.empty()) ||
                   (c == "." && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return c.size() == 1 && ((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'a' && c[0] <= 'z') ||
                                     (c[0] >= 'A' && c[0] <= 'Z'));
    }
    return false;
}

// Rejected characters are skipped and do not use up the limit: an IntegerNumber limited to 4 turns
// "12a345" into "1234".
bool InputField::Append(std::string_view typed) {
    bool any = false;
    for (size_t i = 0; i < typed.size();) {
        size_t n = CodePointLength(typed, i);
        std::string_view c = typed.substr(i, n);
        i += n;
        if (characterLimit > 0 && TextLayout::GlyphCount(text_) >= characterLimit) break;
        if (!Accepts(c)) continue;
        text_ += c;
        any = true;
    }
    return any;
}

// Compares the filtered result, so assigning text that filters down to the current value does not
// notify.
void InputField::Set(std::string_view t, bool notify) {
    std::string before = text_;
    text_.clear();
    Append(t);
    UpdateLabel();
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        bool masked = contentType == ContentType::Pin || contentType == ContentType::Password;
        if (masked) {
            std::string shown;
            for (int i = 0, n = TextLayout::GlyphCount(text_); i < n; ++i)
                shown += asteriskChar;
            label->text = shown;
        } else {
            label->text = text_;
        }
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
}

// focused_ is cleared before the event, so a listener that deactivates the field again does not
// fire onEndEdit twice.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::Start() {
    UpdateLabel();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typing and Backspace in one frame raise a single onValueChanged, and none if they cancel
    // out.
    std::string before = text_;
    bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (ctrl && Input::GetKeyDown(KeyCode::V)) {
        Append(Input::Clipboard::Get());
    } else {
        Append(Input::inputString());
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
        // Steps back over continuation bytes to erase a whole code point.
        size_t i = text_.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
            --i;
        text_.erase(i);
    }
    if (text_ != before) {
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    // Last, so onEndEdit carries this frame's input.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("contentType", contentType);
    v("characterLimit", characterLimit);
    v("readOnly", readOnly);
    // Visits text_ directly, without Accepts or the limit; Start brings the label in line.
    v("text", text_);
}

}  // namespace sq
