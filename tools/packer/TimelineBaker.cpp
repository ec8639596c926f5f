/*
 * Flattens a clip layer by layer. Each layer's keys are first resolved into complete states, then
 * its frames are walked and the state in force is appended as a Placement. Placement.element
 * indexes BakedClip.elements, which all layers share, and handling layers in order gives each
 * frame's list its drawing order.
 */
#include "TimelineBaker.hpp"

#include <map>

namespace mipo::packer {

namespace {

// What a key shows once inherited fields are filled in.
struct KeyState {
    int element = -1; // -1: nothing
    Transform transform;
};

double lerp(double a, double b, double t) { return a + (b - a) * t; }

Transform interpolate(const Transform& a, const Transform& b, double t)
{
    return Transform{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.scaleX, b.scaleX, t), lerp(a.scaleY, b.scaleY, t),
        lerp(a.rotation, b.rotation, t), lerp(a.alpha, b.alpha, t)};
}

} // namespace

BakedClip TimelineBaker::bake(const MovieClipSource& clip)
{
    BakedClip out;
    out.frameCount = clip.frameCount.value_or(1);
    out.frames.resize(out.frameCount);
    out.labels = clip.labels;

    for (const Layer& layer : clip.layers) {
        // Elements of this layer, one per distinct content; a layer that
        // swaps back to earlier content reuses its element.
        std::map<std::string, int> elementOf;
        // Children with the same dumped body share an element within a layer. Equal content in two
        // layers still gets two elements, since the map is per layer.
        auto elementFor = [&](const Child& c) {
            std::string key = c.body.dump();
            auto it = elementOf.find(key);
            if (it != elementOf.end())
                return it->second;
            int index = static_cast<int>(out.elements.size());
            out.elements.push_back(c);
            elementOf.emplace(key, index);
            return index;
        };

        std::vector<KeyState> states;
        const Child* current = layer.child ? &*layer.child : nullptr;
        Transform running = current ? current->transform : Transform{};
        bool started = current != nullptr;
        for (const Keyframe& k : layer.keys) {
            if (k.child) {
                current = &*k.child;
                // Values set by keys before the first content are dropped. Later content swaps
                // keep the running transform.
                if (!started)
                    running = Transform{};
                started = true;
            }
            if (k.x) running.x = *k.x;
            if (k.y) running.y = *k.y;
            if (k.scaleX) running.scaleX = *k.scaleX;
            if (k.scaleY) running.scaleY = *k.scaleY;
            if (k.rotation) running.rotation = *k.rotation;
            if (k.alpha) running.alpha = *k.alpha;
            KeyState st;
            st.transform = running;
            // An empty key leaves current alone, so the next non-empty key shows the same content
            // again.
            st.element = (k.empty || !current) ? -1 : elementFor(*current);
            states.push_back(st);
        }

        // until is inclusive. The layer needs at least one key, and nothing is placed before that
        // key's frame.
        int last = layer.until.value_or(out.frameCount - 1);
        size_t k = 0;
        for (int f = layer.keys.front().frame; f <= last && f < out.frameCount; ++f) {
            // Relies on keys sorted by frame; of several on one frame the last wins.
            while (k + 1 < layer.keys.size() && layer.keys[k + 1].frame <= f)
                ++k;
            const KeyState& st = states[k];
            if (st.element < 0)
                continue;
            Transform t = st.transform;
            const Keyframe& key = layer.keys[k];
            // Different content cannot be blended, so the state then holds until the next key. The
            // loop above guarantees from <= f < to, so the divisor is positive: keys at 10 and 20
            // give 0.5 at frame 15, before easing.
            if (key.tween != Tween::None && k + 1 < layer.keys.size() && states[k + 1].element == st.element) {
                int from = key.frame, to = layer.keys[k + 1].frame;
                double progress = applyTween(key.tween, double(f - from) / double(to - from));
                t = interpolate(st.transform, states[k + 1].transform, progress);
            }
            out.frames[f].push_back(Placement{st.element, t});
        }
    }
    return out;
}

} // namespace mipo::packer
