/*
 * Fills the global component registry with the play and shell component types, pairing each class
 * with a text name. Scene data finds a type by that text, while the compiler sees just the class,
 * so the two are tied together nowhere but here. A new component of these folders needs both its
 * include and its own add call in this function.
 */
#include "game/registerGameComponents.h"

#include "engine/scene_io/Registry.h"
#include "game/play/AllAnimPlay.h"
#include "game/play/BnirdsPatrol.h"
#include "game/play/CameraShake.h"
#include "game/play/ClickableObjects.h"
#include "game/play/CoinChime.h"
#include "game/play/InventorySystem.h"
#include "game/play/OnTrigeerAdd.h"
#include "game/play/PlayerActive.h"
#include "game/play/PositionGorrila.h"
#include "game/shell/AsyncOperationProgressExample.h"
#include "game/shell/CameraFade.h"
#include "game/shell/CheckInternetConnectionScript.h"
#include "game/shell/CheckMemoryDevice.h"
#include "game/shell/CommentDialogue.h"
#include "game/shell/FadeInOut.h"
#include "game/shell/OpenInternetCanvas.h"
#include "game/shell/PrivacyCanvas.h"
#include "game/shell/SlectChild.h"
#include "game/shell/SplashScreenScene.h"
#include "game/shell/TextHideScript.h"
#include "game/shell/VersionShowScript.h"

namespace game {

// Each string repeats its class name letter for letter, unusual spellings such as "SlectChild" and
// "OnTrigeerAdd" included. When a class is renamed, keep the old string or change the scene data
// with it, since a scene that still carries the former name would no longer find its type.
void registerGameComponents() {
    engine::Registry& r = engine::Registry::global();
    r.add<AllAnimPlay>("AllAnimPlay");
    r.add<BnirdsPatrol>("BnirdsPatrol");
    r.add<CameraShake>("CameraShake");
    r.add<ClickableObjects>("ClickableObjects");
    r.add<CoinChime>("CoinChime");
    r.add<InventorySystem>("InventorySystem");
    r.add<OnTrigeerAdd>("OnTrigeerAdd");
    r.add<PlayerActive>("PlayerActive");
    r.add<PositionGorrila>("PositionGorrila");
    r.add<AsyncOperationProgressExample>("AsyncOperationProgressExample");
    r.add<CameraFade>("CameraFade");
    r.add<CheckInternetConnectionScript>("CheckInternetConnectionScript");
    r.add<CheckMemoryDevice>("CheckMemoryDevice");
    r.add<CommentDialogue>("CommentDialogue");
    r.add<FadeInOut>("FadeInOut");
    r.add<OpenInternetCanvas>("OpenInternetCanvas");
    r.add<PrivacyCanvas>("PrivacyCanvas");
    r.add<SlectChild>("SlectChild");
    r.add<SplashScreenScene>("SplashScreenScene");
    r.add<TextHideScript>("TextHideScript");
    r.add<VersionShowScript>("VersionShowScript");
}

}  // namespace game
