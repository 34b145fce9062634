#include "platform/ui/UiButton.h"

namespace ink {

void UiButton::Click() {
  if (IsInteractableNow()) onClick.Invoke();
}

void UiButton::OnCloned(const CloneMap& map) {
  UiSelectable::OnCloned(map);
  onClick.OnCloned(map);
}

}  // namespace ink
