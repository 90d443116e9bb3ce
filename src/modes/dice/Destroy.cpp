#include "modes/dice/Destroy.h"

#include "engine/Scene.h"
#include "engine/ViewObject.h"
#include "modes/dice/DestroyButton.h"
#include "modes/dice/GameController_Merged.h"
#include "progress/UserProgress.h"

namespace quorvel {

void Destroy::Start() {
    DeactivateHammer();
}

void Destroy::ActivateHammer() {
    if (HammerImg) HammerImg->SetActive(true);
}

void Destroy::DeactivateHammer() {
    if (HammerImg) HammerImg->SetActive(false);
}

bool Destroy::IsOnBoard() const {
    ViewObject* die = Object().Parent();
    ViewObject* board = die ? die->Parent() : nullptr;
    return board && board->Name() == GameController_Merged::FieldName;
}

std::vector<Ref<Destroy>> Destroy::SetHammersOnBoard(bool active) {
    std::vector<Ref<Destroy>> found;
    for (ViewObject* image : Scene::FindAllWithTag(ImageTag)) {
        auto* destroy = image->GetComponent<Destroy>();
        if (!destroy || !destroy->IsOnBoard()) continue;
        found.emplace_back(destroy);
        if (active) {
            destroy->ActivateHammer();
        } else {
            destroy->DeactivateHammer();
        }
    }
    return found;
}

void Destroy::OnPointerClick(const PointerEventData&) {
    ViewObject* toggle = Scene::Find(DestroyButton::ObjectName);
    auto* button = toggle ? toggle->GetComponent<DestroyButton>() : nullptr;
    if (!button || !button->agreeToDestroy || !IsOnBoard()) return;
    // Coins spent elsewhere since the hammer was armed: the removal could no longer be paid.
    if (UserProgress::Current().Coins() < button->price) return;
    // The die lies on its game's board.
    auto* game = Object().GetComponentInParent<GameController_Merged>();
    // The hammer waits for the board to settle: a die taken away while it walks into a merge,
    // or while it is a merge's seed, would cut that merge's callbacks and leave the placement
    // unfinished for good. The hammer stays armed, so the next tap works.
    if (!game || !game->IsBoardSettled()) return;
    game->ShowHammerBlow(Object().Parent()->Position());
    game->AfterDestroyBrick();
    button->agreeToDestroy = false;
    ViewObject::Destroy(*Object().Parent());
}

}  // namespace quorvel
