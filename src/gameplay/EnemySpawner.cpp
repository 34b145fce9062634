/*
 * Releases bees from the pool at random gaps of 0.1 to 0.5 seconds until the hive has its number,
 * placing each at the hive's spot before its agent starts. The whole list is handed to
 * GameDrawController once, after the last bee.
 */
#include "gameplay/EnemySpawner.h"

#include "audio/SoundManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameDrawController.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "pool/SimplePool.h"

namespace ink {

void EnemySpawner::VisitRefs(RefVisitor& refs) { refs(holdEnemyTrans); }

Routine EnemySpawner::SpawnWithDelay() {
  if (numberEnemies <= 0) co_return;
  while (true) {
    co_await WaitForSeconds(Random::Range(0.1f, 0.5f));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("BeeSound");
    if (Enemy* bee = SimplePool::Spawn<Enemy>(PoolType::Bee)) {
      if (SceneObject* spot = holdEnemyTrans.Get()) bee->transform().SetPosition(spot->transform().Position());
      bee->InitAgent();
      enemies.push_back(bee);
    }
    // Only bees that were really spawned count, so a spawn that gave none is tried again.
    if (static_cast<int>(enemies.size()) >= numberEnemies) break;
  }
  if (GameDrawController* c = GameDrawController::GetInstance()) c->AddEnemyIntoList(enemies);
}

void EnemySpawner::StartSpawn(int _numberEnemies) {
  numberEnemies = _numberEnemies;
  StartRoutine(SpawnWithDelay());
}

}  // namespace ink
