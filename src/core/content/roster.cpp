/*
 * Holds the fixed data of the fighters and the few other objects in one constant table and hands
 * it out as a read-only view. A row names only the fields that differ from the defaults in
 * ItemFields, so changing a default there reaches each row that does not mention it. The constants
 * ahead of the table give shared health values, walking speeds and biographies one place to be
 * tuned. Rows for "_easy" and "clone" variants are complete entries of their own that borrow
 * animations from the base character by name; they do not inherit its other values.
 */
#include "core/content/roster.h"

namespace {

using S = ObjectStates;

// Keeps a place empty in a skillList so that the following skill stays in fourth position: for
// "charsimon" the list is two kicks, a gap, then "CHAMPION KICK". Dropping the gap would move that
// last skill to third place. Each row that uses it sets hasSuper and leaves hasGesture at its
// default, so when such a character gains a gesture, the gap is where its skill name goes.
constexpr auto kNone = std::nullopt;
// The base for the health of weaker opponents. Rows shift it by at most 10 either way: "charninja"
// uses kTrash - 10, "chartoby" kTrash + 5 and "charpauline" kTrash + 10. Changing trashHP moves
// all of these together and keeps their distances, but it has to stay above 10 or the lowest of
// them would reach zero. Rows with a plain number, such as 50 for "charbrown" or 20 for
// "charzambarboneclone", do not follow it.
constexpr int kTrash = ItemFields::trashHP;
// Used without an offset by "charstella", "charjulius", "charsphinx_easy" and "charsphinx". The
// stronger opponents, from 100 for "charjennifer" to 200 for "charraven", have their health
// written out in the row, so a change to midHP does not rescale them.
constexpr int kMid = ItemFields::midHP;

// The reference that the three speeds below are measured from, so changing defaultWalkSpeed shifts
// them all by the same amount. "charjennifer" names it outright, while "charjennifer_easy" uses
// kBrisk and so walks slightly faster than the full version.
constexpr float kSteady = ItemFields::defaultWalkSpeed;
// The offsets are absolute, not percentages: lowering the default speed makes the 0.01 weigh more,
// and a default of 0.01 or less would bring this one to a standstill or below. "charbvulcrux",
// "charbrock" and "charsmith" combine it with an aiWalkSpeed of their own, so for these three both
// fields need a look when the speed is tuned.
constexpr float kHeavy = kSteady - 0.01f;
// As far above the default as kHeavy is below it, so a brisk character gains 0.02 on a heavy one
// for each unit of time the speed is applied to.
constexpr float kBrisk = kSteady + 0.01f;
// The fastest of the named speeds, 0.04 above kHeavy, and used by "chardick" alone. "charbrown"
// has its walking speed written as 0.035, outside this scale, and keeps it when the default
// changes.
constexpr float kSprint = kSteady + 0.03f;

constexpr const char* kHasBeenBio =
    "After his flop game Quillmoor he s just chilled, grew a beard and had a drinking and watching cartoons addiction.";
// Belongs to "charricky" alone and mentions him by name, along with the cheek squeeze that his
// skillList carries, so renaming either means changing this text as well.
constexpr const char* kHorribleBoyBio =
    "A horrible boy that has mastered the deadly face cheek squeeze. Ricky is looking for his long lost dad.";
// Shared by "charsally" and "charangelica". The text mentions the Sally Kick, which is in the
// skillList of the first only, so rewording it for one of them changes what is stored for both.
constexpr const char* kHuntressBio =
    "Left school to train in hunting. Inventor of the Sally Kick and also carries a gun!";
constexpr const char* kRebelBio =
    "A rebellious school girl who likes to skip lessons smoking in girls toilets. Also argues with adults a lot.";
// Two literals that the compiler joins into one string. The space before the first closing quote
// belongs to the sentence; without it the words would run together as "aspeciality".
constexpr const char* kOfficeGirlBio =
    "No one knows that office girl Pauline leads another life of superpowers and jujitsu. Her one inch punch is a "
    "speciality";
// Shared by many rows, from "chargillius" and "chartom" to "charduberry" and "chareagle". To give
// one of them a biography of its own, add a new constant and point that row at it; editing this
// text changes all of them.
constexpr const char* kBountyHunterBio =
    "Makes a few quid from bounties when he can be bothered to get out of bed usually stays in playing LOL";
// The most widely shared biography, used by fighters as different as "chartoby", "charstella",
// "charcrushinator" and "charraven". It speaks of no character by name, and it has to stay that
// general as long as so many rows point at it.
constexpr const char* kFallenKingBio = "Once the king of Rhun many centuries ago, now a minion of Death";
// Used by "charbvulcrux" alone. It too is joined from two literals, and the space after "quite" at
// the end of the first keeps it apart from "friendly".
constexpr const char* kPubFighterBio =
    "He who's name is impossible to pronounce. A pub fighter who enjoys a good curry and going on adventures, quite "
    "friendly for a giant thug.";
constexpr const char* kRuffianBio =
    "A ruffian that recruits naughty girls and hangs out in dark alleys beating up boys just for fun";

// Each row gives the character first, then, from a new line, how the AI plays it.
// clang-format off
const ItemFields kRoster[] = {
    {.name = "dog", .isChar = false, .idleAnim = "",
     .aiAttackRange = {4, 0, 1.5f}, .aiAttackPercent = 40, .aiAttack = S::ST_DOGATTACK},

    {.name = "crate", .isChar = false},

    {.name = "charsimon", .description = kHasBeenBio,
     .skillList = {"DOUBLE PUFFER KICK", "PUFFER KICK", kNone, "CHAMPION KICK"}, .starCount = 2, .hasSuper = true,
     .aiList = {S::AI_TRASHJUMPER}, .aiHP = kTrash - 10},

    {.name = "charvest",
     .aiHP = kTrash - 10, .aiCreativeAttack = S::AIROLL},

    {.name = "charcap",
     .aiList = {S::AI_TRASHJUMPER}, .aiHP = kTrash - 10, .aiCreativeAttack = S::AIJUMP},

    {.name = "charmask",
     .aiHP = kTrash, .aiAttackPercent = 60, .aiCreativeAttack = S::AIJUMP},

    {.name = "charfatthug",
     .aiHP = kTrash, .aiCreativeAttack = S::AIROLL},

    {.name = "charjacket",
     .aiHP = kTrash, .aiCreativeAttack = S::AIJUMP},

    {.name = "charninja",
     .aiList = {S::AI_TRASHJUMPER}, .aiHP = kTrash - 10, .aiAttackPercent = 20, .aiBlockPercent = 0,
     .aiAttackDelay = 20, .aiCreativeAttack = S::AIROLL},

    {.name = "charricky", .description = kHorribleBoyBio, .skillList = {"JUDO KICK", "CHEEK SQUEEZE"}, .starCount = 1,
     .hasGesture = true, .walkSpeed = kBrisk,
     .aiList = {S::AIWALK, S::AI_EAGLE}, .aiAttackRange = {1.6f, 0, 1.4f}, .aiBlockPercent = 0, .aiAttackDelay = 20,
     .aiAttack = S::S_CHARGE},

    {.name = "charsally", .description = kHuntressBio, .skillList = {"SALLY SHOT", "SALLY KICK"}, .starCount = 1,
     .walkSpeed = kBrisk,
     .aiList = {S::AI_TRASHSHOOTER, S::AI_CRUSHINATOR}, .aiHP = kTrash - 10, .aiAttackPercent = 60, .aiBlockPercent = 0,
     .aiShootPercent = 30, .aiAttackDelay = 10, .aiComboDelay = 20},

    {.name = "charpaul", .skillList = {"SPANNER RUSH", "STOMACH PUNCH"}, .starCount = 1,
     .aiList = {S::AIWALK, S::AI_NAMELESS}, .aiAttackRange = {3.5f, 0, 1.5f}, .aiAttackPercent = 60,
     .aiBlockPercent = 0, .aiAttackDelay = 20},

    {.name = "chardick", .starCount = 1, .hasCombo = false, .hasCharge = false, .jumpAnim = "charrickyjump",
     .attackAnim = "charrickyattack", .walkSpeed = kSprint,
     .aiAttackRange = {2, 0, 3}, .aiRemoveRange = {999, 8, 999}, .aiHP = kTrash - 10, .aiSlideRatio = 3,
     .aiAttackPercent = 40, .aiBlockPercent = 0, .aiAttackDelay = 10, .aiCreativeAttack = S::AIROLL},

    {.name = "charlouise", .description = kRebelBio, .skillList = {"HOCKEY STICK SLAP", "BEETCH SLAP KICK"},
     .starCount = 1, .walkSpeed = kHeavy,
     .aiList = {S::AI_TRASHJUMPER, S::AI_LORD}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = kTrash - 10,
     .aiAttackPercent = 40, .aiBlockPercent = 0, .aiAttackDelay = 5},

    {.name = "charpauline", .description = kOfficeGirlBio, .skillList = {"BAULINE", "ONE INCH PUNCH", "SWALLOW KICK"},
     .starCount = 2, .hasSuper = true, .hasGesture = true, .hasAirSuper = true, .idleAnim = "charpaulineidle",
     .walkSpeed = kBrisk,
     .aiList = {S::AIWALK, S::AI_NAMELESS}, .aiAttackRange = {1.8f, 0, 1.5f}, .aiHP = kTrash + 10,
     .aiAttackPercent = 60, .aiBlockPercent = 0, .aiAttackDelay = 5, .aiAttack = S::S_CHARGE},

    {.name = "chargillius", .description = kBountyHunterBio, .skillList = {"RUNNING BAT", "THE BIG BOSH"},
     .starCount = 1,
     .aiList = {S::AIWALK, S::AI_NAMELESS}, .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash - 10, .aiBlockPercent = 20,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "chardindins", .description = kBountyHunterBio, .skillList = {"HEAD BUTT", "DINDINS BITE"}, .starCount = 1,
     .walkAnim = "chardindinswalk", .aiGrabAnim = "chardindinscharge", .walkSpeed = kHeavy,
     .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash - 10, .aiAttackPercent = 60, .aiBlockPercent = 40,
     .aiAttackDelay = 10, .aiAttack = S::S_CHARGE, .aiAntiAir = S::S_CHARGE},

    {.name = "charbandit", .description = kBountyHunterBio, .skillList = {"BELLY CHARGE", "RUNNING GRAB"},
     .starCount = 1, .aiGrabAnim = "charbanditcharge", .walkSpeed = kHeavy,
     .aiList = {S::AI_TRASHJUMPER}, .aiHP = kTrash - 10, .aiBlockPercent = 40, .aiAttackDelay = 10,
     .aiAntiAir = S::S_CHARGE},

    {.name = "charbitey", .description = kBountyHunterBio, .skillList = {"FIREBALL", "HURRICANE", "BIG UPPERCUT"},
     .starCount = 1, .walkAnim = "chardindinswalk", .jumpAnim = "chardindinsjump", .attackAnim = "chardindinsattack",
     .lowAttackAnim = "chardindinslowattack", .comboAnim = "chardindinscombo", .chargeAnim = "chardindinscharge",
     .aiGrabAnim = "chardindinscharge", .walkSpeed = kHeavy,
     .aiList = {S::AIWALK, S::AI_LORD}, .aiAttackRange = {5, 0, 1.5f}, .aiHP = kTrash - 10, .aiBlockPercent = 40,
     .aiAttackDelay = 10, .aiAttack = S::S_CHARGE, .aiAntiAir = S::S_CHARGE},

    {.name = "chartom", .description = kBountyHunterBio, .skillList = {"CHUCK TORCH", "RISING CROW"}, .starCount = 1,
     .aiList = {S::AI_TRASHSHOOTER}, .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash, .aiBlockPercent = 40,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charjason_easy", .description = kBountyHunterBio, .skillList = {"FIREBALL", "HURRICANE", "BIG UPPERCUT"},
     .jumpAnim = "charjasonjump", .attackAnim = "charjasonattack", .lowAttackAnim = "charjasonlowattack",
     .comboAnim = "charjasoncombo", .chargeAnim = "charjasoncharge",
     .aiList = {S::AI_TRASHJUMPER}, .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash, .aiAttackPercent = 20,
     .aiBlockPercent = 20, .aiAttackDelay = 15, .aiAntiAir = S::S_CHARGE},

    {.name = "charjason", .description = kBountyHunterBio, .skillList = {"REAPERS RUSH", "SCYTHE CHOP"}, .starCount = 1,
     .aiList = {S::AI_MIDJUMPER, S::AI_BEARWOLF}, .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash + 10,
     .aiAttackPercent = 40, .aiBlockPercent = 50, .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charbrown", .starCount = 1, .jumpAnim = "charsallyjump", .walkSpeed = 0.035f,
     .aiAttackRange = {3.5f, 0, 1.8f}, .aiHP = 50, .aiAttackPercent = 40, .aiBlockPercent = 0, .aiAttackDelay = 16,
     .aiCreativeAttack = S::AIROLL},

    {.name = "charpolice", .displayName = "officer jones", .description = kBountyHunterBio,
     .skillList = {"SIDE ARMS", "DOUBLE BOOTER"}, .starCount = 1, .chargeSpeedX = 150,
     .aiList = {S::AI_TRASHSHOOTER}, .aiHP = kTrash, .aiBlockPercent = 40, .aiShootPercent = 30, .aiAttackDelay = 20,
     .aiComboDelay = 20, .aiAntiAir = S::S_CHARGE},

    {.name = "charzambarbone", .description = kBountyHunterBio, .skillList = {"SKELETAL STAB", "SHIELD BASH"},
     .starCount = 1,
     .aiList = {S::AI_TRASHJUMPER, S::AI_BEARWOLF}, .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = kTrash,
     .aiAttackPercent = 40, .aiBlockPercent = 40, .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charzambarboneclone", .jumpAnim = "charzambarbonejump", .attackAnim = "charzambarboneattack",
     .lowAttackAnim = "charzambarbonelowattack", .comboAnim = "charzambarbonecombo",
     .chargeAnim = "charzambarbonecharge",
     .aiAttackRange = {2.5f, 0, 1.5f}, .aiHP = 20, .aiBlockPercent = 40, .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charangelica", .description = kHuntressBio, .skillList = {"ANGEL TORPEDO", "ANGELIC D.D.T."},
     .starCount = 2, .hasAirCombo = true, .chargeAnim = "charangelicacharge2", .aiGrabAnim = "charangelicacharge2",
     .walkSpeed = kBrisk,
     .aiList = {S::AI_MIDSHOOTER}, .aiHP = kTrash, .aiAttackPercent = 10, .aiBlockPercent = 15, .aiAttackDelay = 20},

    {.name = "charshishima", .description = kFallenKingBio, .skillList = {"TELEPORT ATTACK", "SAPPORO SUPLEX"},
     .starCount = 1, .aiGrabAnim = "charshishimacharge", .walkSpeed = kBrisk, .chargeSpeedX = 180,
     .jumpAttackOffsetY = -3, .flyKickFrame = 30,
     .aiList = {S::AI_MIDBOSS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = kTrash, .aiAttackPercent = 10,
     .aiBlockPercent = 15, .aiAttackDelay = 20},

    {.name = "chartoby", .description = kFallenKingBio, .skillList = {"ARROWS", "JACK KNIFE", "FIRE PUNCH", "TORNADO"},
     .starCount = 2, .hasSuper = true, .hasGesture = true, .walkSpeed = kBrisk, .jumpAttackOffsetY = -3,
     .aiList = {S::AI_MIDBOSS}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = kTrash + 5, .aiAttackPercent = 15,
     .aiBlockPercent = 15, .aiAttackDelay = 15},

    {.name = "charclementine", .description = kFallenKingBio,
     .skillList = {"HOLY BALL", "HOLY FORCE", "DEVINE DRILL", "ARMY OF DAMNED"}, .starCount = 2, .hasSuper = true,
     .hasGesture = true, .walkAnim = "charclementinewalk", .walkSpeed = kHeavy,
     .aiList = {S::AI_MIDSHOOTER, S::AI_JACOB}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = kTrash, .aiAttackPercent = 15,
     .aiBlockPercent = 10, .aiAttackDelay = 15},

    {.name = "charjimothy_easy", .starCount = 1, .hasGesture = true, .hasAirCombo = true, .jumpAnim = "charjimothyjump",
     .attackAnim = "charjimothyattack", .lowAttackAnim = "charjimothylowattack", .comboAnim = "charjimothycombo",
     .chargeAnim = "charjimothycharge", .gestureAnim = "charjimothygesture", .aiGrabAnim = "charjimothy_easycharge",
     .aiHP = kTrash - 5},

    {.name = "charjimothy", .skillList = {"TORNADO", "JUDO CHUCK"}, .starCount = 1, .hasAirCombo = true,
     .aiGrabAnim = "charjimothycharge", .chargeSpeedX = 210,
     .aiList = {S::AI_MIDBOSS}, .aiHP = 40},

    {.name = "charmacabre", .skillList = {"FLYING CHOP", "FLYING NECK THROW"}, .starCount = 1,
     .walkAnim = "chargouwalk", .walkSpeed = kBrisk,
     .aiList = {S::AI_MACABRE}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 40, .aiAttackPercent = 25, .aiBlockPercent = 20,
     .aiAttackDelay = 10, .aiCreativeAttack = S::S_COMBO},

    {.name = "charbishopclone", .hasGesture = true, .hasAirCombo = true, .jumpAnim = "charbishopjump",
     .attackAnim = "charbishopattack", .lowAttackAnim = "charbishoplowattack", .comboAnim = "charbishopcombo",
     .chargeAnim = "charbishopcharge", .gestureAnim = "charbishopgesture", .chargeSpeedX = 60, .jumpAttackOffsetY = -1,
     .aiList = {S::AI_MIDBOSS}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 40, .aiAttackPercent = 20, .aiBlockPercent = 20,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charbishop", .description = kBountyHunterBio, .skillList = {"ARROWS", "GRENADES", "SNEAKY ROLL", "DECOY"},
     .starCount = 2, .hasSuper = true, .hasGesture = true, .hasAirCombo = true, .chargeSpeedX = 60,
     .chargeSpeedY = 2100,
     .aiList = {S::AI_MIDSHOOTER, S::AI_CRUSHINATOR}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 40, .aiAttackPercent = 20,
     .aiBlockPercent = 20, .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charstella", .description = kFallenKingBio,
     .skillList = {"LAMA SAGITTALE", "PROEIZIONE", "COLPO AFFILATO", "RUOTA DELLA SPADA"}, .starCount = 2,
     .hasSuper = true, .hasGesture = true, .walkSpeed = kBrisk,
     .aiList = {S::AI_MIDSHOOTER, S::AI_MESSENGER}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = kMid, .aiAttackPercent = 20,
     .aiAttackDelay = 10},

    {.name = "charjulius", .description = kBountyHunterBio,
     .skillList = {"DRAGONS GAMBIT", "LIGHTNING", "RUNNING SLASH", "AWE STRIKE"}, .starCount = 2, .hasSuper = true,
     .hasGesture = true, .chargeSpeedX = 180,
     .aiList = {S::AI_MIDBOSS, S::AI_MESSENGER}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = kMid, .aiAttackPercent = 20,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charsaberwuuf", .description = kFallenKingBio,
     .skillList = {"TAIL ATTACK", "DINNER BITE", kNone, "SUPER WUUFER"}, .starCount = 2, .hasSuper = true,
     .walkAnim = "charsaberwuufwalk", .aiGrabAnim = "charsaberwuufcharge", .walkSpeed = kBrisk, .chargeSpeedX = 180,
     .aiList = {S::AI_MIDJUMPER, S::AI_NAMELESS}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 120, .aiAttackPercent = 20,
     .aiAttackDelay = 5, .aiCounterAttack = S::S_COMBO, .aiBallAttack = S::AI_DOUBLEJUMPFORWARD,
     .aiCreativeAttack = S::S_COMBO, .aiAntiAir = S::S_LOWATTACK, .aiAntiBall = S::S_COMBO},

    {.name = "charsphinx_easy", .description = kFallenKingBio,
     .skillList = {"SHADOW FIRE", "SHADOW KICK", "DEMON FIST", "NIGHTMARE"}, .hasSuper = true, .hasGesture = true,
     .hasAirCombo = true, .walkAnim = "chargouwalk", .jumpAnim = "charsphinxjump", .attackAnim = "charsphinxattack",
     .lowAttackAnim = "charsphinxlowattack", .comboAnim = "charsphinxcombo", .chargeAnim = "charsphinxcharge",
     .gestureAnim = "charsphinxgesture", .superAnim = "charsphinxsuper", .chargeSpeedX = 60,
     .aiList = {S::AI_MIDSHOOTER}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = kMid, .aiAttackPercent = 20,
     .aiAttackDelay = 5},

    {.name = "charsphinx", .description = kFallenKingBio,
     .skillList = {"SHADOW FIRE", "EMPEROR DRILL", "DEMON FIST", "NIGHTMARE STRIKE"}, .starCount = 2, .hasSuper = true,
     .hasGesture = true, .hasAirCombo = true, .walkAnim = "chargouwalk", .chargeSpeedX = 60,
     .aiList = {S::AI_RAVEN}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = kMid, .aiAttackPercent = 20, .aiAttackDelay = 5},

    {.name = "charbvulcrux", .displayName = "THE BVULCRUX", .description = kPubFighterBio,
     .skillList = {"JUDO KICK", "BVUL STAMP", kNone, "BVUL FLAME"}, .starCount = 2, .hasSuper = true,
     .walkSpeed = kHeavy,
     .aiList = {S::AIBVULCRUX, S::AI_BEARWOLF}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 150, .aiWalkSpeed = 0.05f,
     .aiFallPoint = 150, .aiBlockPercent = 40, .aiWakePercent = 60, .aiAttackDelay = 16, .aiChargeDelay = 50,
     .aiComboDelay = 30, .aiSuperDelay = 40, .aiCreativeAttack = S::S_COMBO},

    {.name = "charbrock", .displayName = "THE BROCK", .skillList = {"LONG CHAIN", "HAIR GRAB"},
     .walkAnim = "charbrockwalk", .aiGrabAnim = "charbrockcharge", .walkSpeed = kHeavy,
     .aiList = {S::AI_BROCK, S::AI_BEARWOLF}, .aiAttackRange = {5, 0, 1.5f}, .aiHP = 180, .aiWalkSpeed = 0.05f,
     .aiFallPoint = 200, .aiBlockPercent = 40, .aiWakePercent = 60, .aiAttackDelay = 15, .aiComboDelay = 40,
     .aiCreativeAttack = S::S_COMBO},

    {.name = "charfrank_easy", .description = kFallenKingBio, .skillList = {"BIG BOSH", "THE BIG BEAT"},
     .hasSuper = true, .hasGesture = true, .jumpAnim = "charfrankjump", .attackAnim = "charfrankattack",
     .lowAttackAnim = "charfranklowattack", .comboAnim = "charfrankcombo", .chargeAnim = "charfrankcharge",
     .gestureAnim = "charfrankgesture", .superAnim = "charfranksuper", .walkSpeed = kHeavy, .chargeSpeedX = 240,
     .aiList = {S::AI_MIDBOSS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 130, .aiAttackPercent = 50, .aiAttackDelay = 5},

    {.name = "charfrank", .description = kFallenKingBio, .skillList = {"STOMP", "SUPLEX", "FATTY BAT", "WHIRLWIND"},
     .hasSuper = true, .hasGesture = true, .aiGrabAnim = "charfrankcharge", .walkSpeed = kHeavy, .chargeSpeedX = 240,
     .aiList = {S::AI_BEARWOLF}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 130, .aiAttackPercent = 50, .aiAttackDelay = 5},

    {.name = "charduberry_easy", .description = kBountyHunterBio,
     .skillList = {"FIREBALL", "HURRICANE", "BIG UPPERCUT"}, .hasSuper = true, .hasGesture = true,
     .jumpAnim = "charduberryjump", .attackAnim = "charduberryattack", .lowAttackAnim = "charduberrylowattack",
     .comboAnim = "charduberrycombo", .chargeAnim = "charduberrycharge", .gestureAnim = "charduberrygesture",
     .superAnim = "charduberrysuper", .chargeSpeedX = 60,
     .aiList = {S::AI_MIDSHOOTER}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 140, .aiBlockPercent = 20,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charduberry", .description = kBountyHunterBio,
     .skillList = {"FIREBALL", "HURRICANE", "BIG UPPERCUT", "SUPER FIREBALL"}, .starCount = 2, .hasSuper = true,
     .hasGesture = true, .chargeSpeedX = 60,
     .aiList = {S::AI_EAGLE}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 140, .aiBlockPercent = 20, .aiWakePercent = 60,
     .aiAttackDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charjennifer_easy", .skillList = {"FLYING CHOP", "FLYING NECK THROW"}, .jumpAnim = "charjenniferjump",
     .attackAnim = "charjenniferattack", .lowAttackAnim = "charjenniferlowattack", .comboAnim = "charjennifercombo",
     .chargeAnim = "charjennifercharge", .walkSpeed = kBrisk, .chargeSpeedX = 180,
     .aiList = {S::AI_MIDJUMPER}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 100, .aiBlockPercent = 40, .aiAttackDelay = 10,
     .aiCreativeAttack = S::S_COMBO, .aiAntiAir = S::S_CHARGE},

    {.name = "charjennifer", .skillList = {"HOOTER", "FLYING BARGE", kNone, "BEETLE CRUSHER"}, .starCount = 2,
     .hasSuper = true, .walkSpeed = kSteady, .chargeSpeedX = 180,
     .aiList = {S::AI_LORD}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 100, .aiBlockPercent = 40, .aiAttackDelay = 10,
     .aiCreativeAttack = S::S_COMBO, .aiAntiAir = S::S_CHARGE},

    {.name = "charberfa", .displayName = "BIG BERFA", .description = kRuffianBio,
     .skillList = {"BIG RUN", "BIG SLAP", "SPINNING BIRD KICK", "THOUSAND FOOT SLAP"}, .hasSuper = true,
     .hasGesture = true, .aiGrabAnim = "charberfacharge",
     .aiList = {S::AI_BERFA}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 180, .aiFallPoint = 200, .aiBlockPercent = 40,
     .aiWakePercent = 60, .aiAttackDelay = 10, .aiComboDelay = 30, .aiGestureDelay = 20},

    {.name = "chareagle", .description = kBountyHunterBio,
     .skillList = {"FIREBALL", "HURRICANE", "BIG UPPERCUT", "SUPER FIREBALL"}, .hasSuper = true, .hasGesture = true,
     .walkAnim = "chargouwalk", .chargeSpeedX = 60,
     .aiList = {S::AI_EAGLE}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 180, .aiAttackPercent = 35, .aiBlockPercent = 40,
     .aiWakePercent = 60, .aiAttackDelay = 10, .aiComboDelay = 10, .aiAntiAir = S::S_CHARGE},

    {.name = "charhanger_easy", .hasGesture = true, .jumpAnim = "charhangerjump", .attackAnim = "charhangerattack",
     .lowAttackAnim = "charhangerlowattack", .comboAnim = "charhangercombo", .chargeAnim = "charhangercharge",
     .superAnim = "charhangersuper", .aiGrabAnim = "charhangercharge", .walkSpeed = kHeavy,
     .aiList = {S::AI_MIDSHOOTER}, .aiAttackRange = {7, 0, 2}, .aiHP = 120, .aiAttackPercent = 12, .aiBlockPercent = 25,
     .aiAttackDelay = 10, .aiCounterAttack = S::S_GESTURE, .aiCreativeAttack = S::S_LOWATTACK,
     .aiAntiAir = S::S_GESTURE, .aiAntiBall = S::S_LOWATTACK},

    {.name = "charhanger", .skillList = {"EARTHQUAKE", "SONIC BOOM", "ROBO CHUCK", "KAMIKAZE JET"}, .starCount = 2,
     .hasSuper = true, .hasGesture = true, .hasAirSuper = true, .aiGrabAnim = "charhangercharge", .walkSpeed = kHeavy,
     .jumpGravY = -0.009f * 0.83f,
     .aiList = {S::AI_HANGER}, .aiAttackRange = {8, 0, 2}, .aiHP = 120, .aiAttackPercent = 35, .aiBlockPercent = 25,
     .aiWakePercent = 60, .aiAttackDelay = 8, .aiCounterAttack = S::S_GESTURE, .aiCreativeAttack = S::AIJUMP,
     .aiAntiAir = S::S_GESTURE, .aiAntiBall = S::S_LOWATTACK},

    {.name = "charquillon", .description = kFallenKingBio,
     .skillList = {"BOUNCY BALL", "STOMP", "SWALLOW KICK", "SUPER QUILLON"}, .hasSuper = true, .hasGesture = true,
     .walkSpeed = kHeavy, .chargeSpeedX = 60, .chargeSpeedY = 2100,
     .aiList = {S::AI_NAMELESS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 120, .aiAttackPercent = 60, .aiWakePercent = 60,
     .aiAttackDelay = 5, .aiAntiAir = S::S_LOWATTACK, .aiAntiBall = S::S_CHARGE},

    {.name = "chardamien", .description = kFallenKingBio,
     .skillList = {"VOODOO DUST", "VOODOO HOOK", kNone, "VOODOO NIGHTMARE"}, .hasSuper = true,
     .walkAnim = "chardamienwalk", .walkSpeed = kHeavy, .chargeSpeedX = 240, .chargeSpeedY = 1200,
     .aiList = {S::AI_JACOB}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 120, .aiBlockPercent = 20, .aiWakePercent = 60,
     .aiAttackDelay = 5, .aiCreativeAttack = S::S_CHARGE, .aiAntiAir = S::S_LOWATTACK, .aiAntiBall = S::S_CHARGE},

    {.name = "charoldben", .description = kFallenKingBio,
     .skillList = {"SABER CHUCK", "FORCE PUSH", "FORCE PULL", "OLD BAILEY DEFENCE"}, .hasSuper = true,
     .hasGesture = true,
     .aiList = {S::AI_JACOB}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 130, .aiAttackPercent = 50, .aiAttackDelay = 5},

    {.name = "charbuffy", .description = kFallenKingBio, .skillList = {"GHOST BOLT", "KISS OF DEATH"}, .hasSuper = true,
     .aiGrabAnim = "charbuffycharge", .walkSpeed = kBrisk, .chargeSpeedY = 1200, .jumpAttackOffsetY = -3,
     .flyKickFrame = 30,
     .aiList = {S::AI_HANGER}, .aiAttackRange = {7, 0, 2}, .aiHP = 130, .aiAttackPercent = 12, .aiBlockPercent = 25,
     .aiAttackDelay = 5, .aiCreativeAttack = S::S_LOWATTACK, .aiAntiAir = S::S_LOWATTACK, .aiAntiBall = S::S_LOWATTACK},

    {.name = "charsmith", .displayName = "AGENT DICK",
     .skillList = {"PISTOL", "ELBOW OF DOOM", "CARTWHEEL", "BOOTER NIGHTMARE"}, .hasSuper = true, .hasGesture = true,
     .walkAnim = "chargouwalk", .walkSpeed = kHeavy, .chargeSpeedX = 180,
     .aiList = {S::AI_SMITH}, .aiAttackRange = {3, 0, 1.5f}, .aiHP = 180, .aiWalkSpeed = 0.06f, .aiAttackPercent = 50,
     .aiWakePercent = 60, .aiAttackDelay = 20, .aiComboDelay = 15, .aiCreativeAttack = S::S_CHARGE,
     .aiAntiAir = S::S_CHARGE},

    {.name = "charabigail_easy", .description = kFallenKingBio,
     .skillList = {"SPINNING ARMS", "BODY CHUCK", "CHUCK ROCK", "SCREW DRIVER"}, .hasSuper = true, .hasGesture = true,
     .jumpAnim = "charabigailjump", .attackAnim = "charabigailattack", .lowAttackAnim = "charbearwolflowattack",
     .comboAnim = "charabigailjump", .chargeAnim = "charabigailjump", .gestureAnim = "charabigailgesture",
     .superAnim = "charabigailsuper", .walkSpeed = kHeavy,
     .aiList = {S::AI_MIDBOSS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 130, .aiAttackPercent = 80, .aiBlockPercent = 50,
     .aiGrabPercent = 70, .aiAttackDelay = 5, .aiCreativeAttack = S::AI_SHORTJUMP, .aiAntiAir = S::S_GESTURE,
     .aiAntiBall = S::S_GESTURE},

    {.name = "charabigail", .description = kFallenKingBio,
     .skillList = {"SPINNING ARMS", "BODY CHUCK", "CHUCK ROCK", "SCREW DRIVER"}, .hasSuper = true, .hasGesture = true,
     .lowAttackAnim = "charbearwolflowattack", .walkSpeed = kHeavy, .chargeSpeedX = 180,
     .aiList = {S::AI_BEARWOLF}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 130, .aiAttackPercent = 80,
     .aiBlockPercent = 50, .aiWakePercent = 60, .aiGrabPercent = 70, .aiAttackDelay = 5,
     .aiCreativeAttack = S::AI_SHORTJUMP, .aiAntiAir = S::S_GESTURE, .aiAntiBall = S::S_GESTURE},

    {.name = "charcrushinator", .description = kFallenKingBio,
     .skillList = {"VULCAN CANNON", "WIFI", "ROBO TACKLE", "MAXIMUM FIREPOWER"}, .hasSuper = true, .hasGesture = true,
     .hasAirCombo = true, .lowAttackAnim = "charbearwolflowattack", .walkSpeed = kHeavy, .chargeSpeedX = 60,
     .aiList = {S::AI_CRUSHINATOR}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 120, .aiWakePercent = 60, .aiAttackDelay = 5,
     .aiAntiAir = S::S_CHARGE, .aiAntiBall = S::S_GESTURE},

    {.name = "charmessenger", .description = kFallenKingBio,
     .skillList = {"DEVILS FIRE", "DEVILS RISE", "SCYTHE KICK", "MULTIPLY"}, .hasSuper = true, .hasGesture = true,
     .walkAnim = "chargouwalk", .walkSpeed = kHeavy, .chargeSpeedX = 72, .chargeSpeedY = 2400,
     .aiList = {S::AI_MESSENGER}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 130, .aiBlockPercent = 20, .aiWakePercent = 60,
     .aiRapidPercent = 60, .aiAttackDelay = 5, .aiComboDelay = 10, .aiGestureDelay = 20, .aiAntiAir = S::S_CHARGE,
     .aiAntiBall = S::AIJUMP},

    {.name = "charmessengerclone", .walkAnim = "chargouwalk", .jumpAnim = "charmessengerjump",
     .attackAnim = "charmessengerattack", .lowAttackAnim = "charmessengerlowattack", .comboAnim = "charmessengercombo",
     .chargeAnim = "charmessengercharge", .walkSpeed = kHeavy,
     .aiAttackRange = {3, 0, 1.5f}, .aiHP = kTrash - 5, .aiAttackPercent = 40, .aiAttackDelay = 5},

    {.name = "charbearwolf", .skillList = {"BEAR HAND", "BUTT CRACKER", "BEARAGRUDGE", "FALLING ROCKS"},
     .hasSuper = true, .hasGesture = true, .walkAnim = "charbearwolfwalk", .aiGrabAnim = "charbearwolfcharge",
     .walkSpeed = kHeavy,
     .aiList = {S::AI_BEARWOLF}, .aiAttackRange = {3.5f, 0, 1.8f}, .aiHP = 140, .aiAttackPercent = 70,
     .aiBlockPercent = 80, .aiGrabPercent = 35, .aiAttackDelay = 12, .aiAntiAir = S::S_COMBO, .aiAntiBall = S::S_COMBO},

    {.name = "charenvoy", .description = kFallenKingBio,
     .skillList = {"SOUL BALL", "SPINNING BLADE", kNone, "DEATH STRIKE"}, .hasSuper = true, .walkAnim = "chargouwalk",
     .jumpAnim = "charmessengerjump", .lowAttackAnim = "charmessengerlowattack", .walkSpeed = kHeavy,
     .chargeSpeedX = 60,
     .aiList = {S::AI_ENVOY}, .aiAttackRange = {5, 0, 1.5f}, .aiHP = 150, .aiAttackPercent = 20, .aiWakePercent = 60,
     .aiRapidPercent = 40, .aiAttackDelay = 5, .aiCreativeAttack = S::AIJUMPFORWARD, .aiAntiBall = S::S_CHARGE},

    {.name = "charlord", .description = kFallenKingBio,
     .skillList = {"HOOTIUS ROLL", "HOOTERS RISE", "G'HOOL ATTACK", "CARPET BOMBING"}, .hasSuper = true,
     .hasGesture = true, .walkSpeed = kBrisk, .chargeSpeedX = 240,
     .aiList = {S::AI_LORD}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 160, .aiAttackPercent = 15, .aiBlockPercent = 15,
     .aiWakePercent = 60, .aiRapidPercent = 30, .aiAttackDelay = 7, .aiAntiAir = S::S_CHARGE,
     .aiAntiBall = S::AIJUMPFORWARD},

    {.name = "chargou", .description = kFallenKingBio,
     .skillList = {"RUNNING SLASH", "TWIRLY ATTACK", kNone, "NINJA CLONE"}, .hasSuper = true, .walkAnim = "chargouwalk",
     .walkSpeed = kBrisk, .flyKickFrame = 30,
     .aiList = {S::AI_LORD}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 160, .aiAttackPercent = 20, .aiBlockPercent = 20,
     .aiWakePercent = 60, .aiAttackDelay = 8, .aiCreativeAttack = S::S_ATTACK, .aiAntiBall = S::AIJUMPFORWARD},

    {.name = "charnameless", .description = kFallenKingBio,
     .skillList = {"THE SKID", "HEAD STOMP", "DOUBLE BOOTER", "HEAD SLAM"}, .hasSuper = true, .hasGesture = true,
     .walkAnim = "chargouwalk", .lowAttackAnim = "charmessengerlowattack", .chargeSpeedX = 60,
     .aiList = {S::AI_NAMELESS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 150, .aiBlockPercent = 40, .aiWakePercent = 60,
     .aiAttackDelay = 5, .aiCounterAttack = S::S_GESTURE, .aiCreativeAttack = S::S_CHARGE, .aiAntiBall = S::S_CHARGE},

    {.name = "chargouclone", .walkAnim = "chargouwalk", .jumpAnim = "chargoujump", .attackAnim = "chargouattack",
     .lowAttackAnim = "chargoulowattack", .comboAnim = "chargoucombo", .chargeAnim = "chargoucharge",
     .gestureAnim = "chargougesture", .walkSpeed = kBrisk, .chargeSpeedY = 1800,
     .aiAttackRange = {3, 0, 1.5f}, .aiHP = 40, .aiAttackPercent = 40, .aiAttackDelay = 5,
     .aiCreativeAttack = S::S_ATTACK},

    {.name = "charjacob", .description = kFallenKingBio,
     .skillList = {"BOOMERANG", "HELL BLAST", kNone, "INVISIBLE WALL"}, .hasSuper = true, .hasAirCombo = true,
     .walkAnim = "charjacobwalk", .lowAttackAnim = "charhangerlowattack", .aiGrabAnim = "charhangercharge",
     .walkSpeed = kHeavy, .chargeSpeedX = 60,
     .aiList = {S::AI_JACOB}, .aiAttackRange = {4.5f, 0, 1.5f}, .aiHP = 180, .aiWakePercent = 60, .aiGrabPercent = 40,
     .aiAttackDelay = 3, .aiCreativeAttack = S::AI_AIRCOMBO, .aiAntiAir = S::S_CHARGE, .aiAntiBall = S::AI_AIRCOMBO},

    {.name = "charshmeenis", .description = kFallenKingBio,
     .skillList = {"MACHINE GUN", "GUN CLOBBER", "GRAB OF DOOM", "PLOUGHING THE FIELD"}, .hasSuper = true,
     .hasGesture = true, .aiGrabAnim = "charshmeenisgesture", .walkSpeed = kBrisk, .chargeSpeedX = 180,
     .aiList = {S::AI_SHMEENIS}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 180, .aiAttackPercent = 35,
     .aiBlockPercent = 40, .aiWakePercent = 60, .aiGrabPercent = 35, .aiAttackDelay = 5, .aiAntiAir = S::S_CHARGE,
     .aiAntiBall = S::AIROLL},

    {.name = "charraven", .description = kFallenKingBio,
     .skillList = {"SHADOW FIRE", "SHADOW KICK", "DEMON FIST", "NIGHTMARE"}, .hasSuper = true, .hasGesture = true,
     .hasAirCombo = true, .walkAnim = "chargouwalk", .aiGrabAnim = "charhangercharge", .chargeSpeedX = 60,
     .aiList = {S::AI_RAVEN}, .aiAttackRange = {4, 0, 1.5f}, .aiHP = 200, .aiAttackPercent = 80, .aiBlockPercent = 100,
     .aiWakePercent = 60, .aiAntiAir = S::S_CHARGE},
};
// clang-format on

}  // namespace

// The way out of this file for the roster, since the table itself is in an unnamed namespace. The
// view covers the rows in table order, with "dog" and "crate" among them: both have isChar set to
// false, so code that wants fighters only has to test that field. Variants appear next to full
// characters, for instance "charjason_easy" just before "charjason", and are told apart by name.
// Nothing here checks that names are unique, so keep them so when adding a row.
std::span<const ItemFields> rosterRows() {
    // The array converts to a span that takes its length from the table, so a new row is included
    // without a count to update. No row is copied: the view points into static storage and stays
    // valid until the program shuts down, and the const element type keeps callers from changing
    // shared data. The table is const but not constexpr, so do not call this while another source
    // file's globals are being initialised, as the language sets no order between files for values
    // built at start-up.
    return kRoster;
}
