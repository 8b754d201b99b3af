#pragma once

#include "server/src/core/settings.h"

// What the app gives the game before its first scene: the deployment settings and the
// components its scene files name.
namespace MovieQuiz {

// The CA file goes to every web request; the settings go to the game's server client,
// which checks them again (Engine::SettingsError). Never logs a secret.
void HandSettingsToGame(const QuizServer::Settings& settings);

// Registers every component a scene or page template of the game can carry.
void RegisterGameComponents();

}  // namespace MovieQuiz
