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

# The names a scene's objects share: tags, physics layers, sorting layers. Builders and readers of a scene agree
# on them, and they depend on nothing.
ink_layer(scene)

# The art drawn in code, from the engine's shapes alone; both the level scenes and the home screen draw it.
ink_layer(art
  scene)      # each piece is drawn in its sorting layer

# Object pools, the single-instance base and the one way a long-lived manager takes its single instance.
ink_layer(pool)

# The connectivity probe: HTTP from the engine.
ink_layer(net)

# Global settings, the remote configuration and the names of every stored key.
ink_layer(settings
  pool)       # the game manager and the remote configuration are long-lived single instances

# The analytics gateway, the user-properties record and the push-message handlers.
ink_layer(analytics
  pool        # the gateway is a long-lived single instance
  settings)   # the user properties are stored under the key table's names

# The sound manager and the button sound.
ink_layer(audio
  pool        # the sound manager is a long-lived single instance
  settings)   # the volume switches are stored under the key table's names

# The ads controller and its formats.
ink_layer(ads
  net         # a full-screen ad is only asked for when the probe says the network is up
  settings    # the controller is held by the game manager, whose switches say whether ads may show
  analytics)  # every ad shown is reported

# Level records, the progress record, the user record and the level flow (LevelManager).
ink_layer(progress
  pool        # the level manager and the user data manager are long-lived single instances
  net         # the level manager keeps asking the probe whether the network is up
  settings    # the stored keys, and the ad schedule the flow copies from the game manager
  analytics   # level starts are reported
  audio       # the flow stops the effects when a scene changes
  ads)        # the flow shows the interstitials, rewarded ads and collapsible banner its schedule calls for

# One level's play: controller, strokes, dogs, props, bees and hives.
ink_layer(gameplay
  scene       # tags decide what a contact means; the play asks for its physics layers by name
  pool        # bees and death effects come from the pools
  net         # the hint asks the probe first
  settings    # an anxious dog cries only when the game manager's switch says so
  analytics   # the outcome and the hint are reported
  audio       # the play's sounds
  ads         # the hint is behind a rewarded ad; a win hides the native overlay
  progress)   # the level's tuning record, and a win recorded through the level flow and the user record

# The popup manager, the scene transition and the popups.
ink_layer(ui/popups
  pool        # the popup manager and the scene transition are long-lived single instances
  net         # the network, loss and win popups probe the connection
  settings    # the popups read the game manager's switches and the remote configuration
  analytics   # the rate and update popups report their buttons
  audio       # the win popup's sounds
  ads         # popups show and hide the native overlay; the win popup's ads; the network popup restarts the ads
  progress    # the level menu and the win, loss and rate popups read and move the progress
  gameplay)   # the win popup reads the level controller's stars

# The home screen, the in-level bar's controller, the settings popup and the debug console.
ink_layer(ui/home
  scene       # the home scene's objects are tagged and drawn in the sorting layers
  art         # the home scene is drawn with the art kit
  pool        # the in-level bar is a single instance of the pool's base
  settings    # the settings popup and the debug console change the global settings
  audio       # the settings popup sets the volumes; buttons click
  ads         # the home screen and the bar show banners; the settings popup opens the privacy form
  progress    # the play button and the bar lead to the level the progress says
  ui/popups)  # the bars open popups, and the settings popup builds on the popups' widgets and templates

# Level files, the level list and the level scene's assembly, with its in-level bar and its links to the popups.
ink_layer(levels
  scene       # the scene's objects get their tags, layers and sorting layers
  art         # a level scene is drawn with the art kit
  pool        # a level scene preloads the pools
  audio       # the bar's buttons click
  progress    # the level list and tuning records the files fill
  gameplay    # the play's behaviours are what a level scene is made of
  ui/popups   # the bar is built from the popups' widgets; the level's win opens the win popup
  ui/home)    # the in-level bar's controller and the unsaved-progress notice

# The program: command line, start-up, the persistent managers, the loops, headless tools.
ink_layer(app
  scene       # the physics layers are defined at start
  pool        # the pools are counted and reset between headless plays
  settings    # the game manager and the remote configuration are built here
  analytics   # the gateway and the push handlers are built here
  audio       # the sound manager and its lists are built here
  ads         # the ads controller is built here
  progress    # the level flow and the user data are built here
  gameplay    # headless tools read the level controller's outcome
  ui/popups   # the popup manager and the popup templates are built here
  ui/home     # the home scene and the settings popup's template
  levels)     # level scenes are registered from the level files
