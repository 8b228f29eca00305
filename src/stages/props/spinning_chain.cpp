/*
 * Spins a chain around its owner and switches the hit box on and off with the owner's state. The
 * first step looks for the owner among the parents and tunes the chain by the owner's name; a
 * chain without an owner destroys itself.
 */
#include "stages/props/spinning_chain.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "world/player.h"

void SpinningChain::onStep() {
    if (!isInit) findOwner();
    if (!objOwner || !objChain || !areaAttack) return;

    const bool isWhirling = objOwner->state == objOwner->defaultState;
    if (isWhirling) {
        rotY += rotSpeed;
        objChain->setEulerAngles({rotX, rotY, 0});
        if (MeshRenderer* mesh = areaAttack->get<MeshRenderer>()) mesh->setEnabled(false);
    }
    objChain->setLocalScale({1, 1, isWhirling ? scaleZ : 1});
    areaAttack->setActive(isWhirling);

    // A freeze hides the chain even in mid-whirl. Afterwards it reappears once the owner is in its
    // default state, not before.
    if (Common::frameCount < GameUI::freezePlayerFrame)
        objChain->setActive(false);
    else if (isWhirling)
        objChain->setActive(true);
}

void SpinningChain::findOwner() {
    isInit = true;
    objOwner = object().getInParents<Player>();
    if (!objOwner) return engine::destroy(&object());
    if (objOwner->name() == "charbrock" && objOwner->teamID < 20) {
        rotX = 30;
        scaleZ = 0.6f;
        rotSpeed = 6;
    }
    if (objOwner->name() == "chardamien") {
        scaleZ = 1.4f;
        rotSpeed = 9;
    }
}
