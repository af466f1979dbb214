/*
 * Both calls ignore the path and return 0 at once.
 */
#include "game/play/PlaySceneSeams.h"

int PlayTutorialRecord::LoadFromFile(const String&) { return 0; }

int PlayTutorialRecord::SaveToFile(const String&) const { return 0; }
