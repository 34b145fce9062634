/*
 * Checks which element a canvas point hits, and how presses, releases and back requests turn into
 * clicks. The hit tests mostly ask RaycastAll directly, which answers from the current scene
 * without a frame. The pointer tests queue input through the harness and then step frames, because
 * the event system acts on it only as part of a frame. Clicks are counted through listeners that
 * write to locals of the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/UiText.h"
#include "UiFixture.h"

namespace ink::test {
namespace {

using UiHitTesting = UiFixture;
using UiPointer = UiFixture;

TEST_F(UiHitTesting, TopMostCanvasThenLastDrawnChildWins) {
  // Made first but sorted above: the higher order wins whatever the creation order.
  Canvas* top = MakeCanvas("top", 5);
  Canvas* bottom = MakeCanvas("bottom", 0);
  UiButton* onTop = ButtonBox("onTop", top->transform(), {0, 0, 100, 100});
  UiButton* below = ButtonBox("below", bottom->transform(), {0, 0, 200, 200});
  // Both buttons cover (50, 50), so sorting decides; (150, 150) lies outside the upper one and
  // reaches the canvas beneath.
  EXPECT_EQ(UiEventSystem::RaycastAll({50, 50}).selectable, onTop);
  EXPECT_EQ(UiEventSystem::RaycastAll({150, 150}).selectable, below);

  // Within a canvas: a later sibling over an earlier one, a child over its parent.
  UiButton* first = ButtonBox("first", bottom->transform(), {300, 0, 100, 100});
  UiButton* second = ButtonBox("second", bottom->transform(), {350, 0, 100, 100});
  SceneObject* inner = Box("inner", second->Owner().transform(), {60, 0, 40, 40});
  inner->AddComponent<UiImage>();
  // The buttons overlap between x 350 and 400: 340 is on the first alone, while 370 is on both and
  // goes to the later sibling. The inner box starts at 350 + 60 = 410, so (430, 20) hits it, and
  // the hit names the image as object but the button as selectable.
  EXPECT_EQ(UiEventSystem::RaycastAll({340, 50}).selectable, first);
  EXPECT_EQ(UiEventSystem::RaycastAll({370, 50}).selectable, second);
  const UiHit childHit = UiEventSystem::RaycastAll({430, 20});
  EXPECT_EQ(childHit.object, inner);
  EXPECT_EQ(childHit.selectable, second) << "a plain image answers through the button above it";

  // Equal sorting: the canvas enabled last is drawn last, so it is on top.
  Canvas* later = MakeCanvas("later", 0);
  UiButton* laterButton = ButtonBox("laterButton", later->transform(), {150, 150, 100, 100});
  EXPECT_EQ(UiEventSystem::RaycastAll({160, 160}).selectable, laterButton);
}

TEST_F(UiHitTesting, OnlyActiveEnabledTargetsTakeThePointer) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* panel = Box("panel", canvas->transform(), {0, 0, 300, 300});
  auto* panelImage = panel->AddComponent<UiImage>();
  UiButton* button = ButtonBox("button", panel->transform(), {50, 50, 100, 100});
  SceneObject* label = Box("label", canvas->transform(), {0, 400, 100, 50});
  label->AddComponent<UiText>()->text = "LINES: 3";

  EXPECT_EQ(UiEventSystem::RaycastAll({60, 60}).selectable, button);
  // Taking the button away uncovers the panel's image, which still stops the pointer although
  // there is nothing to select.
  button->Owner().SetActive(false);
  const UiHit underInactive = UiEventSystem::RaycastAll({60, 60});
  EXPECT_EQ(underInactive.object, panel);
  EXPECT_EQ(underInactive.selectable, nullptr);
  panelImage->SetEnabled(false);
  EXPECT_FALSE(UiEventSystem::RaycastAll({60, 60}).Any());
  EXPECT_FALSE(UiEventSystem::RaycastAll({50, 420}).Any()) << "labels let the pointer through";
  canvas->SetEnabled(false);
  // The image is switched back on so that the disabled canvas is the one reason left for a miss at
  // (10, 10).
  panelImage->SetEnabled(true);
  EXPECT_FALSE(UiEventSystem::RaycastAll({10, 10}).Any()) << "a disabled canvas takes nothing";
}

TEST_F(UiHitTesting, SmallButtonsGetAFingerSizedTouchArea) {
  Canvas* canvas = MakeCanvas("canvas");
  UiButton* small = ButtonBox("small", canvas->transform(), {100, 100, 20, 20});  // centre (110, 110)
  // ButtonBox sets the minimum to zero so that other tests hit exact rectangles, so it has to be
  // restored here. The drawn button ends 10 units from its centre, yet a touch 35 away still
  // counts and one 37 away does not.
  small->minTouchSize = {UiSelectable::kMinTouchSize, UiSelectable::kMinTouchSize};
  EXPECT_EQ(UiEventSystem::RaycastAll({110 + 35, 110}).selectable, small);
  EXPECT_FALSE(UiEventSystem::RaycastAll({110 + 37, 110}).Any());
}

TEST_F(UiHitTesting, ABlockingCanvasHidesEverythingBelowIt) {
  Canvas* hud = MakeCanvas("hud", 0);
  int clicks = 0;
  ButtonBox("home", hud->transform(), {0, 0, 100, 100}, &clicks);
  Canvas* popup = MakeCanvas("popup", 10);
  ButtonBox("next", popup->transform(), {200, 200, 100, 100});

  EXPECT_FALSE(UiEventSystem::RaycastAll({50, 50}).blockedByCanvas) << "not blocking yet";
  popup->blocksInputBelow = true;
  // The point is outside the popup's own button, so the block comes from the canvas itself. The
  // hit then has no selectable, but the pointer still counts as over the UI.
  const UiHit hit = UiEventSystem::RaycastAll({50, 50});
  EXPECT_TRUE(hit.blockedByCanvas);
  EXPECT_EQ(hit.selectable, nullptr);
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(events().IsPointerOverUi());
}

TEST_F(UiPointer, AClickIsAPressAndAReleaseOnTheSameInteractableButton) {
  struct Case {
    const char* label;
    Vec2 down, up;
    bool interactable;
    bool lockWhileHeld;  // made non-interactable between press and release
    int clicks;
  };
  const Case cases[] = {
      {"tap inside", {150, 150}, {160, 140}, true, false, 1},
      {"slid off before release", {150, 150}, {400, 400}, true, false, 0},
      {"pressed elsewhere, released inside", {400, 400}, {150, 150}, true, false, 0},
      {"not interactable", {150, 150}, {150, 150}, false, false, 0},
      {"locked while held", {150, 150}, {150, 150}, true, true, 0},
  };
  for (const Case& c : cases) {
    Canvas* canvas = MakeCanvas(c.label);
    int clicks = 0;
    UiButton* button = ButtonBox("button", canvas->transform(), {100, 100, 100, 100}, &clicks);
    button->SetInteractable(c.interactable);
    PressAt(c.down);
    StepFrames(1);
    // The lock falls after the press has been handled in its own frame, so it shows that the
    // release checks interactability again.
    if (c.lockWhileHeld) button->SetInteractable(false);
    MoveTo(c.up);
    Release(c.up);
    StepFrames(1);
    EXPECT_EQ(clicks, c.clicks) << c.label;
    // The next case puts its button in the same place, so this canvas must go first. The listener
    // also points at this iteration's counter, which ends with the loop body.
    engine().DestroyImmediate(&canvas->Owner());
  }
}

TEST_F(UiPointer, PressAndReleaseBetweenTwoFramesStillClick) {
  Canvas* canvas = MakeCanvas("canvas");
  int clicks = 0;
  ButtonBox("button", canvas->transform(), {100, 100, 100, 100}, &clicks);
  PressAt({150, 150});
  // Both events wait for the same frame, so the press must not be lost when the pointer is already
  // up again by the time it is handled.
  Release({150, 150});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

// What a line drawer sees in its OnUpdate on the frame the pointer goes down.
class PressProbe : public Behaviour {
 public:
  explicit PressProbe(std::vector<bool>* seen) : seen_(seen) {}
  void OnUpdate() override {
    // One entry is added for a press, on the frame it arrives. A true entry is possible only if
    // the event system has handled the press before behaviours update in that frame.
    if (Input::GetPointerDown()) seen_->push_back(UiEventSystem::Current()->PressTakenThisFrame());
  }

 private:
  // Borrowed: the vector must outlive the frames in which the probe updates.
  std::vector<bool>* seen_;
};

TEST_F(UiPointer, GameCodeLearnsThatTheUiTookThePressOnTheSameFrame) {
  Canvas* canvas = MakeCanvas("canvas");
  ButtonBox("button", canvas->transform(), {0, 0, 100, 100});
  std::vector<bool> seen;
  Create("drawer")->AddComponent<PressProbe>(&seen);
  StepFrames(1);

  PressAt({50, 50});
  StepFrames(1);
  EXPECT_TRUE(events().GestureOwnedByUi());
  MoveTo({300, 500});  // dragged off over the world: still the UI's gesture
  StepFrames(1);
  // Ownership is settled where the press began, while IsPointerOverUi follows where the pointer is
  // now, so the two differ after the drag.
  EXPECT_TRUE(events().GestureOwnedByUi());
  EXPECT_FALSE(events().IsPointerOverUi());
  Release({300, 500});
  StepFrames(1);
  EXPECT_TRUE(events().GestureOwnedByUi()) << "the release belongs to the gesture too";
  StepFrames(1);
  EXPECT_FALSE(events().GestureOwnedByUi());

  Tap({300, 500});
  // Two presses were made: the first on the button, the second on empty canvas at (300, 500).
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// A popup behaviour whose close button is bound in its template.
class PopupProbe : public Behaviour {
 public:
  void ActionClose() { ++closes; }
  int closes = 0;
};

TEST_F(UiPointer, TemplateBindingsFollowTheClone) {
  Canvas* canvas = MakeCanvas("canvas");
  SceneObject* popupTemplate = engine().CreateTemplate("popup");
  auto* templateProbe = popupTemplate->AddComponent<PopupProbe>();
  SceneObject* closeObject = engine().CreateTemplate("close", &popupTemplate->transform());
  auto* layout = closeObject->AddComponent<RectLayout>();
  layout->sizeDelta = {100, 100};  // centred: 220..320 x 430..530
  closeObject->AddComponent<UiImage>();
  auto* close = closeObject->AddComponent<UiButton>();
  // The target sits inside the template, so Instantiate can point the copied binding at the
  // clone's own probe. The separate counts below show which of the two was called; the lambda has
  // no such target and is not carried over.
  close->onClick.AddPersistentListener(templateProbe, &PopupProbe::ActionClose);
  int runtimeCalls = 0;
  close->onClick.AddListener([&runtimeCalls] { ++runtimeCalls; });

  SceneObject* popup = engine().Instantiate(*popupTemplate, &canvas->transform());
  ASSERT_NE(popup, nullptr);
  Tap({270, 480});
  EXPECT_EQ(popup->GetComponent<PopupProbe>()->closes, 1);
  EXPECT_EQ(templateProbe->closes, 0);
  EXPECT_EQ(runtimeCalls, 0) << "a runtime listener stays with the original";
}

TEST_F(UiPointer, BackClicksTheTopMostBackButtonElseFallsThrough) {
  Canvas* hud = MakeCanvas("hud", 0);
  int homeClicks = 0, closeClicks = 0, unhandled = 0;
  ButtonBox("home", hud->transform(), {0, 0, 80, 80}, &homeClicks)->respondsToBack = true;
  Canvas* popup = MakeCanvas("popup", 10);
  UiButton* close = ButtonBox("close", popup->transform(), {400, 0, 80, 80}, &closeClicks);
  close->respondsToBack = true;
  events().onBackUnhandled = [&unhandled] { ++unhandled; };

  // The request is only noted here and is answered in the next frame.
  events().RequestBack();
  StepFrames(1);
  EXPECT_EQ(closeClicks, 1);
  EXPECT_EQ(homeClicks, 0);

  close->SetInteractable(false);  // a closing popup locks its button
  popup->blocksInputBelow = true;
  // The locked button cannot answer, and the blocking canvas keeps the search from reaching the
  // home button, so the request ends in onBackUnhandled.
  events().RequestBack();
  StepFrames(1);
  EXPECT_EQ(homeClicks, 0) << "the popup still covers the bar";
  EXPECT_EQ(unhandled, 1);

  // An inactive popup no longer blocks, even with blocksInputBelow still set, so back reaches the
  // home button.
  popup->Owner().SetActive(false);
  events().RequestBack();
  StepFrames(1);
  EXPECT_EQ(homeClicks, 1);
}

}  // namespace
}  // namespace ink::test
