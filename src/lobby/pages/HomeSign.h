#pragma once
// The wooden sign drawn in place of the logo picture when that is not packaged: a brown board
// with a darker rim and an inner lighter board, the two logo words side by side and the tagline.
#include <QWidget>

namespace jz {

class HomeSign : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* TAGLINE = "酷噜派对 · Friends · Games · Anywhere";

    // `word_size` is the logo words' pixel size; `tilt` turns the sign about its centre (degrees).
    HomeSign(int word_size, qreal tilt, QWidget* parent = nullptr);
    // The words' size for a sign of this size: landscape signs also fit their height.
    static int word_size_for(QSizeF sign, bool landscape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int word_size_;
    qreal tilt_;
};

}  // namespace jz
