/*
 * Owns the single job queue of the first load: starting ends any earlier run first, and ending
 * does nothing when no queue exists.
 */
#include "media/media_prefetch.h"

#include <memory>

#include "media/media_loader.h"
#include "media/sound_loader.h"
#include "platform/jobs.h"

namespace {

std::unique_ptr<platform::JobQueue> jobs;

}  // namespace

void StartMediaPrefetch() {
  EndMediaPrefetch();
  jobs = std::make_unique<platform::JobQueue>();
  PrefetchPictures(*jobs);
  PrefetchSounds(*jobs);
}

void EndMediaPrefetch() {
  if (!jobs) return;
  jobs->Stop();
  DropPrefetchedPictures();
  DropPrefetchedSounds();
  jobs.reset();
}
