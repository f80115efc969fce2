#pragma once
// The header strip naming the public activity in force and the one announced next. It lets the
// pointer through, so the screen shows its hover text by hit-testing (`show_hover_text`).
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandActivityBar : public QWidget {
    Q_OBJECT
public:
    explicit IslandActivityBar(QWidget* parent = nullptr);

    // One activity record as one line in the current language; "" for an empty record.
    static QString describe(const json& activity, bool compact = false);

    void consume_view(const json& view);
    void set_compact(bool compact);
    bool compact() const { return _compact; }
    // Rebuilds the label and the hover text from the stored records (after a language change).
    void _refresh_text();

    QString text() const { return _text; }
    QString hover_text() const { return _hover; }
    int font_px() const { return _compact ? 12 : 13; }
    // Shows the hover text when `global` lies on the visible strip; true when it did.
    bool show_hover_text(QPoint global);

    QSize sizeHint() const override;

signals:
    // Visibility changed: the header lays itself out again.
    void visibility_changed(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _compact = false;
    json _active = json::object();
    json _next = json::object();
    QString _text;
    QString _hover;
};

}  // namespace jz
