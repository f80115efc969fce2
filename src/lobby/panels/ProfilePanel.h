#pragma once
// Edits the local player's nickname and avatar ("profile"): one of the preset pictures or an
// uploaded photo cropped to a square. Nothing reaches the profile before "保存".
#include <QString>
#include <vector>

#include "JZModal.h"

namespace jz {

class InputField;
class Panel;

class ProfilePanel : public JZModal {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 4;
    static constexpr int GAP = 12;

    static int cell_size(int host_width);

    const QString& working_avatar() const { return avatar_; }
    const QString& working_upload() const { return avatar_data_; }
    InputField* nickname_input() const { return nickname_; }
    SegmentedControl* tabs() const { return tabs_; }
    QWidget* preset_page() const { return preset_page_; }
    QWidget* upload_page() const { return upload_page_; }

    // The answer of the photo picker.
    void take_photo(const QImage& image, const QString& error);
    void save();
    // Keeps the picture chosen but not saved yet.
    void relayout() override;

protected:
    void build() override;

private:
    void build_preview(QWidget* column);
    void build_presets(QWidget* page, int cell);
    void show_page(int index);
    void choose_preset(const QString& id);
    void pick_photo();
    void redraw();

    struct Preset {
        QString id;
        Pressable* button;
        QWidget* badge;
    };

    QString avatar_;
    QString avatar_data_;
    InputField* nickname_ = nullptr;
    SegmentedControl* tabs_ = nullptr;
    QWidget* preview_ = nullptr;
    QWidget* preset_page_ = nullptr;
    QWidget* upload_page_ = nullptr;
    std::vector<Preset> presets_;
};

}  // namespace jz
