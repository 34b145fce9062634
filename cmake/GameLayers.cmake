# The game's folders, lowest first, and which lower folders each may include. A folder never includes one listed
# after it, so no two folders include each other and nothing reaches up; where a lower folder must tell a higher
# one something, it raises an event (platform/engine/Event.h) that the higher one subscribes to.
#
# Every folder may include the engine, src/platform, which is its own library built without the game's include
# path, so it cannot see the game at all. Tests, benchmarks and fuzz targets may include anything.
#
# The build checks every #include "..." in src against this table (cmake/CheckLayers.cmake); an include against
# it fails the build, and the check runs in CTest as Layers.IncludesFollowTheTable.
#
# ink_layer(<folder> [<lower folder>  # why] ...)

function(ink_layer folder)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  set_property(GLOBAL APPEND PROPERTY INK_LAYER_ORDER "${folder}")
  set_property(GLOBAL PROPERTY "INK_LAYER_${key}" "${ARGN}")
endfunction()

ink_layer(platform)

# The art drawn in code, from the engine's shapes alone; both the level scenes and the home screen draw it.
ink_layer(art)

# Object pools and the single-instance base: the engine's scene objects, nothing of the game.
ink_layer(pool)

# The connectivity probe: HTTP from the engine.
ink_layer(net)

# Global settings, the remote configuration and the names of every stored key.
ink_layer(settings)

# The analytics gateway and the user-properties record.
ink_layer(analytics
  settings)   # the user properties and the push token are stored under the key table's names

# The sound manager and the button sound.
ink_layer(audio
  settings)   # the volumes are stored under the key table's names

# The ads controller and its formats.
ink_layer(ads
  settings    # the ad schedule, the ad switches and the remote ad availability are global settings
  analytics   # every ad's impression, revenue and failure is reported
  net)        # a full-screen ad is only asked for when the probe says the network is up

# Level records, the progress record, the user record and the level flow (LevelManager).
ink_layer(progress
  settings    # the stored keys, and the ad schedule the flow copies in
  analytics   # level start, win and loss events
  audio       # the flow stops the effects when a scene changes
  ads         # the flow shows the interstitials and banners its schedule calls for
  net)        # starting a level may need the network

# One level's play: controller, strokes, dogs, props, bees and hives.
ink_layer(gameplay
  art         # the dogs, bees, hives and ink are drawn with the art kit
  pool        # bees and effects come from the pools
  settings    # tags and layers, the global settings the play reads
  analytics   # the hint and the outcome are reported
  audio       # the play's sounds
  ads         # the hint is behind a rewarded ad; a win hides the native overlay
  net         # the hint asks the probe first
  progress)   # the level's tuning record, and a win recorded through the level flow

# The popup manager, scene transition and the popups.
ink_layer(ui/popups
  art         # popups show the art kit's dogs and stars
  settings    # the rate and update popups read the global settings
  analytics   # the popups' buttons are reported
  audio       # button sounds
  ads         # the win popup's rewarded and interstitial ads
  net         # the network popup probes the connection
  progress    # the level menu and the win popup read and change the progress
  gameplay)   # the win popup reads the level controller's stars

# The home screen, the in-level bar and the settings popup.
ink_layer(ui/home
  art         # the home scene is drawn with the art kit
  pool        # the home scene preloads the pools
  settings    # the settings popup changes the global settings
  audio       # the settings popup sets the volumes
  ads         # the home screen's banner
  progress    # the level shown on the play button
  gameplay    # sorting layers and tags
  ui/popups)  # the bars open popups and build on the popups' widgets

# Level files, the level list and the level scene's assembly, its in-level bar included.
ink_layer(levels
  art         # a level scene is drawn with the art kit
  pool        # a level scene preloads the pools
  audio       # the bar's buttons click
  progress    # the level list and tuning records the files fill
  gameplay    # the play's behaviours are what a level scene is made of
  ui/popups   # the bar is built from the popups' widgets
  ui/home)    # the in-level bar's controller

# The program: command line, start-up, the persistent managers, the loops, headless tools.
ink_layer(app
  art pool net settings analytics audio ads progress gameplay ui/popups ui/home levels)
