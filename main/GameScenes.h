#pragma once
// Every scene class of this build, registered by class name (app/SceneRegistry.h) so that
// the launch and the scene switches of the floors below reach them without naming them.

// Registers the screens' scenes and every cart's (and the donut shop's). The program calls it
// before the game library's start hook; tests that play the whole game call it first too.
void registerGameScenes();
