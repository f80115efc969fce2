#pragma once
// The app-wide part of the theme, as a style rather than a style sheet (a sheet makes every widget
// of a screen pay for rule matching): thin rounded vertical scroll bars on an invisible track, no
// horizontal scroll bar, frameless scroll areas that show what lies beneath them, and drop-downs
// drawn as the app's cream fields with a chevron. Installed once on the application by
// UiKit::apply_theme; fields draw their own faces (InputField).
#include <QProxyStyle>

namespace jz {

class ThemeStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int SCROLL_BAR_WIDTH = 6;

    ThemeStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returned = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    static constexpr int DROP_DOWN_ARROW_ROOM = 36;
    static constexpr int DROP_DOWN_TEXT_MARGIN = 14;
    void draw_drop_down(const QStyleOptionComplex* option, QPainter* painter) const;
};

}  // namespace jz
