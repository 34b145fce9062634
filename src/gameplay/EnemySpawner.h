#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "pool/Singleton.h"

namespace ink {

class Enemy;
class SceneObject;

// A hive: releases the level's bees one by one once drawing is over.
class EnemySpawner : public Singleton<EnemySpawner> {
 public:
  Ref<SceneObject> holdEnemyTrans;
  int numberEnemies = 0;
  std::vector<Ref<Enemy>> enemies;

  void VisitRefs(RefVisitor& refs) override;

  Routine SpawnWithDelay();
  void StartSpawn(int _numberEnemies);
};

}  // namespace ink
