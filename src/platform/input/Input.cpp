/*
 * Forwards every query to the engine's pointer object and keeps no state here, so all four answers
 * come from the same frame.
 */
#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

namespace ink {

bool Input::GetPointerDown() { return Engine::Instance().Pointer().PressedThisFrame(); }
bool Input::GetPointer() { return Engine::Instance().Pointer().Held(); }
bool Input::GetPointerUp() { return Engine::Instance().Pointer().ReleasedThisFrame(); }
Vec2 Input::PointerPosition() { return Engine::Instance().Pointer().Position(); }

}  // namespace ink
