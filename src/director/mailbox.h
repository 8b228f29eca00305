#pragma once

// The purchase flows: a screen's buttons leave a command in `GameUI::msgBoxStatus`, and its block has it read here.
// Each does nothing while the mailbox is empty, and returns true when the rest of the block must wait for the next
// step.

bool readOutfitMail();
bool readWeaponMail();
bool readCharacterMail();
/// "popupDraft", which the select screen reads after its back keys.
bool readDraftPopupMail();
