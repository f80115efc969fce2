#pragma once
// The app's settings, sound and help ("info"), chosen by the "kind" argument: "sound" is a small
// sheet with music, sound effects and language; "help" explains how to play together; anything
// else shows the settings. Every switch acts at once: stored in the profile and applied.
#include <functional>

#include <QStringList>

#include "JZModal.h"

class QComboBox;

namespace jz {

class Caption;

class InfoPanel : public JZModal {
    Q_OBJECT
public:
    // The language choices: the system's, English, simplified Chinese.
    static inline const QStringList LANGUAGES{QString(), QStringLiteral("en"), QStringLiteral("zh_CN")};
    // How many matches the game history holds, provided by the game that keeps one; none: 0.
    static inline std::function<int()> stored_matches;

    const QString& kind() const { return kind_; }
    QComboBox* language_selector() const { return language_; }

protected:
    void build() override;

private:
    void build_sound();
    void build_settings();
    void build_help();
    QWidget* setting_row(const QString& label, QWidget* control);
    QWidget* switch_row(const QString& label, bool& setting, bool apply);
    QWidget* language_row();
    QWidget* history_row();
    void language_changed();
    QString match_count() const;
    int language_index() const;

    QString kind_;
    QComboBox* language_ = nullptr;
    Caption* match_count_ = nullptr;
};

}  // namespace jz
