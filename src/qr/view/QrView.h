#pragma once
// Draws a QR symbol on a white rounded card, with at least four modules of quiet zone.
#include <QWidget>
#include <string_view>

#include "QrMatrix.h"

namespace jz {

class QrView : public QWidget {
    Q_OBJECT
public:
    // A px x px view of the text's symbol; an empty card when the text does not fit.
    static QrView* make(std::string_view text, int px, QWidget* parent = nullptr);

    const QrMatrix& matrix() const { return _matrix; }
    // Whole pixels per module at the current size (0 without a symbol).
    int cell() const;
    // Top-left pixel of the symbol, centred in the view.
    QPoint origin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit QrView(QrMatrix matrix, QWidget* parent);
    QrMatrix _matrix;
};

}  // namespace jz
