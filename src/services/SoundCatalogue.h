#pragma once
// The packaged sounds by id: effects with their folders and variants, music, stingers and
// voice lines, with the paths below "assets/audio/" and the per-id playing rules.
#include <vector>

#include <QString>
#include <QStringList>

namespace jz {

struct SoundEffect {
    const char* id;
    const char* folder;
    int variants;  // 0: one file named after the id; n: files ID_01 to ID_NN
};

class SoundCatalogue {
public:
    static constexpr const char* AUDIO_ROOT = "assets/audio/";
    static constexpr int DEFAULT_GAP_MS = 40;

    // The effect of that id, or null when the id is not in the catalogue.
    static const SoundEffect* effect(const QString& id);
    static const std::vector<SoundEffect>& effects();
    // variant 0 for an id without variants, else 1 to `variants`.
    static QString effect_path(const SoundEffect& effect, int variant);
    static int min_gap_ms(const QString& id);
    // Notification cues are never taken over by another cue.
    static bool is_notification(const QString& id);
    // Interface sounds play on the "UI" bus, every other effect on "SFX".
    static bool is_interface(const QString& id);

    // Empty for an id outside the music table.
    static QString bgm_path(const QString& id);
    static QStringList bgm_ids();
    static bool is_stinger(const QString& id);
    static QString stinger_path(const QString& id);
    static QStringList stinger_ids();

    // Ids that begin with "vo_" and are valid file names.
    static bool is_voice(const QString& id);
    static QString voice_path(const QString& id, bool chinese);
};

}  // namespace jz
