/*
 * Takes the latest final key among the channels, relying on sorted times; no keys give 0.
 */
#include "island/scene/SceneClip.h"

#include <algorithm>

namespace jz {

float SceneClip::duration() const {
    float end = 0;
    for (const ClipChannel& c : channels)
        if (!c.times.empty()) end = std::max(end, c.times.back());
    return end;
}

}  // namespace jz
