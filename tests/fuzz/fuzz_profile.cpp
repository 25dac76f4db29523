// Profile files: a profile that is read is written with the game's writer
// and read again to the same profile and the same file.
#include "core/paths.h"
#include "fuzz_support.h"
#include "levels/profile.h"
#include "platform/files.h"

namespace {

void Forget() {
  TProfile::profileList.reset();
  TProfile::count = 0;
  profile = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pathProfiles = bvfuzz::Scratch();
  Forget();
  bvfuzz::WriteFile(pathProfiles + "Fuzz.profile", data, size);
  auto p = TProfile::LoadProfile("Fuzz.profile");
  // A refused file is kept aside; clear it away for the next input.
  platform::DeleteFile(pathProfiles + "Fuzz.profile.unreadable");
  if (!p) {
    Forget();
    return 0;
  }
  const std::string text = TProfile::FileText(*p);
  bvfuzz::WriteFile(pathProfiles + "Again.profile", text);
  auto back = TProfile::LoadProfile("Again.profile");
  BV_FUZZ_CHECK(back != nullptr);
  BV_FUZZ_CHECK(back->name == p->name);
  BV_FUZZ_CHECK(back->autoplay == p->autoplay && back->controller == p->controller);
  BV_FUZZ_CHECK(back->dev == p->dev);
  for (int d = 0; d < kDevices; ++d)
    for (int c = 0; c < kControls; ++c)
      BV_FUZZ_CHECK(back->controllerConfig[d][c] == p->controllerConfig[d][c]);
  BV_FUZZ_CHECK(bool(back->setList) == bool(p->setList));
  if (p->setList) {
    BV_FUZZ_CHECK(back->setList->size() == p->setList->size());
    for (size_t i = 0; i < p->setList->size(); ++i) {
      BV_FUZZ_CHECK((*back->setList)[i]->name == (*p->setList)[i]->name);
      BV_FUZZ_CHECK((*back->setList)[i]->played == (*p->setList)[i]->played);
    }
  }
  BV_FUZZ_CHECK(TProfile::FileText(*back) == text);
  Forget();
  return 0;
}
