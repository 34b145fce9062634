/*
 * Polls the store's pending-writes state and shows one line of text while it is set. The component
 * sits on an outer object and switches only the child that holds the text, so its updates go on
 * while the line is hidden.
 */
#include "ui/home/UnsavedProgressNotice.h"

#include "platform/engine/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

UnsavedProgressNotice* UnsavedProgressNotice::Build(SceneObject& canvas, Vec2 anchor, Vec2 pivot, Vec2 position,
                                                    float width, TextAlign alignment) {
  using W = PopupWidgets;
  SceneObject* object = W::Node("UnsavedProgressNotice", canvas, anchor, {width, kFontSize + 8.0f}, position, pivot);
  auto* notice = object->AddComponent<UnsavedProgressNotice>();
  SceneObject* text = W::Node("Line", *object, {0.5f, 0.5f}, {width, kFontSize + 8.0f});
  // Quiet like the version number, with a shadow that keeps it readable over sky, water and ground alike.
  UiText* label = W::Label(*text, "Text", kText, kFontSize, {1.0f, 1.0f, 1.0f, 0.9f}, false);
  label->alignment = alignment;
  label->shadowColor = {0.05f, 0.1f, 0.2f, 0.7f};
  label->shadowOffset = {0.0f, 1.5f};
  // Starts hidden, so the line cannot appear before the first Refresh has asked the store.
  text->SetActive(false);
  notice->line = text;
  return notice;
}

void UnsavedProgressNotice::OnStart() { Refresh(); }

void UnsavedProgressNotice::OnUpdate() { Refresh(); }

void UnsavedProgressNotice::Refresh() {
  SceneObject* text = line.Get();
  const bool pending = KeyValueStore::WritesPending();
  // Runs every frame, so SetActive is called only when the state has changed.
  if (text && text->ActiveSelf() != pending) text->SetActive(pending);
}

}  // namespace ink
