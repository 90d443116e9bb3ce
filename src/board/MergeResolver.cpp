#include "board/MergeResolver.h"

#include <algorithm>
#include <utility>

#include "board/BaseGameController.h"
#include "board/WaveAlgorithm.h"

namespace quorvel {

// Shared with the callbacks, so it can outlive the resolver. The field lies inside the board and
// host is a plain pointer, so neither may be touched once the board ref is empty.
struct MergeResolver::Context {
    Ref<BaseGameController> board;
    Grid<Ref<NumberedBrick>>* field;
    MergeHost* host;
    MergeRules rules;
};

namespace {

using Context = MergeResolver::Context;
using ContextPtr = std::shared_ptr<const Context>;
using Completion = std::function<void()>;
using Settled = std::function<void(std::vector<GridCoord>)>;

struct Group {
    Ref<NumberedBrick> seed;
    GridCoord seedCell;
    int areaSize = 0;
    // One for each brick except the seed, without the cell the brick stands on.
    std::vector<BrickPath> paths;
};

// One Merge call, shared by every group it found.
struct CallState {
    int animationsLeft = 0;     // group walks still running
    int mergingAnimations = 0;  // upgraded seeds whose merging animation still plays
    std::vector<Group> groups;  // in the order they were found
    // The cells the next round starts from: those of every group found, then those where fallen
    // bricks came to rest. Emptied and repeated cells may be among them.
    std::vector<GridCoord> newCoords;
    bool continuous = false;
    Completion onComplete;
};
using CallPtr = std::shared_ptr<CallState>;

// A destroyed brick counts as an empty cell.
NumberedBrick* Live(const Ref<NumberedBrick>& ref) {
    NumberedBrick* brick = ref.Get();
    return brick && !brick->IsDestroyed() ? brick : nullptr;
}

void Merge(const ContextPtr& ctx, const std::vector<GridCoord>& toMerge, bool continuous,
           Completion onComplete);
void AnimateMerge(const ContextPtr& ctx, std::shared_ptr<std::vector<BrickPath>> paths,
                  Completion onComplete);
void Normalize(const ContextPtr& ctx, Settled onComplete);

// The lock opens before the completion runs: if the completion starts a new merge, unlocking
// afterwards would undo that merge's lock.
void Finish(const ContextPtr& ctx, const CallPtr& call) {
    ctx->host->SetAnimating(false);
    if (call->onComplete) call->onComplete();
}

void OnSettled(const ContextPtr& ctx, const CallPtr& call, std::vector<GridCoord> normalized) {
    if (!ctx->board) return;
    call->newCoords.insert(call->newCoords.end(), normalized.begin(), normalized.end());
    // A chain ends by itself, because the completion is passed along and a Merge that finds no
    // group calls Finish with it.
    if (ctx->rules.chaining == Chaining::Always || call->continuous)
        Merge(ctx, call->newCoords, true, call->onComplete);
    else
        Finish(ctx, call);
}

// Settling waits for every seed of the call: a board that settled under a merging seed would
// move bricks the next step has not seen merge yet.
void OnMergeAnimationFinished(const ContextPtr& ctx, const CallPtr& call) {
    if (--call->mergingAnimations > 0) return;
    if (!ctx->board) return;
    for (const Group& group : call->groups)
        if (NumberedBrick* seed = Live(group.seed))
            ctx->board->TryAwardCoin(seed->Object().Position());
    Normalize(ctx, [ctx, call](std::vector<GridCoord> normalized) {
        OnSettled(ctx, call, std::move(normalized));
    });
}

enum class Upgraded { NoSeed, Merging, RemovedByHook };

Upgraded Upgrade(const ContextPtr& ctx, const CallPtr& call, const Group& group) {
    const MergeRules& rules = ctx->rules;
    ctx->host->PlayMergingSfx();
    NumberedBrick* seed = Live(group.seed);
    if (!seed) return Upgraded::NoSeed;
    const int newNumber = rules.newNumber(seed->Number(), group.areaSize);
    seed->SetNumber(newNumber);
    seed->SetColorIndex(rules.colorIndex(newNumber));
    if (rules.raiseSeed) seed->Object().SetAsLastSibling();
    ++call->mergingAnimations;
    seed->DoMergingAnimation([ctx, call] { OnMergeAnimationFinished(ctx, call); });
    ctx->host->AddScore(newNumber);
    ctx->board->ShowScoreGain(seed->Object().Position(), newNumber);
    if (!rules.afterUpgrade) return Upgraded::Merging;
    rules.afterUpgrade(*seed, group.seedCell, [ctx, call] {
        if (ctx->board) Finish(ctx, call);
    });
    if (Live(group.seed)) return Upgraded::Merging;
    // A seed the hook removed (the dice blast) never ends its merging animation.
    --call->mergingAnimations;
    return Upgraded::RemovedByHook;
}

// Once every walk of the call has ended, each group upgrades its own seed, in the order the
// groups were found, so no group's bricks or points are lost to another's.
void OnGroupFinished(const ContextPtr& ctx, const CallPtr& call) {
    if (--call->animationsLeft > 0) return;
    if (!ctx->board) return;
    // Held while the seeds upgrade, so a merging animation that ends inside its start cannot
    // settle the board before the later groups have their numbers.
    ++call->mergingAnimations;
    int merging = 0;
    int removed = 0;
    for (const Group& group : call->groups) {
        switch (Upgrade(ctx, call, group)) {
            case Upgraded::Merging:
                ++merging;
                break;
            case Upgraded::RemovedByHook:
                ++removed;
                break;
            case Upgraded::NoSeed:
                break;
        }
    }
    if (merging > 0) {
        OnMergeAnimationFinished(ctx, call);
        return;
    }
    --call->mergingAnimations;
    // With every seed removed by the hook, the hook completes the call (and the chain ends).
    // With every seed removed by something else while its group walked, nothing is left to
    // upgrade, but the mode must get its input back.
    if (removed == 0) Finish(ctx, call);
}

void Merge(const ContextPtr& ctx, const std::vector<GridCoord>& toMerge, bool continuous,
           Completion onComplete) {
    BaseGameController* board = ctx->board.Get();
    if (!board) return;
    auto call = std::make_shared<CallState>();
    call->continuous = continuous;
    call->onComplete = std::move(onComplete);
    ctx->host->SetAnimating(true);

    Grid<Ref<NumberedBrick>>& field = *ctx->field;
    auto adjacent = [board](GridCoord c) { return board->GetAdjacentCoords(c); };
    // Every group is found (and its cells cleared) before any walk starts, so a walk that
    // completes inside its start cannot run an upgrade while later seeds are still examined.
    std::vector<Group>& groups = call->groups;
    for (GridCoord s : toMerge) {
        NumberedBrick* brick = Live(field[s]);
        if (!brick) continue;
        const int number = brick->Number();
        auto holdsNumber = [number](const Ref<NumberedBrick>& cell) {
            NumberedBrick* b = Live(cell);
            return b && b->Number() == number;
        };
        std::vector<GridCoord> area = WaveAlgorithm::GetArea(field, s, adjacent, holdsNumber);
        if (static_cast<int>(area.size()) < ctx->rules.threshold) continue;
        call->newCoords.insert(call->newCoords.end(), area.begin(), area.end());

        Group group{field[s], s, static_cast<int>(area.size()), {}};
        // Paths first: they run through the group's cells, which are cleared next.
        for (size_t i = 1; i < area.size(); ++i) {
            std::vector<GridCoord> path =
                WaveAlgorithm::GetPath(field, area[i], s, adjacent, holdsNumber);
            if (!path.empty()) path.erase(path.begin());
            group.paths.push_back({field[area[i]], std::move(path)});
        }
        for (size_t i = 1; i < area.size(); ++i) field[area[i]] = nullptr;
        ++call->animationsLeft;
        groups.push_back(std::move(group));
    }

    if (groups.empty()) {
        Finish(ctx, call);
        return;
    }
    for (Group& group : groups) {
        auto paths = std::make_shared<std::vector<BrickPath>>(std::move(group.paths));
        group.paths.clear();
        AnimateMerge(ctx, std::move(paths), [ctx, call] { OnGroupFinished(ctx, call); });
    }
}

// Moves the bricks in waves, one cell at a time, the farthest first, so that they gather on the
// way in. With paths of 2, 1 and 1 cells, the first wave moves one brick, the second moves all
// three onto the seed, and the third call finds only empty paths, destroys the bricks and
// completes.
void AnimateMerge(const ContextPtr& ctx, std::shared_ptr<std::vector<BrickPath>> paths,
                  Completion onComplete) {
    BaseGameController* board = ctx->board.Get();
    if (!board) return;
    std::stable_sort(paths->begin(), paths->end(), [](const BrickPath& a, const BrickPath& b) {
        return a.path.size() > b.path.size();
    });
    const size_t longest = paths->empty() ? 0 : paths->front().path.size();
    if (longest == 0) {
        for (BrickPath& p : *paths)
            if (NumberedBrick* brick = p.brick.Get()) ViewObject::Destroy(brick->Object());
        if (onComplete) onComplete();
        return;
    }

    // The wave's movers are counted before any moves, so a move that completes inside its
    // start cannot begin the next wave while this one is being started.
    std::vector<std::pair<Ref<NumberedBrick>, Point2>> moves;
    for (BrickPath& p : *paths) {
        // The paths are sorted, so the first shorter one ends the wave.
        if (p.path.size() < longest) break;
        GridCoord next = p.path.front();
        p.path.erase(p.path.begin());
        // The path was shortened even if its brick is gone, so each wave brings the end nearer and
        // the walk cannot stall on a missing brick.
        if (Live(p.brick)) moves.emplace_back(p.brick, board->GetBrickPosition(ToPoint2(next)));
    }
    if (moves.empty()) {
        AnimateMerge(ctx, std::move(paths), std::move(onComplete));
        return;
    }
    auto movesLeft = std::make_shared<size_t>(moves.size());
    for (auto& [brick, position] : moves) {
        NumberedBrick* b = brick.Get();
        if (!b) continue;
        // The last mover to arrive starts the next wave, and the shared paths carry what is left
        // to walk.
        b->DoLocalMove(position, [ctx, paths, onComplete, movesLeft] {
            if (--*movesLeft == 0) AnimateMerge(ctx, paths, onComplete);
        });
    }
}

// Drops each brick to the lowest free cell beneath it and reports the cells where bricks landed.
// The field is changed at once and only the picture falls afterwards, so the scan works on settled
// cells.
void Normalize(const ContextPtr& ctx, Settled onComplete) {
    BaseGameController* board = ctx->board.Get();
    if (!board) return;
    if (ctx->rules.settling == Settling::None) {
        onComplete({});
        return;
    }
    Grid<Ref<NumberedBrick>>& field = *ctx->field;
    auto normalized = std::make_shared<std::vector<GridCoord>>();
    for (int x = 0; x < field.Width(); ++x) {
        // Bottom first: the cells below have already settled.
        for (int y = 0; y < field.Height(); ++y) {
            NumberedBrick* brick = Live(field[{x, y}]);
            if (!brick) continue;
            // Counts the free cells directly below. With bricks at y 0, 2 and 4, the second falls
            // 1 to y 1, and the third then finds 3 and 2 free and falls 2 to y 2.
            int k = 0;
            while (y - k - 1 >= 0 && !Live(field[{x, y - k - 1}])) ++k;
            if (k == 0) continue;
            const GridCoord target{x, y - k};
            // The ref is copied before its cell is cleared, or the brick would be lost to the
            // field.
            Ref<NumberedBrick> ref = field[{x, y}];
            field[{x, y}] = nullptr;
            field[target] = ref;
            normalized->push_back(target);
            // One brick alone reports for all, so the next step starts once however many fall. The
            // list is shared, and bricks that start falling later still add their cells to it.
            const bool isFirst = normalized->size() == 1;
            brick->DoLocalFall(board->GetBrickPosition(ToPoint2(target)), [ctx, ref, isFirst,
                                                                           normalized, onComplete] {
                NumberedBrick* landed = ref.Get();
                if (!landed) return;
                if (!isFirst) {
                    landed->DoLandingAnimation({});
                    return;
                }
                landed->DoLandingAnimation([normalized, onComplete] { onComplete(*normalized); });
                if (ctx->rules.landingSfxOnFirstLanding && ctx->board) ctx->host->PlayLandingSfx();
            });
        }
    }
    // With nothing falling there is no landing to report, so the merge would wait for good with
    // the input locked.
    if (normalized->empty()) onComplete({});
}

}  // namespace

MergeResolver::MergeResolver(BaseGameController& board, MergeHost& host, MergeRules rules)
    : context(std::make_shared<const Context>(
          Context{Ref<BaseGameController>(board), &board.field, &host, std::move(rules)})) {}

void MergeResolver::Merge(GridCoord toMerge, bool continuous, std::function<void()> onComplete) {
    // The qualifier picks the free function, since a plain Merge here would name the member.
    quorvel::Merge(context, {toMerge}, continuous, std::move(onComplete));
}

void MergeResolver::Merge(std::vector<GridCoord> toMerge, bool continuous,
                          std::function<void()> onComplete) {
    quorvel::Merge(context, toMerge, continuous, std::move(onComplete));
}

// Runs the walk alone: it leaves the input lock as it is, and the bricks of the paths are
// destroyed at the end.
void MergeResolver::AnimateMerge(std::vector<BrickPath> brickPaths,
                                 std::function<void()> onComplete) {
    quorvel::AnimateMerge(context, std::make_shared<std::vector<BrickPath>>(std::move(brickPaths)),
                          std::move(onComplete));
}

// Settles the columns without touching the input lock. The callback gets an empty list if nothing
// had to fall.
void MergeResolver::Normalize(std::function<void(std::vector<GridCoord>)> onComplete) {
    quorvel::Normalize(context, std::move(onComplete));
}

int MergeResolver::GetColorIndex(int number) const {
    return context->rules.colorIndex(number);
}

const MergeRules& MergeResolver::Rules() const {
    return context->rules;
}

}  // namespace quorvel
