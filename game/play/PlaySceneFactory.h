#pragma once

class ShareData;

// The four play scenes, one object per name, each with its variant flags:
// normal play, the angel auto-play, the last stage's replay and the replay
// of a chosen file. The scene manager owns them from then on.
void RegisterPlayScenes(ShareData* pShareData);
