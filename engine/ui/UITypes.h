#pragma once
// Touches every UI component type (and the joystick) so content can name them.
namespace sq {

void RegisterUITypes();

}  // namespace sq
