// The first load's decoding done ahead: once the configuration is read, a
// few worker threads decode the pictures (a few ahead of the one the load
// takes) and every sound of the first load while the main thread opens the
// screen, plays the intro and hands the pictures to the driver.
// The loaders then take the decoded pictures and sounds in their own order,
// with their own loading-bar steps and log lines; textures are made on the
// main thread as the pictures are taken, channels when the sounds are first
// played. The workers
// read files only and touch no game state.
#pragma once

// Starts the workers on the pictures (PrefetchPictures) and the sounds
// (PrefetchSounds) of the first load.
void StartMediaPrefetch();
// Forgets what was not taken and joins the workers; LoadAudio's caller does
// it when the sounds are in, and the fatal start-up exit before it ends the
// program. Harmless when none runs.
void EndMediaPrefetch();
