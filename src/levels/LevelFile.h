#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

namespace ink {

// One level scene as authored in data/levels/level_<N>.json. World units; the camera is centred on the origin.
struct LevelFile {
  struct Tuning {
    int countDrawLineMax = 1;
    int countDrawPointsMax = 100;
    int countEnemyEachHold = 2;
    int max3Star = 45;
    int max2Star = 20;
  };
  struct Dog {
    Vec2 position;
    std::string look = "beagle";  // which of the dog drawings
    bool facingLeft = false;
  };
  struct Hive {
    Vec2 position;
    Vec2 spawn;  // where its bees appear, world
  };
  struct Block {  // a static platform or wall: a rotated rectangle
    Vec2 position;
    Vec2 size;
    float angle = 0.0f;  // degrees
    std::string look = "grass";
  };
  struct Water {
    Vec2 position;
    Vec2 size;
  };
  struct Box {
    Vec2 position;
    Vec2 size{1.0f, 1.0f};
    float angle = 0.0f;
  };
  struct Ball {
    Vec2 position;
    float radius = 0.45f;
  };

  std::string file;            // where it was read from, for messages
  int level = 0;
  float orthographicSize = 8.9f;
  std::string theme = "meadow";
  std::string tip;        // shown once at the start of the first level that brings something new; empty: none
  bool breather = false;  // an easy level on purpose, after a hard run; the difficulty check lets it fall to naive play
  Tuning tuning;
  std::vector<Dog> dogs;
  std::vector<Hive> hives;
  std::vector<Block> blocks;
  std::vector<Water> water;
  std::vector<Box> boxes;
  std::vector<Ball> balls;
  std::vector<std::vector<Vec2>> hint;  // strokes that win this level
};

}  // namespace ink
