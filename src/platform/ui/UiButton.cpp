/*
 * Runs onClick only while interactable, for pointer, back key and direct calls alike.
 */
#include "platform/ui/UiButton.h"

namespace ink {

void UiButton::Click() {
  if (IsInteractableNow()) onClick.Invoke();
}

void UiButton::VisitRefs(RefVisitor& refs) {
  UiSelectable::VisitRefs(refs);
  refs(onClick);
}

}  // namespace ink
