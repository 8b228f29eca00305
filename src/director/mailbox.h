#pragma once

// The purchase flows: a screen's buttons leave a command in `GameUI::msgBoxStatus`, and its block has it read here.
// Each does nothing while the mailbox is empty, and returns true when the rest of the block must wait for the next
// step.

bool readOutfitMail();
bool readWeaponMail();
bool readCharacterMail();
/// `mail::kPopupDraft`, which the select screen reads after its back keys.
bool readDraftPopupMail();

/// The commands that the mailbox holds: whoever writes one and whoever reads it use the same name. A name ending in
/// "Asking" waits for an answer; the others are answers or orders for the next step.
namespace mail {
// The outfit shop.
inline constexpr char kOutfitOffered[] = "buyOutfit?";
inline constexpr char kBuyOutfit[] = "buyOutfits";
inline constexpr char kBuyOutfitAsking[] = "buyOutfitConfirm?";
inline constexpr char kBuyOutfitCancel[] = "buyOutfitsCancel";
inline constexpr char kBuyOutfitConfirm[] = "buyOutfitsConfirm";
inline constexpr char kBuyOutfitWhoops[] = "buyOutfitWhoops";
// The weapon shop.
inline constexpr char kWeaponOffered[] = "buyWeapon?";
inline constexpr char kBuyWeapon[] = "buyWeapons";
inline constexpr char kBuyWeaponAsking[] = "buyWeaponsConfirm?";
inline constexpr char kBuyWeaponCancel[] = "buyWeaponsCancel";
inline constexpr char kBuyWeaponConfirm[] = "buyWeaponsConfirm";
inline constexpr char kBuyWeaponWhoops[] = "buyWeaponsWhoops";
// A fighter on the select screen: buying, or trying for a stage.
inline constexpr char kCharOffered[] = "buyChar?";
inline constexpr char kBuyChar[] = "buyChar";
inline constexpr char kBuyCharAsking[] = "buyCharConfirm?";
inline constexpr char kBuyCharCancel[] = "buyCharCancel";
inline constexpr char kBuyCharConfirm[] = "buyCharConfirm";
inline constexpr char kBuyCharWhoops[] = "buyCharWhoops";
inline constexpr char kTrialOffered[] = "tryChar?";
inline constexpr char kTryChar[] = "tryChar";
inline constexpr char kTryCharAsking[] = "tryCharConfirm?";
inline constexpr char kTryCharConfirm[] = "tryCharConfirm";
// The draft.
inline constexpr char kPopupDraft[] = "popupDraft";
inline constexpr char kDraftWhoops[] = "draftCharWhoops";
inline constexpr char kDraftCancel[] = "draftCharCancel";
// The continue screen.
inline constexpr char kContinueAsking[] = "continue?";
inline constexpr char kContinue[] = "continue";
inline constexpr char kContinueWhoops[] = "continueWhoops";
inline constexpr char kContinueWhoopsCancel[] = "continueWhoopsCancel";
inline constexpr char kDontContinue[] = "dontContinue";
}  // namespace mail
