/*
 * Builds the settings popup and runs its switches, its links and its closing. BuildTemplate wires
 * the buttons to the Action methods, and OnEnable sets the switch faces from the stored texts. A
 * tap on a switch instead decides by the live volume of its source, then updates volume, text and
 * face together. Closing runs from ActionClose through the animator's shrinking tween to
 * RunCloseActions, whose list includes the DestoryObj step that ActionClose added.
 */
#include "ui/home/PopupSettingHome.h"

#include "ads/AdmobConsentController.h"
#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "audio/ButtonClick.h"
#include "audio/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/StoreSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "settings/GameManager.h"
#include "settings/StoredKeys.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

namespace {

// A key with no stored value falls back to "true", so a switch that was never touched shows as on.
// A stored text other than exactly "true" counts as off.
bool StoredOn(std::string_view key) { return KeyValueStore::GetString(key, "true") == "true"; }

constexpr Color kRow{0.93f, 0.95f, 0.99f, 1.0f};
constexpr Color kSwitchOff{0.7f, 0.73f, 0.79f, 1.0f};
constexpr const char* kClickSound = "ButtonClick01";

// One side of a switch: a pill in its colour, the white knob at one end and the word at the other.
SceneObject* SwitchFace(SceneObject& button, const char* name, Color color, bool knobRight, const char* word) {
  using W = PopupWidgets;
  // As large as the Switch object it lies on; the 27 passed to the panel below is half the height
  // of 54, which makes the ends fully round.
  SceneObject* face = W::Node(name, button, {0.5f, 0.5f}, {124.0f, 54.0f});
  W::Panel(*face, color, 27.0f, false)->raycastTarget = false;
  // The knob hangs from the edge it belongs to, 27 inwards, at the centre of the pill's round end.
  // On the 124 wide "On" face its centre is at 97 and it covers 75 to 119, which leaves a margin
  // of 5.
  SceneObject* knob = W::Node("Knob", *face, {knobRight ? 1.0f : 0.0f, 0.5f}, {44.0f, 44.0f},
                              {knobRight ? -27.0f : 27.0f, 0.0f});
  UiImage* disc = W::Panel(*knob, Color::White(), 0.0f);
  disc->shape = UiShape::Ellipse;
  disc->raycastTarget = false;
  // The word takes the end opposite the knob: on the "On" face it covers 6 to 70, just short of
  // the knob's edge at 75. A wider box or a larger knob would make them overlap.
  SceneObject* label = W::Node("Word", *face, {knobRight ? 0.0f : 1.0f, 0.5f}, {64.0f, 54.0f},
                               {knobRight ? 38.0f : -38.0f, 0.0f});
  W::Label(*label, "Text", word, 22.0f, Color::White());
  return face;
}

// A row of the panel: its icon, its name, and the switch at the right, whose two faces are returned.
UiButton* SwitchRow(SceneObject& panel, const char* name, float y, const char* glyph, Color iconColor,
                    const char* title, SceneObject*& on, SceneObject*& off) {
  using W = PopupWidgets;
  SceneObject* row = W::Node(name, panel, {0.5f, 0.0f}, {400.0f, 66.0f}, {0.0f, y});
  W::Panel(*row, kRow, 33.0f, false)->raycastTarget = false;
  SceneObject* icon = W::Node("Icon", *row, {0.0f, 0.5f}, {50.0f, 50.0f}, {37.0f, 0.0f});
  UiImage* disc = W::Panel(*icon, iconColor, 0.0f, false);
  disc->shape = UiShape::Ellipse;
  disc->raycastTarget = false;
  W::Label(*icon, "Glyph", glyph, 28.0f, Color::White());
  SceneObject* text = W::Node("Title", *row, {0.0f, 0.5f}, {180.0f, 50.0f}, {76.0f, 0.0f}, {0.0f, 0.5f});
  W::Label(*text, "Text", title, 28.0f, W::kNavy)->alignment = TextAlign::Left;

  SceneObject* switchObject = W::Node("Switch", *row, {1.0f, 0.5f}, {124.0f, 54.0f}, {-72.0f, 0.0f});
  auto* button = switchObject->AddComponent<UiButton>();
  // Both faces lie on the same spot, so one of them has to be inactive; ShowSwitch sees to that
  // once the popup is enabled.
  on = SwitchFace(*switchObject, "On", PopupWidgets::kGreen, true, "ON");
  off = SwitchFace(*switchObject, "Off", kSwitchOff, false, "OFF");
  return button;
}


}  // namespace

// Hands over each Ref field of the class; a new one has to be added here to be visited as well.
void PopupSettingHome::VisitRefs(RefVisitor& refs) {
  refs(dotweenController, btnBack, btnMusic, imgMusicON, imgMusicOFF, btnSound, imgSoundON, imgSoundOFF,
       btnPrivacySettings, btnFeedback);
}

// The two faces get opposite states, so one picture shows at a time; a missing face is skipped.
void PopupSettingHome::ShowSwitch(SceneObject* on, SceneObject* off, bool isOn) {
  if (off) off->SetActive(!isOn);
  if (on) on->SetActive(isOn);
}

void PopupSettingHome::OnEnable() {
  if (AdsController* ads = AdsController::Current()) ads->ShowMRECAds();
  ShowSwitch(imgSoundON.Get(), imgSoundOFF.Get(), StoredOn(StoredKeys::soundVolume));
  ShowSwitch(imgMusicON.Get(), imgMusicOFF.Get(), StoredOn(StoredKeys::musicVolume));
  // Undoes SetUpClose, so a popup that is enabled again can be closed again.
  if (UiButton* back = btnBack.Get()) back->SetInteractable(true);
  if (UiButton* privacy = btnPrivacySettings.Get()) {
    GameManager* settings = GameManager::GetInstance();
    const AdmobConsentController* consent = settings ? settings->admobConsentController.Get() : nullptr;
    // Switches the whole link object, label included. Without a GameManager or a consent
    // controller the link stays hidden.
    privacy->Owner().SetActive(consent && consent->isConsentFormRequired);
  }
  // Entry 0 is the shown scale. The empty action clears the animator's listeners, so nothing runs
  // when the opening ends.
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, {});
}

// Blocks the back button for the length of the closing tween; a second tap would otherwise add
// another destroy step and restart the closing.
void PopupSettingHome::SetUpClose() {
  if (UiButton* back = btnBack.Get()) back->SetInteractable(false);
}

void PopupSettingHome::ActionClose() {
  SetUpClose();
  // Appended last, so actions already in the list run while the popup still exists. The Ref covers
  // the case that the popup is gone before its turn comes.
  mbListener.push_back([self = Ref<PopupSettingHome>(this)] {
    if (PopupSettingHome* popup = self.Get()) popup->DestoryObj();
  });
  DotweenController* animator = dotweenController.Get();
  if (!animator) {
    Log::Error("PopupSettingHome: no animator; closing at once");
    // With no tween there is no completion to wait for, so the list has to be run from here or the
    // popup would stay open.
    RunCloseActions();
    return;
  }
  // Entry 1 is the hidden scale. Scale replaces the animator's listeners, so this callback is the
  // one that runs at the end.
  animator->Scale(1, TweenEase::InBack, [self = Ref<PopupSettingHome>(this)] {
    if (PopupSettingHome* popup = self.Get()) popup->RunCloseActions();
  });
}

void PopupSettingHome::RunCloseActions() {
  // A copy: the popup's object is destroyed on the way, and an action may add another.
  const std::vector<std::function<void()>> actions = mbListener;
  // Actions added to mbListener during the run are not in the copy and do not run. Empty ones are
  // skipped because calling an empty std::function throws.
  for (const std::function<void()>& action : actions)
    if (action) action();
}

// The counterpart of OnEnable: the controller closes its popup and the MREC ad shown there is
// hidden, before the popup's own object is destroyed last.
void PopupSettingHome::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  if (AdsController* ads = AdsController::Current()) ads->HideMREAds();
  Engine::Instance().Destroy(&Owner());
}

void PopupSettingHome::ActionClickMusic() {
  SoundManager* sound = SoundManager::Instance();
  AudioSource* music = sound ? sound->musicSource.Get() : nullptr;
  if (!music) {
    Log::Error("PopupSettingHome: no music source to switch");
    return;
  }
  // The live volume decides, with kOffVolume itself counting as off: 0.5 goes to 0, and 0 or 0.1
  // goes to 1.
  const bool switchOff = music->Volume() > kOffVolume;
  music->SetVolume(switchOff ? 0.0f : 1.0f);
  // Stores the state as a word, not the volume, in the form StoredOn compares against when the
  // popup is next enabled.
  KeyValueStore::SetString(StoredKeys::musicVolume, switchOff ? "false" : "true");
  ShowSwitch(imgMusicON.Get(), imgMusicOFF.Get(), !switchOff);
}

void PopupSettingHome::ActionClickSound() {
  SoundManager* sound = SoundManager::Instance();
  AudioSource* sfx = sound ? sound->sfxSource.Get() : nullptr;
  // Returns before anything is stored or redrawn, so the switch keeps showing its former state.
  if (!sfx) {
    Log::Error("PopupSettingHome: no effects source to switch");
    return;
  }
  const bool switchOff = sfx->Volume() > kOffVolume;
  // Has to come before the click below, which would otherwise start while the effects are still
  // turned down.
  sfx->SetVolume(switchOff ? 0.0f : 1.0f);
  // Switched back on, the player hears at once that effects are back.
  if (!switchOff) sound->PlaySFX("ButtonClick01");
  KeyValueStore::SetString(StoredKeys::soundVolume, switchOff ? "false" : "true");
  ShowSwitch(imgSoundON.Get(), imgSoundOFF.Get(), !switchOff);
}

void PopupSettingHome::ActionOpenPrivacySettings() {
  GameManager* settings = GameManager::GetInstance();
  if (AdmobController* admob = settings ? settings->admobController.Get() : nullptr) admob->ShowPrivacyOptionsForm();
  else Log::Error("PopupSettingHome: no ad network start-up component to open the privacy options");
}

void PopupSettingHome::ActionFeedback() { StoreSettings::OpenStorePage(); }

// Creates the popup with its component and fills the component's fields, which the other methods
// rely on; returns the frame's root, not the panel.
SceneObject* PopupSettingHome::BuildTemplate() {
  using W = PopupWidgets;
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupSettingHome", {460.0f, 410.0f});
  PopupTemplates::BelowTopAd(frame);
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupSettingHome>();
  popup->dotweenController = frame.animator;

  W::Ribbon(panel, "Settings", W::kOrange);
  UiButton* back = W::RoundButton(panel, "BtnBack", {1.0f, 0.0f}, {-6.0f, 6.0f}, 58.0f, W::kRed, "\u2715", 26.0f);
  back->respondsToBack = true;
  back->onClick.AddPersistentListener(popup, &PopupSettingHome::ActionClose);
  back->Owner().AddComponent<ButtonClick>()->nameSound = kClickSound;
  popup->btnBack = back;

  // Shared by both rows: each SwitchRow call overwrites them, so the first row's faces must be
  // copied into the popup before the second call.
  SceneObject* on = nullptr;
  SceneObject* off = nullptr;
  // Rows are 66 high and placed 78 apart (116 and 194), which leaves a gap of 12 between them.
  UiButton* music = SwitchRow(panel, "Music", 116.0f, "\u266B", W::kBlue, "Music", on, off);
  music->onClick.AddPersistentListener(popup, &PopupSettingHome::ActionClickMusic);
  music->Owner().AddComponent<ButtonClick>()->nameSound = kClickSound;
  popup->btnMusic = music;
  popup->imgMusicON = on;
  popup->imgMusicOFF = off;
  // No click sound of its own: switching effects on plays one, and switching them off should be silent.
  UiButton* sound = SwitchRow(panel, "Sound", 194.0f, "\u266A", W::kGreen, "Sound", on, off);
  sound->onClick.AddPersistentListener(popup, &PopupSettingHome::ActionClickSound);
  popup->btnSound = sound;
  popup->imgSoundON = on;
  popup->imgSoundOFF = off;

  UiButton* feedback = W::PillButton(panel, "BtnFeedback", {0.5f, 0.0f}, {0.0f, 288.0f}, {280.0f, 74.0f}, W::kBlue,
                                     "Feedback");
  feedback->onClick.AddPersistentListener(popup, &PopupSettingHome::ActionFeedback);
  feedback->Owner().AddComponent<ButtonClick>()->nameSound = kClickSound;
  popup->btnFeedback = feedback;

  // A quiet link rather than a big button: it is there for the few players whose region asks for consent.
  SceneObject* link = W::Node("BtnPrivacySettings", panel, {0.5f, 0.0f}, {280.0f, 44.0f}, {0.0f, 366.0f});
  auto* privacy = link->AddComponent<UiButton>();
  UiText* linkText = W::Label(*link, "Label", "Privacy options", 22.0f, W::kBlue);
  // The link has no background panel, so its text serves as the button's graphic.
  privacy->targetGraphic = linkText;
  privacy->onClick.AddPersistentListener(popup, &PopupSettingHome::ActionOpenPrivacySettings);
  link->AddComponent<ButtonClick>()->nameSound = kClickSound;
  popup->btnPrivacySettings = privacy;
  return frame.root;
}

}  // namespace ink
