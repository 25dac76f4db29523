#include "game/end_sequence.h"

std::shared_ptr<TEndSequence> TEndSequence::es;
std::unique_ptr<std::list<TFallingGem>> TFallingGem::gemList;
const char* const kEndScrollerText = "";

std::shared_ptr<TScrollerLetter> TScrollerLetter::Create(const std::string& ch) {
  auto letter = std::make_shared<TScrollerLetter>();
  letter->char_ = ch;
  return letter;
}
void TEndSequence::Init() {}
void TEndSequence::Update() {}
void TEndSequence::Draw() {}
void TFallingGem::Init() {}
void TFallingGem::Update() {}
void TFallingGem::Draw() {}
void DrawEndSequenceBackground() {}
