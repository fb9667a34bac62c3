/*
 * Animates position, scale, rotation, colour or alpha of game objects over time. The three start
 * calls meet in begin, which reads the current value, settles both endpoints, retires a running
 * tween of the same object and kind, and stores an entry. Each call of tweens advances the entries
 * through step, which writes the blended value back, then sweeps out dead entries and runs the
 * completions. Stopping only marks an entry dead, and entries begun while stepping_ is set wait in
 * added_, so entries_ keeps its size during the loop.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tintable.h"

namespace engine {

namespace {

const char* kindName(TweenKind k) {
    switch (k) {
        case TweenKind::Position: return "move";
        case TweenKind::Scale: return "scale";
        case TweenKind::Rotation: return "rotate";
        case TweenKind::Color: return "color";
        case TweenKind::Alpha: return "alpha";
    }
    return "tween";
}

// Follows component order, so the first match is the one reads take their colour from. The
// pointers are borrowed from the object's components, so use the list at once and don't store it.
std::vector<Tintable*> tintablesOf(GameObject& object) {
    std::vector<Tintable*> out;
    for (const auto& c : object.components()) {
        if (auto t = dynamic_cast<Tintable*>(c.get())) out.push_back(t);
    }
    return out;
}

// Brings an angle into -180..180. fmod keeps the sign and leaves less than one full turn, so a
// single correction is enough: -340 becomes 20, 190 becomes -170.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

bool readTweenValue(GameObject& object, TweenKind kind, bool isLocal, glm::vec4& out) {
    Transform& t = object.transform();
    switch (kind) {
        case TweenKind::Position: out = glm::vec4(isLocal ? t.localPosition() : t.position(), 0.0f); return true;
        // Scale has no world variant here, so isLocal makes no difference.
        case TweenKind::Scale: out = glm::vec4(t.localScale(), 0.0f); return true;
        case TweenKind::Rotation: out = glm::vec4(isLocal ? t.localEulerAngles() : t.eulerAngles(), 0.0f); return true;
        case TweenKind::Color:
        case TweenKind::Alpha: {
            const std::vector<Tintable*> tints = tintablesOf(object);
            // `out` is left untouched on this path.
            if (tints.empty()) return false;
            const glm::vec4 c = tints.front()->tint();
            out = kind == TweenKind::Color ? c : glm::vec4(c.a, 0.0f, 0.0f, 0.0f);
            return true;
        }
    }
    return false;
}

void writeTweenValue(GameObject& object, TweenKind kind, bool isLocal, glm::vec4 value) {
    Transform& t = object.transform();
    const glm::vec3 v(value);
    switch (kind) {
        case TweenKind::Position:
            if (isLocal)
                t.setLocalPosition(v);
            else
                t.setPosition(v);
            break;
        case TweenKind::Scale: t.setLocalScale(v); break;
        case TweenKind::Rotation:
            if (isLocal)
                t.setLocalEulerAngles(v);
            else
                t.setEulerAngles(v);
            break;
        case TweenKind::Color:
            for (Tintable* tint : tintablesOf(object)) tint->setTint(value);
            break;
        // Each tintable keeps its own red, green and blue; only alpha is shared. A colour tween,
        // by contrast, gives them all the same four values.
        case TweenKind::Alpha:
            for (Tintable* tint : tintablesOf(object)) {
                glm::vec4 c = tint->tint();
                c.a = value.x;
                tint->setTint(c);
            }
            break;
    }
}

// One tween. `from` and `to` are the endpoints begin worked out, which can differ from the
// request: a filled-in current value, or a rotation target shifted by full turns. Comparing a
// repeated call against them would fail, hence the separate request fields.
struct TweenSystem::Entry {
    TweenId id = 0;
    Ref<GameObject> object;
    TweenKind kind = TweenKind::Position;
    Mode mode = Mode::To;
    glm::vec4 requestFrom{0.0f};  // what the caller asked for, to recognise a repeated request
    glm::vec4 requestTo{0.0f};
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    TweenArgs args;
    Ease ease = kDefaultEase;
    std::int64_t startFrame = 0;
    // Counts the delay too; step subtracts it. It grows only while the object is active.
    double elapsed = 0.0;
    bool dead = false;

    // Floats are compared exactly, and begin zeroes the endpoint a mode doesn't use so that it
    // can't cause a mismatch. onComplete takes no part, as std::function objects can't be
    // compared.
    bool sameRequest(Mode m, glm::vec4 f, glm::vec4 t, const TweenArgs& a, Ease e) const {
        return mode == m && requestFrom == f && requestTo == t && args.time == a.time && args.delay == a.delay &&
               ease == e && args.loopType == a.loopType && args.ignoreTimeScale == a.ignoreTimeScale &&
               args.isLocal == a.isLocal;
    }
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Searches added_ as well, so a tween begun during stepping is found before it joins the main
// list.
TweenSystem::Entry* TweenSystem::running(const GameObject& object, TweenKind kind) const {
    const Handle h = object.handle();
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (!e->dead && e->kind == kind && e->object.handle() == h) return e.get();
        }
    }
    return nullptr;
}

TweenId TweenSystem::begin(GameObject& object, TweenKind kind, Mode mode, glm::vec4 from, glm::vec4 to,
                           const TweenArgs& args) {
    glm::vec4 current(0.0f);
    // Nothing has been changed yet at this point, so a refused request leaves running tweens
    // alone.
    if (!readTweenValue(object, kind, args.isLocal, current)) {
        logWarning(std::string("Tween ") + kindName(kind) + " on '" + object.name() +
                   "': the object has nothing to tint; no tween");
        return 0;
    }
    const Ease ease = easeByName(args.ease);
    const glm::vec4 requestFrom = mode == Mode::To ? glm::vec4(0.0f) : from;
    const glm::vec4 requestTo = mode == Mode::From ? glm::vec4(0.0f) : to;

    glm::vec4 resting = current;
    if (Entry* old = running(object, kind)) {
        // Repeating a request, even every frame, lets the running tween carry on instead of
        // restarting it. The first call's onComplete stays in force.
        if (old->sameRequest(mode, requestFrom, requestTo, args, ease)) return old->id;
        // A from-tween still on its way home: the new one goes home too, not to where the old
        // one has got to.
        if (old->mode == Mode::From) resting = old->to;
        old->dead = true;
        // While stepping, tweens walks entries_ by index, so the dead entry must stay until its
        // sweep. The erase destroys `old`, so whatever is needed from it has to be read before.
        if (!stepping_) {
            entries_.erase(
                std::remove_if(entries_.begin(), entries_.end(), [old](const auto& e) { return e.get() == old; }),
                entries_.end());
        }
    }
    // Only the endpoint the caller left open is filled in; FromTo keeps both as given.
    if (mode == Mode::To) from = current;
    if (mode == Mode::From) to = resting;
    // Takes the shorter way round on each axis, so no tween turns more than 180 degrees. From 350
    // to 10 the difference is -340, wrapped to 20, so the target becomes 370 and the angle climbs
    // 20 degrees instead of falling 340.
    if (kind == TweenKind::Rotation) {
        for (int i = 0; i < 3; ++i) to[i] = from[i] + wrapDegrees(to[i] - from[i]);
    }

    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->object = Ref<GameObject>(&object);
    e->kind = kind;
    e->mode = mode;
    e->requestFrom = requestFrom;
    e->requestTo = requestTo;
    e->from = from;
    e->to = to;
    e->args = args;
    e->ease = ease;
    e->startFrame = object.world().frameCount();
    // Copied now because the move below leaves `e` empty.
    const TweenId id = e->id;
    (stepping_ ? added_ : entries_).push_back(std::move(e));
    // Shown even when the tween has a delay, so the object waits at its start value.
    if (mode != Mode::To) writeTweenValue(object, kind, args.isLocal, from);
    return id;
}

TweenId TweenSystem::startTo(GameObject& object, TweenKind kind, glm::vec4 to, const TweenArgs& args) {
    return begin(object, kind, Mode::To, glm::vec4(0.0f), to, args);
}

TweenId TweenSystem::startFrom(GameObject& object, TweenKind kind, glm::vec4 from, const TweenArgs& args) {
    return begin(object, kind, Mode::From, from, glm::vec4(0.0f), args);
}

TweenId TweenSystem::start(GameObject& object, TweenKind kind, glm::vec4 from, glm::vec4 to, const TweenArgs& args) {
    return begin(object, kind, Mode::FromTo, from, to, args);
}

// 0 is what begin returns when it made no tween, and real ids count up from 1. A stopped tween
// leaves the value where it was and doesn't run onComplete.
void TweenSystem::stop(TweenId id) {
    if (id == 0) return;
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e->id == id) e->dead = true;
        }
    }
}

void TweenSystem::stop(GameObject& object) {
    const Handle h = object.handle();
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e->object.handle() == h) e->dead = true;
        }
    }
}

void TweenSystem::stop(GameObject& object, TweenKind kind) {
    const Handle h = object.handle();
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list) {
            if (e->kind == kind && e->object.handle() == h) e->dead = true;
        }
    }
}

bool TweenSystem::isRunning(TweenId id) const {
    if (id == 0) return false;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            // Ids are unique, so the first match decides. The alive test covers an object that
            // went away before step could mark the entry dead.
            if (e->id == id) return !e->dead && e->object.alive();
        }
    }
    return false;
}

int TweenSystem::count(const GameObject& object) const {
    const Handle h = object.handle();
    int n = 0;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) {
            if (!e->dead && e->object.handle() == h) ++n;
        }
    }
    return n;
}

// Skips stopped tweens but not those whose object has gone; they count until the next tweens pass
// marks them.
size_t TweenSystem::size() const {
    size_t n = 0;
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& e : *list) n += e->dead ? 0 : 1;
    }
    return n;
}

// Advances one entry and returns true only when it has reached its end by itself, which is what
// earns it an onComplete.
bool TweenSystem::step(World& world, Entry& e) {
    GameObject* object = e.object.get();
    if (!object || object->destroying()) {
        e.dead = true;  // went with its object: no onComplete
        return false;
    }
    // An inactive object's tweens wait for it; a new tween waits for the next frame.
    if (!object->activeInHierarchy() || e.startFrame >= world.frameCount()) return false;

    const Time& time = world.time();
    // A negative delta counts as zero, so a tween can't run backwards.
    e.elapsed += std::max(0.0f, e.args.ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    const double t = e.elapsed - std::max(0.0f, e.args.delay);
    if (t < 0.0) return false;

    const double duration = e.args.time;
    // Written as a negation so that a NaN duration ends here too, before the divisions below. A
    // duration of zero or less finishes at once even for looping types; otherwise those never
    // finish and their onComplete doesn't run. The end value is written as stored, so it is exact
    // whatever the curve gives.
    if (!(duration > 0.0) || (e.args.loopType == LoopType::None && t >= duration)) {
        writeTweenValue(*object, e.kind, e.args.isLocal, e.to);
        return true;
    }
    double p = 0.0;
    switch (e.args.loopType) {
        case LoopType::None: p = t / duration; break;
        // With a duration of 2, t = 5 gives 1 / 2 = 0.5; each lap jumps back to the start.
        case LoopType::Loop: p = std::fmod(t, duration) / duration; break;
        case LoopType::PingPong: {
            // With a duration of 2, t = 2.5 is 1.25 legs: leg 1 is odd, so p = 0.25 turns into
            // 0.75 on the way back.
            const double legs = t / duration;
            const double leg = std::floor(legs);
            p = legs - leg;
            // Odd legs run the same curve backwards in time.
            if (std::fmod(leg, 2.0) >= 1.0) p = 1.0 - p;
            break;
        }
    }
    const float eased = evaluateEase(e.ease, static_cast<float>(p));
    writeTweenValue(*object, e.kind, e.args.isLocal, e.from + (e.to - e.from) * eased);
    return false;
}

void TweenSystem::tweens(World& world) {
    std::vector<std::function<void()>> completions;
    stepping_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (step(world, e)) {
            e.dead = true;
            // Moved out because the sweep below destroys the entry before its callback runs.
            if (e.args.onComplete) completions.push_back(std::move(e.args.onComplete));
        }
    }
    stepping_ = false;
    // Also removes entries marked dead by stop since the last pass.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    // After the bookkeeping, so a completion may start the next tween on the same object.
    for (auto& fn : completions) fn();
}

}  // namespace engine
