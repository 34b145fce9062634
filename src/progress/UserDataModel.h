#pragma once

namespace ink {

// The user record.
class UserDataModel {
 public:
  int id = 0;            // user number; nothing reads it
  int currentLevel = 1;  // the level last recorded by UpdateDataUser

  // First start: wipes the whole store, writes every default and saves the store explicitly.
  void InitDataUser();
  // Records a won level under "Level". Winning an earlier level again lowers it; starting play moves it on.
  void UpdateDataUser(int levelUser);
  // Stores the first-start marker "InitDataUser" = "true"; the one writer of that key.
  static void MarkInitDataUserDone();
};

}  // namespace ink
