#pragma once
// Volume groups in decibels with mute, each player on one group: "UI" sends into "SFX",
// "SFX" and "Music" into "Master". Every change pushes the effective gains to the players.
#include <map>
#include <vector>

#include <QString>

namespace jz {

class AudioPlayer;

class SoundMixer {
public:
    static constexpr const char* MASTER = "Master";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* UI = "UI";
    static constexpr double SILENT_DB = -80.0;

    SoundMixer();

    bool has_bus(const QString& bus) const;
    // Unknown bus names are ignored.
    void set_volume_db(const QString& bus, double db);
    double volume_db(const QString& bus) const;
    void set_muted(const QString& bus, bool muted);
    bool muted(const QString& bus) const;

    // Puts the player on a bus at its own volume; a player is on one bus at a time.
    void attach(AudioPlayer* player, const QString& bus, double db);
    void set_player_db(AudioPlayer* player, double db);
    double player_db(AudioPlayer* player) const;
    // The linear gain that the player is given: 0 when its bus or one it sends into is muted.
    double gain(AudioPlayer* player) const;

    static double linear(double db);

private:
    struct Bus {
        QString parent;
        double db = 0.0;
        bool muted = false;
    };
    struct Channel {
        QString bus;
        double db = 0.0;
    };
    void push(AudioPlayer* player) const;
    void push_all() const;

    std::map<QString, Bus> _buses;
    std::map<AudioPlayer*, Channel> _channels;
};

}  // namespace jz
