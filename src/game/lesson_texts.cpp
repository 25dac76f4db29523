/*
 * Holds the wording of the tutorial's lessons and hands it out by number. The wording sits in a
 * constant table private to this file; InitLessonTexts copies it into the shared array
 * tutorialText, and LessonText reads from that array, not from the table. The copy therefore has
 * to run before the first lookup: until then a valid index gives an empty string, just as an index
 * outside the table does. Entry i stands for the same lesson in the table and in the array, and
 * both take their size from kLessonTexts.
 */
#include "game/lesson_texts.h"

// The working copy whose strings LessonText hands out by reference. They are constructed empty and
// receive the lessons' words only when InitLessonTexts runs. The header declares the array extern
// and not const, so code elsewhere can read or change an entry directly, and such a change shows
// in later LessonText calls as well as through references already handed out.
std::string tutorialText[kLessonTexts];

namespace {

// The lessons in order; the word wrap makes the lines.
const char* const kLessons[kLessonTexts] = {
    // Lesson 1
    "The main task in each level is to collect all of the gems and make your way to the"
    " exit before time runs out.  There will be a task icon at the bottom of the screen"
    " showing you how many gems you need to collect.  Your first lesson is to do just"
    " that.  If you get stuck on any of the levels in this tutorial committing suicide"
    " will allow you to play the level again (default: R).  And don't worry about lives,"
    " as you can't run out of them at the moment.",
    // Lesson 2
    "On some levels you will find that the exit stays shut even after completing all your"
    " other tasks.  To open the exit on these levels you will need to use the exit"
    " switch, which is done by simply moving Dobb over it.  Note how Dobb will indicate"
    " whether you need to use a switch or go directly to the exit (there will also be an"
    " exit switch task icon at the bottom of the screen should you need to use one).",
    // Lesson 3
    "The first of your many hazards will come in the form of boulders.  These will fall"
    " when unsupported and will not do Dobb any good at all should one land on his head! "
    " You can push boulders to the left or right by simply moving Dobb towards the"
    " boulder from the opposite side you wish to push it.  You can only push one boulder"
    " at a time and only if nothing is blocking its path.",
    // Lesson 4
    "Boulders will also roll off objects that have a curved or non-flat top surface, such"
    " as other boulders, gems, and curved wall sections to name a few.  Such objects can"
    " have their uses, but they can also be quite deadly if you are not careful.",
    // Lesson 5
    "A lot of the levels in Brimvale will be larger than the viewable screen.  Most of"
    " these will have a map available that you will need to pick up before you can use"
    " it.  Simply press the assigned map key to view it (default: SPACE).  As viewing the"
    " map is usually the point where you realise you have made a mistake and can no"
    " longer complete the level, now would be a good time to remind you that you can"
    " restart a level by committing suicide (default: R).",
    // Lesson 6
    "Quite early on you will find a lot of the gems have been locked away in safes.  In"
    " order to collect these you must first pick up a key, which will then open the safes"
    " and reveal the gems within.  Watch out for objects that may fall when the gems are"
    " revealed.",
    // Lesson 7
    "Safes can come in up to four different colours.  A key of the same colour must be"
    " collected for each set of safes in the level.  Only one key of each colour will"
    " need to be collected though.",
    // Lesson 8
    "As you progress you will find a lot of levels will contain transporters.  Not only"
    " do these help you get about the level a little bit quicker, but they are also one"
    " of you main tasks.  To finish a level you will need to use all of the transporters,"
    " which means you will also have to be careful what order you use them in.  Note that"
    " a transporter will always take you to the same location in the level.",
    // Lesson 9
    "Transporters don't care where they teleport you to ... even if that happens to be in"
    " the middle of a wall or a position occupied by a boulder.  You will first need to"
    " clear the destination before using them.  Not using them is not an option, as you"
    " will still need to use all of the transporters to finish the level.",
    // Lesson 10
    "On some levels you may find that there are areas where you can only travel in one"
    " direction.  Arrows are used to show these one way paths.  Once Dobb steps on to one"
    " he will travel in the direction indicated automatically.",
    // Lesson 11
    "Always be careful when stepping on to a one way path, as they can sometimes lead to"
    " traps or areas that you won't be able to get out of until you've done something"
    " else.  If you get yourself into a situation where you can't continue, you will need"
    " to restart the level.",
    // Lesson 12
    "Parts of a level may be locked behind doors that will only open for a short period"
    " of time.  These are opened with a special switch and the countdown only starts when"
    " Dobb steps off.  The amount of time the doors stay open will vary from level to"
    " level, but you are shown a countdown when there is less then 20 seconds left.",
    // Lesson 13
    "While a door is open it is possible, and sometimes necessary, to push boulders and"
    " eggs through them.",
    // Lesson 14
    "If an object is in a door when it closes it will be destroyed, which will sometimes"
    " have its uses.",
    // Lesson 15
    "You are not alone!  Some levels will contain eggs and will release a monster when"
    " they fall and break.  Once this happens they will attempt to track you down and"
    " kill you.  You must kill all monsters in a level to finish the level, and the first"
    " way of achieving this is to drop or push a boulder onto them.",
    // Lesson 16
    "Another way to kill a monster is to drop or push another egg onto them.  You will,"
    " of course, still need to find a way to kill the other monster!",
    // Lesson 17
    "On an earlier level you saw how objects can be destroyed in a time door.  This is"
    " also true of eggs and a safe way to dispose of a monster.",
    // Lesson 18
    "Pulsators are another of the inhabitants you will come across.  These creatures are"
    " blind and get around by following the wall (or other objects) to their left.  They"
    " will continue this until they reach a cage, where they will turn into a gem.  You"
    " will therefore need to guide them into a cage so that you can collect the gem to"
    " finish the level.  Oh, they are deadly to the touch as well!",
    // Lesson 19
    "Just to make things that little bit more trickier with pulsators, you may find some"
    " levels require you to guide them into certain cages.  Failure to do so may block"
    " part of the level, rendering it impossible to complete.",
    // Lesson 20
    "Be careful when removing objects or dropping boulders onto a pulsator, as you could"
    " confuse it so that it starts to run around in small circles.  If this happens you"
    " will need to find a way of putting these \"dizzy\" pulsators back on track.  A"
    " boulder will sometimes do the trick.  Here's one that's already going round in"
    " circles.",
    // Lesson 21
    "Some levels will contain near invisible blockades.  These can be a help or a"
    " hindrance, but will usually mean you are unable to return by the same path.",
    // Lesson 22
    "Some blockades will have their uses, and can often help in guiding pulsators into"
    " cages or stopping boulders from falling.",
    // Lesson 23
    "The pressure pad will blow up a single section of a level.  It doesn't care what the"
    " object is, so make sure it isn't anything important!  A symbol will be shown to"
    " indicate if you have blown something up you shouldn't have.  A \"!\" should be safe,"
    " a \"?\" it may have been needed to complete the level, and \"OH!\" means you might as"
    " well start again!",
    // Lesson 24
    "Pressure pads can also blow up other pressure pads.  These are usually in place to"
    " clear any trap, for example blowing up another gem - which would mean you needing"
    " to start the level again.",
    // Lesson 25
    "Another way of destroying a monster before it even had the chance to hatch is to"
    " place an egg over a bomb and then step on the correct pressure pad.",
    // Lesson 26
    "Some levels will contain horrible gloop that will slowly grow and consume a level. "
    " As this is deadly to Dobb it's best to keep out of its way or block it in.",
    // Lesson 27
    "Gloop is also deadly to monsters, but only when they have hatched.  If you can trap"
    " a monster in an area with gloop it will eventually trap the monster and kill it.",
    // Lesson 28
    "Although they don't move, skulls are quite deadly should you run into one.  As long"
    " as you watch your step you should be quite safe.",
    // Lesson 29
    "Access to some parts of a level may be blocked until you have completed a set task. "
    " These blockades are called task doors and the following level contains one that"
    " will not open until all gems have been collected.",
    // Lesson 30
    "Another task door will only open once all of the safes have been opened, as the"
    " following level demonstrates.",
    // Lesson 31
    "The third task door, shown on the next level, will only open when all transporters"
    " have been used.",
    // Lesson 32
    "There are also task doors related to the other creatures you will encounter.  The"
    " task door on the next level will open when you have killed all the monsters.",
    // Lesson 33
    "The final task door will open when all pulsators have been trapped.",
    // Lesson 34
    "Some of the levels will give you what seems like a very limited amount of time to"
    " complete the level.  It is likely that these levels will have one or more timer"
    " resets available for use, which will reset the time limit to the level it was at"
    " when the level was started.",
    // Lesson 35
    "Some levels will give you the opportunity to collect a large points bonus by"
    " collecting all of B, O, N, U, and S.  You will get points for each individual"
    " letter, but a bigger bonus for collecting them all.  These are not needed to finish"
    " a level, so can be avoided if time is short.",
    // Lesson 36
    "Perhaps the most valuable of the items that can aid you is the heart, as this will"
    " award you with an extra life.  You will also get an extra life for every 100,000"
    " points you score (which you may have already noticed).",
    // Lesson 37
    "Although it has been disabled up until now, Auto-Play is a feature that you will"
    " find useful on larger levels.  When you are forced to restart a level it will take"
    " control of Dobb and play the level as you did the previous attempt.  You can then"
    " take over at any point by simply hitting a direction key/button.  While it's"
    " running its speed can be controlled with the 1-3 keys, although it will slow to"
    " normal speed when it gets close to the point you died.  This feature can be turned"
    " off if you wish.  This is the last lesson and is simply a test of all that you have"
    " learnt.  After completing this lesson you will be taken back to the main menu where"
    " you will be able to put your skills to the test in the rest of the game. GOOD LUCK",
};

}  // namespace

// Running it again puts the built-in wording back over whatever the entries hold by then. The
// table's bound is fixed at kLessonTexts: a lesson too many fails to compile, but one too few
// compiles and leaves a null pointer at the end, which a std::string must not be assigned from.
// Losing the comma between two lessons has the same effect, because neighbouring literals join
// into one entry and the later lessons move up a place. Change the constant together with the
// table.
void InitLessonTexts() {
  // The assignment copies the characters, so the table stays as it is and each entry owns its
  // text. The index is the lesson's number less one: i = 0 copies Lesson 1 and i = 36 copies
  // Lesson 37, the last. The blank that opens a continued literal in the table is part of the text
  // copied here; without it, "to the" and "exit" in Lesson 1 would come out as "to theexit".
  for (int i = 0; i < kLessonTexts; ++i) tutorialText[i] = kLessons[i];
}

// Gives a reference to the stored string and copies nothing. The reference stays valid for the
// rest of the run, since the array and the fallback both have static lifetime, but a c_str()
// pointer taken from it can go stale once the entry is assigned again. An empty result has two
// possible causes, an index out of range or a call made before InitLessonTexts, and the caller
// cannot tell them apart from the result. The index counts from 0, so Lesson 5 is asked for with
// 4.
const std::string& LessonText(int index) {
  // Static so that the reference returned for a bad index outlives the call; an ordinary local
  // string would be destroyed on return and leave the caller with a dangling reference. It is
  // built once, on the first call, and shared by the later ones. Being const, it cannot be filled
  // through the result by one caller and then turn up as the text of another bad index.
  static const std::string none;
  // Both ends are tested before the array is touched: -1 fails the first test, 37 fails the
  // second, and 36 is the highest index that passes. Only the chosen side of the conditional is
  // evaluated, so a bad index never reaches tutorialText. Both sides are existing strings, which
  // lets the result refer straight to one of them. With a literal "" in place of none, the
  // conditional would build a temporary string and the function would return a reference to
  // something already destroyed.
  return index >= 0 && index < kLessonTexts ? tutorialText[index] : none;
}
