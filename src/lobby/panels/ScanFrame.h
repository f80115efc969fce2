#pragma once
// The viewfinder drawn over the camera picture: yellow corner marks on a square inset from the
// largest centred square, and a faint line across the middle. It ignores the pointer.
#include <QWidget>

namespace jz {

class ScanFrame : public QWidget {
    Q_OBJECT
public:
    explicit ScanFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace jz
