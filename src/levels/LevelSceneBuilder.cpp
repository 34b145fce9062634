/*
 * Builds a playable scene from one level's data. Each helper makes one kind of object, gives it
 * its layer, tag, collider, art and behaviour, and hands back the component that Build stores in
 * the level controller. The camera comes first, because its view size sets the backdrop, the edge
 * triggers and the bounds for flying. The number of bees is worked out once and then sizes the bee
 * pool, the crowd and the room for contacts, so these three stay in step. The HUD comes last, when
 * the controller is filled in.
 */
#include "levels/LevelSceneBuilder.h"

#include "art/BackdropArt.h"
#include "art/BallArt.h"
#include "art/BeeArt.h"
#include "art/BlockArt.h"
#include "art/BoxArt.h"
#include "art/DogArt.h"
#include "art/HandArt.h"
#include "art/HintArt.h"
#include "art/HiveArt.h"
#include "art/InkArt.h"
#include "art/PuffArt.h"
#include "art/WaterArt.h"
#include "gameplay/BoxController.h"
#include "gameplay/DangerBallController.h"
#include "gameplay/DogController.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemySpawner.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LevelTeaching.h"
#include "gameplay/LinesDrawer.h"
#include "gameplay/LinesGame.h"
#include "gameplay/WallController.h"
#include "levels/LevelHud.h"
#include "levels/LevelPopups.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "pool/DieVFX.h"
#include "pool/PoolControler.h"
#include "scene/PhysicsLayerNames.h"
#include "scene/SortingLayers.h"
#include "scene/Tags.h"

namespace ink {

namespace {

Engine& E() { return Engine::Instance(); }

SceneObject* Make(const std::string& name, Transform* parent = nullptr) { return E().CreateObject(name, parent); }

int Layer(const char* name) { return Physics2D::NameToLayer(name); }

SceneObject* BuildCamera(const LevelFile& level) {
  SceneObject* o = Make("Main Camera");
  o->SetTag(Tags::kMainCamera);
  o->AddComponent<Camera>()->orthographicSize = level.orthographicSize;
  return o;
}

void BuildBlocks(const LevelFile& level, Transform& parent) {
  for (const LevelFile::Block& b : level.blocks) {
    SceneObject* o = Make("Block", &parent);
    o->SetLayer(Layer(PhysicsLayerNames::kCantDrawOver));
    o->SetTag(Tags::kGround);
    // Position and angle go on the object, so the collider and the art both take the plain size
    // and turn with it.
    o->transform().SetLocalPosition(b.position);
    o->transform().SetLocalRotation(b.angle);
    o->AddComponent<BoxCollider2D>(b.size);
    BlockArt::Build(*o, b.size, b.look);
  }
}

void BuildWater(const LevelFile& level, Transform& parent) {
  for (const LevelFile::Water& w : level.water) {
    SceneObject* o = Make("Water", &parent);
    o->SetLayer(Layer(PhysicsLayerNames::kWater));
    o->SetTag(Tags::kWater);
    o->transform().SetLocalPosition(w.position);
    // A trigger reports what enters it but does not push back, so things sink into water instead
    // of resting on it.
    o->AddComponent<BoxCollider2D>(w.size)->SetTrigger(true);
    WaterArt::Build(*o, w.size);
  }
}

DogController* BuildDog(const LevelFile::Dog& d, Transform& parent) {
  SceneObject* o = Make("Dog", &parent);
  o->SetTag(Tags::kDog);
  o->SetLayer(Layer(PhysicsLayerNames::kCantDrawOver));
  o->transform().SetLocalPosition(d.position);
  // A static body stays where the level file put it, whatever gravity or bumps do. The mass and
  // the rotation lock below have an effect only while the body is dynamic. The controller is given
  // the body for that reason among others: it needs no lookup to reach it.
  auto* body = o->AddComponent<Rigidbody2D>(BodyType::Static);
  body->SetMass(1.0f);
  body->SetFreezeRotation(true);
  auto* collider = o->AddComponent<BoxCollider2D>(DogArt::kBodySize);
  collider->SetFriction(0.8f);
  DogArt::Parts parts = DogArt::Build(*o, d.look, d.facingLeft);
  auto* dog = o->AddComponent<DogController>();
  dog->_rigidbody2D = body;
  dog->animator = parts.animator;
  dog->iconAnxious = parts.iconAnxious;
  return dog;
}

EnemySpawner* BuildHive(const LevelFile::Hive& h, Transform& parent) {
  SceneObject* o = Make("Hive", &parent);
  o->SetLayer(Layer(PhysicsLayerNames::kCantDrawOver));
  o->transform().SetLocalPosition(h.position);
  // The trigger covers 0.8 of the drawn size, so touching the outer rim of the art is not yet
  // touching the hive.
  o->AddComponent<BoxCollider2D>(HiveArt::kSize * 0.8f)->SetTrigger(true);
  HiveArt::Build(*o);
  SceneObject* spawn = Make("HoldEnemy", &o->transform());
  // The file gives the spawn point in world units, though the object is a child of the hive. Set
  // as a local position it would be shifted by the hive's own: a hive at (2, 3) with its spawn at
  // (2, 2) would release at (4, 5).
  spawn->transform().SetPosition(h.spawn);
  auto* hive = o->AddComponent<EnemySpawner>();
  hive->holdEnemyTrans = spawn;
  return hive;
}

BoxController* BuildBox(const LevelFile::Box& b, Transform& parent) {
  SceneObject* o = Make("Box", &parent);
  o->SetLayer(Layer(PhysicsLayerNames::kCantDrawOver));
  o->SetTag(Tags::kBox);
  o->transform().SetLocalPosition(b.position);
  o->transform().SetLocalRotation(b.angle);
  auto* body = o->AddComponent<Rigidbody2D>(BodyType::Static);
  // Mass grows with area, 1.5 for each square unit: a 2 by 1 box weighs 3, a 0.5 by 0.5 one 0.375.
  // The dog and the ball have a fixed mass instead, whatever their size.
  body->SetMass(1.5f * b.size.x * b.size.y);
  o->AddComponent<BoxCollider2D>(b.size)->SetFriction(0.6f);
  BoxArt::Build(*o, b.size);
  auto* box = o->AddComponent<BoxController>();
  box->_rigidbody2D = body;
  return box;
}

DangerBallController* BuildBall(const LevelFile::Ball& b, Transform& parent) {
  SceneObject* o = Make("DangerBall", &parent);
  o->SetLayer(Layer(PhysicsLayerNames::kCantDrawOver));
  o->SetTag(Tags::kDangerBall);
  o->transform().SetLocalPosition(b.position);
  auto* body = o->AddComponent<Rigidbody2D>(BodyType::Static);
  body->SetMass(2.0f);
  o->AddComponent<CircleCollider2D>(b.radius)->SetFriction(0.3f);
  BallArt::Build(*o, b.radius);
  auto* ball = o->AddComponent<DangerBallController>();
  ball->_rigidbody2D = body;
  return ball;
}

// The four edge triggers: a dog that touches one has left the play.
void BuildWalls(const Camera& camera, Transform& parent) {
  SceneObject* o = Make("Walls", &parent);
  auto* walls = o->AddComponent<WallController>();
  // The full width and height of the view, not half of them.
  const Vec2 view = camera.ViewSize();
  const float thickness = 0.4f;
  // Makes and sizes one edge but does not place it; WallController is handed all four.
  auto line = [&](const char* name, Vec2 size) {
    SceneObject* l = Make(name, &o->transform());
    l->SetTag(Tags::kWall);
    l->AddComponent<BoxCollider2D>(size)->SetTrigger(true);
    return l;
  };
  // The first two run along x and the last two along y. The extra 2 units carry a centred edge 1
  // unit past the view at both ends, so that neighbouring edges cross at the corners and leave no
  // gap there: a view 10 wide gets an edge 12 long.
  walls->line1 = line("line1", {view.x + 2.0f, thickness});
  walls->line2 = line("line2", {view.x + 2.0f, thickness});
  walls->line3 = line("line3", {thickness, view.y + 2.0f});
  walls->line4 = line("line4", {thickness, view.y + 2.0f});
}

SceneObject* BuildLineTemplate() {
  SceneObject* t = E().CreateTemplate("Line");
  t->SetTag(Tags::kLineProtect);
  // Heavy and grippy: a shield that a bee's bump can slide away is no shield.
  auto* body = t->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  // Gravity, drag and bumps do not move a kinematic body, so these values tell only while a
  // stroke's body is dynamic.
  body->SetMass(4.0f);
  body->SetGravityScale(1.0f);
  body->SetLinearDrag(0.3f);
  body->SetAngularDrag(2.0f);
  auto* renderer = t->AddComponent<LineRenderer>();
  renderer->sortingLayer = SortingLayers::kStrokes;
  renderer->Reserve(128);
  auto* edge = t->AddComponent<EdgeCollider2D>();
  edge->SetFriction(0.9f);
  auto* line = t->AddComponent<LinesGame>();
  line->lineRenderer = renderer;
  line->edgeCollider = edge;
  return t;
}

LinesDrawer* BuildDrawer(Transform& parent) {
  SceneObject* o = Make("LinesDrawer", &parent);
  auto* drawer = o->AddComponent<LinesDrawer>();
  SceneObject* tmpl = BuildLineTemplate();
  drawer->lineTemplate = tmpl;
  // Blocks, dogs, hives, boxes and balls are put on this layer by the helpers above, and a new
  // kind of prop has to be as well if this mask is to find it. Water has a layer and a mask of its
  // own, so the drawer can tell the two apart.
  drawer->cantDrawOverLayer = Physics2D::GetMask({PhysicsLayerNames::kCantDrawOver});
  drawer->waterLayer = Physics2D::GetMask({PhysicsLayerNames::kWater});
  drawer->lineColor = InkArt::LineGradient();
  drawer->lineWidth = InkArt::kLineWidth;
  drawer->linePointsMinDistance = 0.15f;
  return drawer;
}

GameUnit* BuildBeeTemplate() {
  SceneObject* t = E().CreateTemplate("Bee");
  t->SetTag(Tags::kBee);
  t->SetLayer(Layer(PhysicsLayerNames::kBee));
  auto* body = t->AddComponent<Rigidbody2D>(BodyType::Dynamic);
  body->SetGravityScale(0.0f);  // the agent flies it; gravity would fight the agent
  body->SetMass(0.6f);
  body->SetLinearDrag(2.5f);
  body->SetFreezeRotation(true);
  t->AddComponent<CircleCollider2D>(BeeArt::kRadius)->SetBounciness(0.3f);
  auto* agent = t->AddComponent<NavAgent>();
  agent->speed = 2.6f;
  agent->acceleration = 7.0f;
  agent->stoppingDistance = 0.05f;
  // The same radius as the collider above and as the navigation surface in BuildNavigation. If
  // they differed, paths would be planned for a bee of another size than the one that collides.
  agent->radius = BeeArt::kRadius;
  SceneObject* head = BeeArt::Build(*t);
  auto* bee = t->AddComponent<Enemy>();
  bee->agent = agent;
  bee->rb2D = body;
  bee->headTrans = head;
  bee->knockbackDuration = 0.6f;
  // A distance of its own, set apart from the body's size, which is BeeArt::kRadius.
  bee->radius = 1.2f;
  return bee;
}

// The art and the pool type are chosen separately, so the caller must pass a pair that belongs
// together: true with DogDieVFX, false with BeeDieVFX.
GameUnit* BuildPuffTemplate(const char* name, bool isDog, PoolType type) {
  SceneObject* t = E().CreateTemplate(name);
  PuffArt::Build(*t, isDog);
  auto* vfx = t->AddComponent<DieVFX>();
  vfx->poolType = type;
  return vfx;
}

// Places in the crowd beyond the bees the hives can release: room for an agent the count does not foresee, so
// that it never takes a bee's place.
constexpr int kCrowdHeadroom = 8;

// Contacts one moving thing (a bee, dog, box or ball) and one point of ink may take part in at once, for the
// room Box2D is given before play: circles packed round a circle touch six of them, and Box2D pairs things
// whose margins overlap as well as things that touch. The hardest level's most crowded moment seen holds 251
// contacts, against 312 from these.
constexpr int kContactsPerMovingThing = 12;
constexpr int kContactsPerInkPoint = 2;

void BuildNavigation(const LevelFile& level, const Camera& camera, int bees, Transform& parent) {
  SceneObject* o = Make("NavigationSurface", &parent);
  auto* surface = o->AddComponent<NavigationSurface>();
  const Vec2 half = camera.ViewSize() * 0.5f;
  // Centred on the origin, as BuildCamera leaves the camera unmoved, and drawn in by 0.2 on every
  // side: a view of 10 by 20 gives (-4.8, -9.8) to (4.8, 9.8).
  surface->SetBounds({-half.x + 0.2f, -half.y + 0.2f}, {half.x - 0.2f, half.y - 0.2f});
  surface->agentRadius = BeeArt::kRadius;
  // Every bee of the level flies: the crowd holds them all (its size is fixed when the surface bakes).
  surface->maxAgents = bees + kCrowdHeadroom;
  // Only blocks count as obstacles; water, dogs, boxes and balls are not added. The shapes use the
  // file's numbers as world positions, while the blocks themselves are children of the "Level"
  // object, so that object has to stay at the origin, unturned and unscaled, for the two to match.
  for (const LevelFile::Block& b : level.blocks) surface->AddObstacle(NavShape::Box(b.position, b.size, b.angle));
}

}  // namespace

GameDrawController* LevelSceneBuilder::Build(const LevelFile& level) {
  SceneObject* cameraObject = BuildCamera(level);
  // BuildCamera has just added this component, so the lookup finds one.
  Camera& camera = *cameraObject->GetComponent<Camera>();
  BackdropArt::Build(level.theme, camera.ViewSize());
  camera.backgroundCovered = true;  // by the backdrop's sky

  SceneObject* world = Make("Level");
  BuildBlocks(level, world->transform());
  BuildWater(level, world->transform());
  BuildWalls(camera, world->transform());

  SceneObject* controllerObject = Make("GameDrawController");
  auto* controller = controllerObject->AddComponent<GameDrawController>();
  controller->countDrawLineMax = level.tuning.countDrawLineMax;
  controller->countDrawPointsMax = level.tuning.countDrawPointsMax;
  controller->numberEnemies = level.tuning.countEnemyEachHold;
  controller->max3Star = level.tuning.max3Star;
  controller->max2Star = level.tuning.max2Star;
  controller->levelMapCurrent = level.level;
  LevelPopups::Connect(*controller);

  // The lists are filled in file order, so an index in the controller is the same index in the
  // level file.
  for (const LevelFile::Dog& d : level.dogs) controller->dogs.push_back(BuildDog(d, world->transform()));
  for (const LevelFile::Hive& h : level.hives) controller->enemySpawners.push_back(BuildHive(h, world->transform()));
  for (const LevelFile::Box& b : level.boxes) controller->listBox.push_back(BuildBox(b, world->transform()));
  for (const LevelFile::Ball& b : level.balls)
    controller->listDangerBallControllers.push_back(BuildBall(b, world->transform()));

  controller->linesDrawer = BuildDrawer(world->transform());

  // Pools: every bee the level can release, and a few death effects, made before play begins.
  SceneObject* poolObject = Make("PoolControler");
  auto* pools = poolObject->AddComponent<PoolControler>();
  // The tuning counts bees for one hive: 3 hives with 5 each make 15. A level with no hives or no
  // bees still gets 1, so neither the pool nor the crowd is sized from zero.
  const int bees = std::max(1, static_cast<int>(level.hives.size()) * level.tuning.countEnemyEachHold);
  pools->Pool.emplace_back(&poolObject->transform(), BuildBeeTemplate(), bees, true);
  pools->Pool.emplace_back(&poolObject->transform(), BuildPuffTemplate("DogDieVFX", true, PoolType::DogDieVFX), 2, false);
  pools->Pool.emplace_back(&poolObject->transform(), BuildPuffTemplate("BeeDieVFX", false, PoolType::BeeDieVFX), 3, false);

  BuildNavigation(level, camera, bees, world->transform());
  // This only reserves room, so without a current physics world it is skipped and the rest of the
  // scene is built just the same.
  if (PhysicsWorld* physics = PhysicsWorld::Current()) {
    const int moving = bees + static_cast<int>(level.dogs.size() + level.boxes.size() + level.balls.size());
    const int ink = level.tuning.countDrawPointsMax * std::max(1, level.tuning.countDrawLineMax);  // every stroke full
    // With 10 bees, a dog and a box, 12 things move: 12 * 12 = 144. One stroke of 80 points adds
    // 80 * 2 = 160, which makes 304 contacts.
    physics->ReserveContacts(moving * kContactsPerMovingThing + ink * kContactsPerInkPoint);
  }

  SceneObject* hint = Make("Turtorial", &world->transform());
  HintArt::Build(*hint, level.hint);
  controller->turtorial = hint;

  // The first level shows how to play: a hand traces the level's first hint stroke until the first press.
  auto* teaching = controllerObject->AddComponent<LevelTeaching>();
  controller->teaching = teaching;
  // The order of the tests matters: front() may be called only on a list that is not empty. A path
  // to trace needs two points, as a single one leads nowhere.
  if (level.level == 1 && !level.hint.empty() && level.hint.front().size() >= 2) {
    SceneObject* hand = Make("TeachingHand", &world->transform());
    HandArt::Build(*hand, level.hint.front());
    // Hidden from the start; LevelTeaching gets the pointer and with it the means to show the
    // hand.
    hand->SetActive(false);
    teaching->hand = hand;
  }

  // Built after the limits, the actors, the drawer and the teaching are set, so the HUD is given a
  // controller with all of them in place.
  LevelHud::Build(*controller, level.tip);
  return controller;
}

}  // namespace ink
